#include "base/ui/quy_style.h"

#include <QGuiApplication>
#include <QImageReader>
#include <QStringList>

namespace {

// The images of Qt's common style behind the standard icons the windows of a start ask for.
QStringList imageFiles(QStyle::StandardPixmap icon)
{
    const QString images = QStringLiteral(":/qt-project.org/styles/commonstyle/images/");
    switch (icon) {
    case QStyle::SP_ToolBarHorizontalExtensionButton:
        if (QGuiApplication::isRightToLeft())
            return {};
        return {images + QStringLiteral("toolbar-ext-h-8.png"),
                images + QStringLiteral("toolbar-ext-h-16.png"),
                images + QStringLiteral("toolbar-ext-h-32.png")};
    case QStyle::SP_TitleBarMaxButton:
        return {images + QStringLiteral("titlebar-max-16.png"),
                images + QStringLiteral("titlebar-max-32.png"),
                images + QStringLiteral("titlebar-max-48.png")};
    case QStyle::SP_TitleBarMenuButton:
        return {QStringLiteral(":/qt-project.org/qmessagebox/images/qtlogo-64.png")};
    default:
        return {};
    }
}

} // namespace

QIcon QuyStyle::standardIcon(StandardPixmap icon, const QStyleOption* option,
                             const QWidget* widget) const
{
    const QStringList files = imageFiles(icon);
    if (files.isEmpty())
        return QProxyStyle::standardIcon(icon, option, widget);
    QIcon read;
    // The title bar's menu icon starts with a small built-in picture.
    if (icon == SP_TitleBarMenuButton)
        read.addPixmap(QProxyStyle::standardPixmap(icon, option, widget));
    for (const QString& file : files) {
        QImageReader reader(file, "png");
        reader.setAutoDetectImageFormat(false);
        const QImage image = reader.read();
        // Another Qt keeps its images elsewhere: its style knows where.
        if (image.isNull())
            return QProxyStyle::standardIcon(icon, option, widget);
        read.addPixmap(QPixmap::fromImage(image));
    }
    return read;
}
