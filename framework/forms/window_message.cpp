/*
 * Wraps private window messages in one registered Qt event type and queues them for later
 * delivery.
 */
#include "framework/forms/window_message.h"

#include <QCoreApplication>

QEvent::Type TQuyWindowMessage::eventType()
{
    // Registered on first use and then kept, so sender and receiver compare the same number.
    static const QEvent::Type type = QEvent::Type(QEvent::registerEventType());
    return type;
}

void QuyPostMessage(QWidget* target, int message, qintptr wParam, qintptr lParam)
{
    // The event queue takes ownership and deletes the event after delivery.
    if (target)
        QCoreApplication::postEvent(target, new TQuyWindowMessage(message, wParam, lParam));
}

void QuyPostMainFormMessage(int message, qintptr wParam, qintptr lParam)
{
    QuyPostMessage(QuyMainForm(), message, wParam, lParam);
}
