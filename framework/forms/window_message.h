#pragma once

#include "base/ui/ui_main_form.h"

#include <QEvent>
#include <QWidget>

// The program's private window messages (0x800D back to the start page, 0x8010 jump,
// 0x8011 data changed, 0x8012 full refresh, ...) as one event type, posted to the main window
// and handled in its event().
class TQuyWindowMessage : public QEvent
{
public:
    static QEvent::Type eventType();

    TQuyWindowMessage(int message, qintptr wParam, qintptr lParam)
        : QEvent(eventType()), message_(message), wParam_(wParam), lParam_(lParam)
    {
    }

    int message() const { return message_; }
    qintptr wParam() const { return wParam_; }
    qintptr lParam() const { return lParam_; }

private:
    int message_;
    qintptr wParam_;
    qintptr lParam_;
};

inline constexpr int QuyMsgDataChanged = 0x8011;

// Posts the message to the window; nothing for no window.
void QuyPostMessage(QWidget* target, int message, qintptr wParam = 0, qintptr lParam = 0);
// Posts the message to the main window; nothing while there is none.
void QuyPostMainFormMessage(int message, qintptr wParam = 0, qintptr lParam = 0);
