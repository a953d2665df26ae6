/*
 * An application-wide event filter swallows vertical wheel events and sends an arrow key press in
 * their place. The filter is created once and belongs to the application object.
 */
#include "framework/forms/wheel_to_arrow_keys.h"

#include "base/ui/qt_edge.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWheelEvent>
#include <QWidget>

void WheelToArrowKeys::Install()
{
    static WheelToArrowKeys* filter = nullptr;
    if (!filter && qApp) {
        filter = new WheelToArrowKeys(qApp);
        qApp->installEventFilter(filter);
    }
}

bool WheelToArrowKeys::eventFilter(QObject* watched, QEvent* event)
try {
    if (event->type() != QEvent::Wheel)
        return false;
    const QPoint delta = static_cast<QWheelEvent*>(event)->angleDelta();
    if (delta.y() == 0 && delta.x() != 0)
        return false;
    // The wheel belongs to the window with the focus, as the key press does.
    QObject* target = QApplication::focusWidget();
    if (!target)
        target = watched;
    // The sign alone counts, so a delta of 120 and one of 240 both give one press. The event can
    // live on the stack because sendEvent returns after it was handled.
    QKeyEvent press(QEvent::KeyPress, delta.y() > 0 ? Qt::Key_Up : Qt::Key_Down, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &press);
    return true;
} catch (...) {
    QuyShowCaught();
    return true;
}
