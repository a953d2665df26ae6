// A menu bar, a tool bar and an MDI window in the program's style, as a start shows them: their
// standard icons are read without loading an image-format plugin. Ends with 1 when one was loaded.
#include "base/ui/quy_style.h"

#include <QApplication>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QToolBar>
#include <QVBoxLayout>
#include <cstdio>

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setStyle(new QuyStyle);
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    layout->setMenuBar(new QMenuBar(&window));
    layout->addWidget(new QToolBar(&window));
    auto* area = new QMdiArea(&window);
    layout->addWidget(area);
    area->addSubWindow(new QWidget)->showMaximized();
    window.show();
    QApplication::processEvents();

    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly))
        return 2;
    const QByteArray mapped = maps.readAll();
    if (mapped.contains("/imageformats/")) {
        std::fprintf(stderr, "an image-format plugin was loaded\n");
        return 1;
    }
    return 0;
}
