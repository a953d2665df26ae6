/*
 * Draws a button with its colour as a swatch and lets a click change that colour through a dialog.
 * The click reaches runDialog(), which hands the colour and the custom colours to the runner set
 * by QuySetColorDialogRunner(), or to runSystemDialog() if that runner is empty, and takes both
 * back on confirmation. The custom colours are one text shared by all buttons of the process,
 * turned into a list before each dialog and back into text after a confirmed one.
 */
#include "framework/controls/quy_color_button.h"

#include "base/ui/qt_edge.h"
#include "base/ui/windows_color.h"
#include "framework/controls/color_swatch.h"

#include <QColorDialog>
#include <QPainter>

namespace {

QString& customColorText()
{
    static QString text = QStringLiteral(
        "ColorA=A6CAF0;ColorB=C0DCC0;ColorC=FFFBF0;ColorD=A56E3A;ColorE=808000;ColorF=F0CAA6;");
    return text;
}

QuyColorDialogRunner& dialogRunner()
{
    static QuyColorDialogRunner runner;
    return runner;
}

bool runSystemDialog(QWidget* parent, QColor& color, QList<QColor>& customColors)
{
    // QColorDialog keeps its custom colours for the whole application, so every slot is set, with
    // white for those beyond the list.
    for (int i = 0; i < QColorDialog::customCount(); ++i)
        QColorDialog::setCustomColor(i, i < customColors.size() ? customColors.at(i) : Qt::white);
    const QColor chosen = QColorDialog::getColor(color, parent);
    if (!chosen.isValid())
        return false;
    color = chosen;
    customColors.clear();
    for (int i = 0; i < QColorDialog::customCount(); ++i)
        customColors.append(QColorDialog::customColor(i));
    return true;
}

// Entries without "=" or with a value that is no hex colour are skipped.
QList<QColor> parseCustomColors(const QString& text)
{
    QList<QColor> colors;
    const QStringList entries = text.split(u';');
    // Counting the semicolons leaves out whatever follows the last one, so an entry is read only
    // if a semicolon closes it.
    for (int i = 0; i < text.count(u';'); ++i) {
        const QString value = entries.at(i).section(u'=', 1);
        bool ok = false;
        const uint rgb = value.toUInt(&ok, 16);
        if (ok && value.size() == 6)
            colors.append(QColor::fromRgb(rgb));
    }
    return colors;
}

// Named ColorA, ColorB, ... as the dialog numbers its custom colours.
QString formatCustomColors(const QList<QColor>& colors)
{
    QString text;
    for (int i = 0; i < colors.size() && i < 26; ++i) {
        // The padding restores leading zeros: pure green is FF00 as a number and becomes 00FF00,
        // since parseCustomColors() drops values that are not six characters long.
        const QString hex =
            QString::number(colors.at(i).rgb() & 0xFFFFFF, 16).toUpper().rightJustified(6, u'0');
        text += QStringLiteral("Color%1=%2;").arg(QChar(u'A' + i), hex);
    }
    return text;
}

} // namespace

void QuySetColorDialogRunner(QuyColorDialogRunner runner)
{
    dialogRunner() = std::move(runner);
}

QString QuyColorButtonCustomColors()
{
    return customColorText();
}

TQuyColorButton::TQuyColorButton(QWidget* parent)
    : QPushButton(parent), color_(QuyQColorToColor(palette().color(QPalette::Button)))
{
    resize(80, 25);
    connect(this, &QPushButton::clicked, this, QuyGuard(this, &TQuyColorButton::runDialog));
}

void TQuyColorButton::SetColor(int color)
{
    if (color == color_)
        return;
    color_ = color;
    update();
}

void TQuyColorButton::paintEvent(QPaintEvent* event)
try {
    QPushButton::paintEvent(event);
    QPainter painter(this);
    QuyDrawColorSwatch(&painter, QuyShrinkRect(rect(), 2), text(), false, QuyColorToQColor(color_));
} catch (...) {
    QuyShowCaught();
}

void TQuyColorButton::runDialog()
{
    // Runs before the colour is read, so a colour set by the handler is the one the dialog starts
    // with.
    if (OnBeforeDialog)
        OnBeforeDialog(this);
    QColor color = QuyColorToQColor(color_);
    QList<QColor> customColors = parseCustomColors(customColorText());
    const auto& runner = dialogRunner();
    const bool confirmed =
        runner ? runner(this, color, customColors) : runSystemDialog(this, color, customColors);
    if (confirmed) {
        // Colour and custom colours are stored before OnColorChanged, which also runs when the
        // confirmed colour equals the old one.
        SetColor(QuyQColorToColor(color));
        customColorText() = formatCustomColors(customColors);
        if (OnColorChanged)
            OnColorChanged(this);
    }
    if (OnAfterDialog)
        OnAfterDialog(this);
}
