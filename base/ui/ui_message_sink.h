#pragma once

#include "base/message_sink.h"

// The message sink of the programs: modal QMessageBoxes with German buttons, the desktop's
// beep and clipboard. The application object installs it.
class QtMessageSink : public MessageSink
{
public:
    ModalResult show(const MessageRequest& request) override;
    void beep() override;
    void copyToClipboard(const QString& text) override;
};
