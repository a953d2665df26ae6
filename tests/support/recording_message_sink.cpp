/*
 * Answers message boxes without a window and keeps a record of each for the tests to read. The
 * message system owns the sink, while a plain pointer here gives tests access to it. A test
 * listener empties the record as each test starts, so answers set for one test do not reach the
 * next.
 */
#include "tests/support/recording_message_sink.h"

#include <gtest/gtest.h>

namespace vt::test {

ModalResult RecordingMessageSink::show(const MessageRequest& request)
{
    ModalResult answer = ModalResult::None;
    if (!queued_.isEmpty()) {
        // A queued answer is used up by one box; the preset one stays until clear().
        answer = queued_.takeFirst();
    } else if (preset_) {
        answer = *preset_;
    } else {
        const QList<MsgButton> buttons = buttonsInOrder(request.buttons);
        for (MsgButton button : buttons) {
            if (modalResultOf(button) == request.defaultResult)
                answer = request.defaultResult;
        }
        // A request without buttons is answered with None.
        if (answer == ModalResult::None && !buttons.isEmpty())
            answer = modalResultOf(buttons.first());
    }
    // The beep is credited to this box alone, so the flag is reset right after.
    messages_.append({request, answer, pendingBeep_});
    pendingBeep_ = false;
    return answer;
}

void RecordingMessageSink::beep()
{
    ++beeps_;
    pendingBeep_ = true;
}

void RecordingMessageSink::clear()
{
    messages_.clear();
    queued_.clear();
    preset_.reset();
    beeps_ = 0;
    pendingBeep_ = false;
    clipboard_.clear();
}

namespace {

RecordingMessageSink* installed = nullptr;

class ClearBeforeEachTest : public ::testing::EmptyTestEventListener
{
    void OnTestStart(const ::testing::TestInfo&) override { recordedMessages().clear(); }
};

} // namespace

RecordingMessageSink& recordedMessages()
{
    Q_ASSERT(installed);
    return *installed;
}

void installRecordingMessageSink()
{
    auto sink = std::make_unique<RecordingMessageSink>();
    installed = sink.get();
    setMessageSink(std::move(sink));
    ::testing::UnitTest::GetInstance()->listeners().Append(new ClearBeforeEachTest);
}

} // namespace vt::test
