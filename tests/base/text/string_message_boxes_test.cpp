/*
 * Checks the simple message boxes against a recording sink, which keeps each message and supplies
 * the answer, so no window has to be operated.
 */
#include "base/plain_message_boxes.h"
#include "tests/support/recording_message_sink.h"

#include <gtest/gtest.h>

using vt::test::recordedMessages;

TEST(PlainMessageBoxes, ShowInfoAndErrorWithOk)
{
    ShowInfo(QStringLiteral("Daten & Fakten"));
    ShowError(QStringLiteral("Fehler"));
    // Asserted, because reading message 0 below needs a recorded entry.
    ASSERT_EQ(recordedMessages().count(), 2);
    const auto& info = recordedMessages().messages().at(0);
    EXPECT_EQ(info.type(), MsgType::Information);
    EXPECT_EQ(info.text(), QStringLiteral("Daten & Fakten"));
    EXPECT_EQ(info.buttons(), MsgButtons(MsgButton::OK));
    EXPECT_EQ(recordedMessages().last().type(), MsgType::Error);
}

TEST(PlainMessageBoxes, AskYesNoTakesTheDefaultOnEnter)
{
    // With true as second argument No is the default, hence the answer false.
    EXPECT_FALSE(AskYesNo(QStringLiteral("Löschen?"), true));
    EXPECT_EQ(recordedMessages().last().buttons(), MsgButton::Yes | MsgButton::No);
    EXPECT_EQ(recordedMessages().last().type(), MsgType::Confirmation);
    EXPECT_TRUE(AskYesNo(QStringLiteral("Speichern?"), false));
    // A queued answer overrides the default, which would be Yes here.
    recordedMessages().queueAnswer(ModalResult::No);
    EXPECT_FALSE(AskYesNo(QStringLiteral("Speichern?"), false));
}
