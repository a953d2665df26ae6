/*
 * Signals the frame's creation through an event posted to itself, so the hook and signal run only
 * once the event loop delivers it, normally after the descendants' constructors; destruction is
 * signalled directly.
 */
#include "framework/forms/zym_frame.h"

#include "base/ui/qt_edge.h"

#include <QCoreApplication>
#include <QEvent>

namespace {
const QEvent::Type AfterCreateEvent = QEvent::Type(QEvent::registerEventType());
}

TZymFrame::TZymFrame(QWidget* parent) : QFrame(parent)
{
    QCoreApplication::postEvent(this, new QEvent(AfterCreateEvent));
}

TZymFrame::~TZymFrame()
{
    Q_EMIT destroying(this);
}

bool TZymFrame::event(QEvent* event)
try {
    if (event->type() == AfterCreateEvent) {
        ZymFrameAfterCreate();
        Q_EMIT afterCreate(this);
        return true;
    }
    return QFrame::event(event);
} catch (...) {
    QuyShowCaught();
    return true;
}
