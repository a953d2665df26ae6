/*
 * Checks what the message functions hand to the installed sink (type, text, buttons, default
 * result, beep) and what they make of its answer. The tests call a function and read the last
 * entry of one shared recording sink, so no window opens and an unanswered question comes back
 * with its default. Further tables cover the masking of passwords in texts and the answer a
 * request gets when nobody is there to give one. Some tests rely on a zero count or the default
 * answer without clearing the sink, so a test has to start with an empty recording and no preset
 * answer.
 */
#include "base/command_line.h"
#include "base/errors.h"
#include "base/message_boxes.h"
#include "base/message_mask.h"
#include "tests/support/recording_message_sink.h"
#include "tests/support/temp_dir.h"

#include <QFile>
#include <functional>
#include <gtest/gtest.h>

using vt::test::recordedMessages;

namespace {

struct BoxCase
{
    const char* name;
    std::function<void()> show;
    MsgType type;
    QString text;
    MsgButtons buttons;
    // ModalResult::No in a box that has just an OK button means that no button is the default.
    ModalResult defaultResult;
    bool beep;
};

} // namespace

TEST(MessageBoxes, EachKindHasItsTypeButtonsDefaultAndBeep)
{
    const MsgButtons ok = MsgButton::OK;
    const MsgButtons yesNo = MsgButton::Yes | MsgButton::No;
    // The error boxes that beep have OK as their default; the notices and the silent error carry
    // No, which their single button does not return. Lines are separated by a carriage return, so
    // "a;b;c" given to QuyInfoBoxLines is expected as "a\rb\rc".
    const QList<BoxCase> cases = {
        {"info", [] { QuyInfoBox(QStringLiteral("Hallo")); }, MsgType::Information,
         QStringLiteral("Hallo"), ok, ModalResult::No, false},
        {"info fmt", [] { QuyInfoBoxFmt(QStringLiteral("%d Buchungen"), {3}); },
         MsgType::Information, QStringLiteral("3 Buchungen"), ok, ModalResult::No, false},
        {"info number", [] { QuyInfoBoxNumber(12, QStringLiteral("Sätze")); }, MsgType::Information,
         QStringLiteral("12 Sätze"), ok, ModalResult::No, false},
        {"info lines", [] { QuyInfoBoxLines(QStringLiteral("a;b;c")); }, MsgType::Information,
         QStringLiteral("a\rb\rc"), ok, ModalResult::No, false},
        {"error", [] { QuyErrorBox(QStringLiteral("Kaputt")); }, MsgType::Error,
         QStringLiteral("Kaputt"), ok, ModalResult::OK, true},
        {"error fmt", [] { QuyErrorBoxFmt(QStringLiteral("Konto %s"), {QStringLiteral("K1")}); },
         MsgType::Error, QStringLiteral("Konto K1"), ok, ModalResult::OK, true},
        {"error silent", [] { QuyErrorBoxSilent(QStringLiteral("Leise")); }, MsgType::Error,
         QStringLiteral("Leise"), ok, ModalResult::No, false},
        {"ask", [] { QuyAskYesNo(QStringLiteral("Weiter?")); }, MsgType::Confirmation,
         QStringLiteral("Weiter?"), yesNo, ModalResult::No, false},
        {"file not found", [] { QuyFileNotFoundMsg(QStringLiteral("/x/a.txt")); }, MsgType::Error,
         QStringLiteral("Die Datei\r/x/a.txt\rwurde nicht gefunden."), ok, ModalResult::OK, true},
        {"dir not found", [] { QuyDirNotFoundMsg(QStringLiteral("/x/")); }, MsgType::Error,
         QStringLiteral("Das Verzeichnis\r/x/\rwurde nicht gefunden."), ok, ModalResult::OK, true},
        {"not supported", [] { QuyNotSupportedMsg(); }, MsgType::Information,
         QStringLiteral("Die ausgewählte Funktion\rwird in dieser Programmversion nicht "
                        "unterstützt."),
         ok, ModalResult::No, false},
        {"value required", [] { QuyMsgValueRequired(); }, MsgType::Information,
         QStringLiteral("Es muss ein Wert eingegeben werden."), ok, ModalResult::No, false},
        {"month start", [] { QuyMsgDateMonthStart(); }, MsgType::Information,
         QStringLiteral("Das Datum wurde auf den Monatsersten gesetzt."), ok, ModalResult::No,
         false},
        {"month end", [] { QuyMsgDateMonthEnd(); }, MsgType::Information,
         QStringLiteral("Das Datum wurde auf den Monatsletzten gesetzt."), ok, ModalResult::No,
         false},
        {"period", [] { QuyMsgPeriodInvalid(); }, MsgType::Information,
         QStringLiteral("Es muss ein gültiger Zeitraum eingegeben werden."), ok, ModalResult::No,
         false},
        {"not overwritable", [] { QuyFileNotOverwritableMsg(QStringLiteral("a.txt")); },
         MsgType::Information,
         QStringLiteral("Die Datei \ra.txt\rkann nicht überschrieben werden."), ok, ModalResult::No,
         false},
    };
    auto& sink = recordedMessages();
    for (const BoxCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this the count below would grow from row to row, and last() could still be the
        // box of the row before.
        sink.clear();
        c.show();
        ASSERT_EQ(sink.count(), 1);
        EXPECT_EQ(sink.last().type(), c.type);
        EXPECT_EQ(sink.last().text(), c.text);
        EXPECT_EQ(sink.last().buttons(), c.buttons);
        EXPECT_EQ(sink.last().defaultResult(), c.defaultResult);
        EXPECT_EQ(sink.last().beeped, c.beep);
    }
}

TEST(MessageBoxes, QuestionsAreTrueOnlyForYes)
{
    auto& sink = recordedMessages();
    EXPECT_FALSE(QuyAskYesNo(QStringLiteral("Löschen?")));
    EXPECT_FALSE(QuyConfirm(QStringLiteral("Löschen?")));
    EXPECT_EQ(sink.last().caption(), QStringLiteral("Bestätigung"));
    EXPECT_EQ(sink.last().defaultResult(), ModalResult::No);
    // The preset answer is not used up by the first question; it serves both that follow.
    sink.setAnswer(ModalResult::Yes);
    EXPECT_TRUE(QuyAskYesNo(QStringLiteral("Löschen?")));
    EXPECT_TRUE(QuyConfirmFmt(QStringLiteral("%d löschen?"), {2}));
    EXPECT_EQ(sink.last().text(), QStringLiteral("2 löschen?"));
}

TEST(MessageBoxes, ErrorBoxClipboardCopiesTheText)
{
    QuyErrorBoxClipboard(QStringLiteral("Fehler 42"));
    // The clipboard gets the bare error text; the sentence about the copy is added to the box
    // alone.
    EXPECT_EQ(vt::test::recordedMessages().clipboard(), QStringLiteral("Fehler 42"));
    const auto& box = recordedMessages().last();
    EXPECT_TRUE(box.beeped);
    EXPECT_EQ(
        box.text(),
        QStringLiteral("Fehler 42\r\rDie Fehlermeldung wurde in die Zwischenablage kopiert."));
}

TEST(MessageBoxes, FileMessagesLookAtTheFile)
{
    vt::test::TempDir dir;
    const QString file = dir.file(QStringLiteral("bericht.txt"));
    auto& sink = recordedMessages();

    // A name of blanks is refused and a name with no file behind it is accepted, both without a
    // question, which the count of zero proves.
    EXPECT_FALSE(QuyConfirmOverwrite(QStringLiteral("   ")));
    EXPECT_TRUE(QuyConfirmOverwrite(file));
    EXPECT_EQ(sink.count(), 0);

    QuyFileCreatedMsg(file);
    EXPECT_EQ(sink.last().text(),
              QStringLiteral("Die Datei\r") + file + QStringLiteral("\rwurde nicht gefunden."));

    QFile out(file);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write("12345");
    // QFile buffers its writes, so the size of 5 is certain to be on disk only after closing.
    out.close();
    QuyFileCreatedMsg(file);
    EXPECT_EQ(sink.last().text(), QStringLiteral("Die Datei \r") + file +
                                      QStringLiteral("\rwurde mit 5 Byte erzeugt."));
    // The file exists now, so the question is asked, and the default answer No makes the result
    // false.
    EXPECT_FALSE(QuyConfirmOverwrite(file));
    EXPECT_EQ(sink.last().text(),
              QStringLiteral("Die Datei ") + file +
                  QStringLiteral(" existiert bereits.\rSoll sie überschrieben werden ?"));
}

TEST(MessageBoxes, WrongStartParameterNamesTheValueAndAbortsSilently)
{
    setCommandLineArguments({QStringLiteral("/Systemdatum=32.13.2020")});
    EXPECT_THROW(QuyWrongStartParameter(QStringLiteral("/Systemdatum=")), QuyAbort);
    // The arguments outlast the call, so they are put back for later tests. EXPECT_THROW does not
    // leave the test when it fails, so this line is reached either way.
    resetCommandLineArguments();
    EXPECT_EQ(recordedMessages().last().text(),
              QStringLiteral("Falscher Startparameter \r/Systemdatum=32.13.2020"));
}

TEST(MessageMask, MasksPasswordValuesOnly)
{
    // A quoted value ends at its closing quote, a doubled quote being part of it, so NAME after it
    // stays readable. A bare value runs to the end of the line: in the third row it swallows the
    // USER_PW entry, while in the fourth, where the quoted entry comes first, the two are masked
    // separately. An open quote is treated like a bare value, an empty value does not reach into
    // the next line, and the placeholder :PASSWORT stays. Longer words such as PWALT, KEYS or
    // PASSIV are not taken for a key.
    const QList<std::pair<QString, QString>> cases = {
        {"UPDATE VQ_ADR SET PASSWORT='geh''eim', NAME='Anna'",
         "UPDATE VQ_ADR SET PASSWORT='***', NAME='Anna'"},
        {"SMTPPASSWORT = geheim\rSERVER = mail", "SMTPPASSWORT = ***\rSERVER = mail"},
        {":KENNWORT: abc123 :USER_PW=\"x y\"", ":KENNWORT: ***"},
        {"USER_PW=\"x y\" :KENNWORT: abc123", "USER_PW=\"***\" :KENNWORT: ***"},
        // a bare value is masked to the end of its line, blanks and separators included
        {"password=hunter 2;user=sysdba\r\nnext", "password=***\r\nnext"},
        {"SMTP_PWD = geheim wort\rAPI_KEY:a;b\rKEYS=1", "SMTP_PWD = ***\rAPI_KEY:***\rKEYS=1"},
        {"PASSWORT='offen\rNAME=x", "PASSWORT=***\rNAME=x"},
        {"PASSWORT =\r\nNAME = Anna", "PASSWORT =\r\nNAME = Anna"},
        {"SET PASSWORT = :PASSWORT WHERE ID = ?", "SET PASSWORT = :PASSWORT WHERE ID = ?"},
        {"Das Passwort ist falsch.", "Das Passwort ist falsch."},
        {"PWALT=1 TYP=2", "PWALT=1 TYP=2"},
        {"USER=anna;PASS=geheim\rPWD=x", "USER=anna;PASS=***\rPWD=***"},
        {"Quy_Qiv /PASSWORT=geheim", "Quy_Qiv /PASSWORT=***"},
        {"PASSIV=1 BYPASS", "PASSIV=1 BYPASS"},
    };
    for (const auto& [text, masked] : cases)
        EXPECT_EQ(QuyMaskSecrets(text), masked) << text.toStdString();
}

TEST(MessageMask, EveryBoxMasks)
{
    // The texts arrive masked although the callers do nothing for it. The question below even
    // loses its question mark, which counts as part of the bare value.
    QuyErrorBox(QStringLiteral("SQL: PASSWORT='abc'"));
    EXPECT_EQ(recordedMessages().last().text(), QStringLiteral("SQL: PASSWORT='***'"));
    QuyInfoBox(QStringLiteral("Start mit /PASSWORT=abc"));
    EXPECT_EQ(recordedMessages().last().text(), QStringLiteral("Start mit /PASSWORT=***"));
    QuyAskYesNo(QStringLiteral("Anmelden mit PASS=abc?"));
    EXPECT_EQ(recordedMessages().last().text(), QStringLiteral("Anmelden mit PASS=***"));
}

TEST(UnattendedAnswer, TakesTheDefaultButtonElseTheOneThatChangesNothing)
{
    // A default that is among the buttons is taken, even if it is Yes. Otherwise Cancel goes
    // before No, and Retry before Ignore; Yes and No with the default OK therefore give No, and a
    // lone OK is answered with OK.
    const struct
    {
        MsgButtons buttons;
        ModalResult defaultResult, answer;
    } cases[] = {
        {MsgButton::Yes | MsgButton::No, ModalResult::No, ModalResult::No},
        {MsgButton::Yes | MsgButton::No, ModalResult::Yes, ModalResult::Yes},
        {MsgButton::Yes | MsgButton::No | MsgButton::Cancel, ModalResult::None,
         ModalResult::Cancel},
        {MsgButton::Yes | MsgButton::No, ModalResult::OK, ModalResult::No},
        {MsgButton::OK, ModalResult::No, ModalResult::OK},
        {MsgButton::Retry | MsgButton::Ignore, ModalResult::None, ModalResult::Retry},
    };
    for (const auto& c : cases) {
        MessageRequest request;
        request.buttons = c.buttons;
        request.defaultResult = c.defaultResult;
        EXPECT_EQ(unattendedAnswer(request), c.answer) << int(c.buttons.toInt());
    }
}
