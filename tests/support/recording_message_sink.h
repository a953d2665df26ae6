#pragma once

#include "base/message_sink.h"

#include <QList>
#include <optional>

namespace vt::test {

// One box as the program asked for it, with the answer it got.
struct RecordedMessage
{
    MessageRequest request;
    ModalResult answer = ModalResult::None;
    bool beeped = false; // a beep came between the previous box and this one

    MsgType type() const { return request.type; }
    QString caption() const { return request.caption; }
    QString text() const { return request.text; }
    MsgButtons buttons() const { return request.buttons; }
    ModalResult defaultResult() const { return request.defaultResult; }
};

// Records every box and answers at once: with the next queued answer, else the preset answer,
// else as Enter would (the default result when a button has it), else with the first button.
// Clipboard copies are kept as the clipboard would keep them: the last one.
class RecordingMessageSink : public MessageSink
{
public:
    ModalResult show(const MessageRequest& request) override;
    void beep() override;
    void copyToClipboard(const QString& text) override { clipboard_ = text; }

    void setAnswer(ModalResult answer) { preset_ = answer; }
    void queueAnswer(ModalResult answer) { queued_.append(answer); }
    // Forgets the boxes, beeps and answers.
    void clear();

    const QList<RecordedMessage>& messages() const { return messages_; }
    int count() const { return int(messages_.size()); }
    const RecordedMessage& last() const { return messages_.last(); }
    int beeps() const { return beeps_; }
    const QString& clipboard() const { return clipboard_; }

private:
    QList<RecordedMessage> messages_;
    QList<ModalResult> queued_;
    std::optional<ModalResult> preset_;
    int beeps_ = 0;
    QString clipboard_;
    bool pendingBeep_ = false;
};

// The recording sink the test programs install before any test; cleared before every test. A
// test that installs another sink puts this one back (setMessageSink returns it).
RecordingMessageSink& recordedMessages();
// Installs it and registers the clearing; called once by the test main.
void installRecordingMessageSink();

} // namespace vt::test
