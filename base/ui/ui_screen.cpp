/*
 * Reads the primary screen's available area anew on each call, so a changed resolution counts at
 * once; without a screen 800 x 600 is assumed.
 */
#include "base/ui/ui_screen.h"

#include "base/command_line.h"

#include <QGuiApplication>
#include <QScreen>

namespace {

QSize screenWorkArea()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    QSize size = screen ? screen->availableGeometry().size() : QSize(800, 600);
    // Each side is limited on its own: 1920 x 560 becomes 800 x 560.
    if (QuyHasCmdLineSwitch(QStringLiteral("/Screen800x600")))
        size = size.boundedTo(QSize(800, 600));
    return size;
}

} // namespace

int QuyMaxFormWidth()
{
    return screenWorkArea().width();
}

int QuyMaxFormHeight()
{
    return screenWorkArea().height();
}
