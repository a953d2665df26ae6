/*
 * Checks the internal error functions by the text they build, the box they leave in the recording
 * sink and the exception they end with. The raising variant throws a QuyException that carries the
 * shown text, while the abort variants show their box and then throw QuyAbort, which is not
 * reported again. The two value checks at the end throw a QuyException when a value breaks their
 * rule.
 */
#include "base/errors.h"
#include "base/internal_error.h"
#include "tests/support/recording_message_sink.h"

#include <gtest/gtest.h>

using vt::test::recordedMessages;

TEST(InternalError, TextNamesTheModuleAndTheAdvice)
{
    EXPECT_EQ(QuyInternalErrorText(QStringLiteral("M"), QStringLiteral("x")),
              QStringLiteral("Interner Fehler im Modul [M]\r\rx\r\rBenachrichtigen Sie bitte Ihren "
                             "Systemadministrator."));
}

TEST(InternalError, RaiseCopiesShowsAndThrowsTheLongerText)
{
    const QString text = QuyInternalErrorText(QStringLiteral("M"), QStringLiteral("x"));
    const QString shown =
        text +
        QStringLiteral("\r\rDie Fehlernachricht wurde ins Clipboard (Zwischenablage) kopiert.");
    try {
        QuyRaiseInternalError(QStringLiteral("M"), QStringLiteral("x"));
        FAIL() << "no exception";
    } catch (const QuyAbort&) {
        // Tested ahead of QuyException so that an abort cannot pass for the exception with a
        // message.
        FAIL() << "must not be silent";
    } catch (const QuyException& e) {
        EXPECT_EQ(e.message(), shown);
    }
    // The copied text lacks the sentence about the clipboard, which is added for the box and the
    // exception.
    EXPECT_EQ(vt::test::recordedMessages().clipboard(), text);
    ASSERT_EQ(recordedMessages().count(), 1);
    EXPECT_EQ(recordedMessages().last().text(), shown);
    EXPECT_EQ(recordedMessages().last().type(), MsgType::Error);
}

TEST(InternalError, AbortVariantsShowThenAbortSilently)
{
    auto& sink = recordedMessages();
    EXPECT_THROW(QuyInternalErrorAbort(QStringLiteral("M"), QStringLiteral("x")), QuyAbort);
    EXPECT_EQ(sink.last().text(), QuyInternalErrorText(QStringLiteral("M"), QStringLiteral("x")));
    EXPECT_THROW(QuyInternalErrorFmt(QStringLiteral("dParGlobal"),
                                     QStringLiteral("Control %s wird nicht unterstützt."),
                                     {QStringLiteral("ed_X")}),
                 QuyAbort);
    // Unlike the plain variant, the formatted one puts a single line break after the module and
    // adds no advice to call the administrator.
    EXPECT_EQ(sink.last().text(), QStringLiteral("Interner Fehler im Modul [dParGlobal]\rControl "
                                                 "ed_X wird nicht unterstützt."));
}

TEST(InternalError, Checks)
{
    // Half a day is already positive; zero is the first value refused.
    EXPECT_NO_THROW(QuyCheckDatePositive(QStringLiteral("M"), TDateTime(0.5)));
    EXPECT_THROW(QuyCheckDatePositive(QStringLiteral("M"), TDateTime(0)), QuyException);
    EXPECT_THROW(QuyCheckDatePositive(QStringLiteral("M"), TDateTime(-1)), QuyException);
    EXPECT_TRUE(recordedMessages().last().text().contains(
        QStringLiteral("Das Datum darf nicht kleiner gleich Null sein.")));

    EXPECT_NO_THROW(QuyCheckStringLength(QStringLiteral("M"), QStringLiteral("abc"), 3));
    EXPECT_THROW(QuyCheckStringLength(QStringLiteral("M"), QStringLiteral("abcd"), 3),
                 QuyException);
    EXPECT_TRUE(recordedMessages().last().text().contains(
        QStringLiteral("Der String soll 3 Zeichen lang sein,\rist jedoch 4 Zeichen lang.")));
    // Two refused dates and one refused length make three boxes, so the checks that passed showed
    // nothing.
    EXPECT_EQ(recordedMessages().count(), 3);
}
