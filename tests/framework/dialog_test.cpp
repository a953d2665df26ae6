/*
 * Drives modal dialogs from the test itself: size and position, the password prompt, creating and
 * changing a password, and the wait box. Since ShowModal and Execute block, the steps are queued
 * beforehand and run inside the dialog's event loop, where they fill in fields and click buttons.
 * A refused OK leaves the dialog open and puts its message into the recorder, so the next step can
 * carry on in the same dialog.
 */
#include "base/errors.h"
#include "base/password_hash.h"
#include "framework/forms/am_passwort.h"
#include "framework/forms/am_passwort_aendern.h"
#include "framework/forms/d_form_f2.h"
#include "framework/forms/modal_form.h"
#include "framework/forms/quy_parameter.h"
#include "framework/forms/window_message.h"
#include "tests/framework/key_input.h"
#include "tests/framework/program_ini_fixture.h"
#include "tests/support/find_child.h"
#include "tests/support/recording_message_sink.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

using namespace vt::test;

namespace {

class SizedDialog : public Td_FormF2
{
    Q_OBJECT

public:
    using Td_FormF2::Td_FormF2;
};

// Runs the steps one after the other, each once the event loop (a modal dialog's) runs again.
void whenShown(QList<std::function<void()>> steps)
{
    if (steps.isEmpty())
        return;
    // The next step is queued only after the current one returns, so the event loop gets a turn in
    // between. The list is copied, but the steps refer to locals of the test, so the dialog has to
    // stay open until the last one has run.
    QTimer::singleShot(0, [steps]() mutable {
        const auto step = steps.takeFirst();
        step();
        whenShown(steps);
    });
}

using DialogTest = ProgramIniTest;

} // namespace

TEST_F(DialogTest, F2SavesAndOnlySavingKeepsTheNewSize)
{
    {
        SizedDialog dialog;
        dialog.resize(400, 300);
        // F2 counts as OK here, so this run stores 400 x 300 as the size to come back.
        whenShown({[&] { pressKey(Qt::Key_F2, Qt::NoModifier, QString(), &dialog); }});
        EXPECT_EQ(dialog.ShowModal(), ModalResult::OK);
    }
    {
        SizedDialog dialog;
        EXPECT_EQ(dialog.objectName(), QString());
        whenShown({[&] { dialog.resize(500, 350); },
                   [&] { child<QPushButton>(&dialog, "bb_Cancel")->click(); }});
        EXPECT_EQ(dialog.ShowModal(), ModalResult::Cancel);
        EXPECT_EQ(child<QPushButton>(&dialog, "bb_OK")->text(), "Speichern");
        EXPECT_EQ(child<QPushButton>(&dialog, "bb_Cancel")->text(), "Abbruch");
    }
    SizedDialog dialog;
    // Brings back the stored size without showing the dialog; the 500 x 350 of the cancelled run
    // must not turn up.
    dialog.EnsureCreated();
    EXPECT_EQ(dialog.size(), QSize(400, 300));
}

TEST_F(DialogTest, ADialogOpensCentredOnTheMainFormWhereverItWasStored)
{
    QWidget main;
    main.setGeometry(120, 80, 500, 400);
    main.show();
    QuySetMainForm(&main);
    SizedDialog dialog;
    dialog.resize(200, 100);
    // A position far from the main form, which opening has to replace.
    dialog.move(-300, -50);
    QPoint centre;
    whenShown({[&] {
        centre = dialog.frameGeometry().center();
        child<QPushButton>(&dialog, "bb_Cancel")->click();
    }});
    dialog.ShowModal();
    // main is a local, so the global pointer to it is cleared before it goes.
    QuySetMainForm(nullptr);
    // Two pixels are allowed, as halving odd widths and heights can shift the centre.
    EXPECT_LE((centre - main.frameGeometry().center()).manhattanLength(), 2);
}

TEST_F(DialogTest, PasswordPromptGivesTheTextOnlyOnOk)
{
    Tam_Passwort* prompt = am_Passwort();
    EXPECT_EQ(am_Passwort(), prompt);
    whenShown({[&] {
        EXPECT_EQ(prompt->windowTitle(), "Administrator");
        EXPECT_EQ(child<QPushButton>(prompt, "bb_OK")->text(), "Anmelden");
        child<QLineEdit>(prompt, "ed")->setText("geheim");
        child<QPushButton>(prompt, "bb_OK")->click();
    }});
    EXPECT_EQ(prompt->Execute("Administrator"), "geheim");
    // The prompt is one reused instance, so a text left in it would show up for the next caller.
    EXPECT_TRUE(child<QLineEdit>(prompt, "ed")->text().isEmpty());

    whenShown({[&] {
        EXPECT_TRUE(child<QLineEdit>(prompt, "ed")->text().isEmpty());
        child<QLineEdit>(prompt, "ed")->setText("egal");
        prompt->close();
    }});
    EXPECT_EQ(prompt->Execute("Administrator"), "");
}

TEST_F(DialogTest, CreatingAPasswordChecksTheNewOneAndItsRepetition)
{
    // The salt goes into the hash, so it is set before the first HashString; the hashes compared
    // below need the same one.
    SetPasswordHashSalt("framework-test");
    Tam_PasswortAendern* dialog = am_PasswortAendern();
    qint32 newHash = 0;
    whenShown({[&] {
                   EXPECT_EQ(dialog->windowTitle(), "Passwort anlegen");
                   EXPECT_TRUE(child<QGroupBox>(dialog, "gb_Alt")->isHidden());
                   child<QPushButton>(dialog, "bb_OK")->click();
               },
               [&] {
                   EXPECT_EQ(recordedMessages().last().text(),
                             "Das neue Passwort darf nicht leer sein.");
                   child<QLineEdit>(dialog, "ed_Neu")->setText("neu");
                   child<QLineEdit>(dialog, "ed_Neu2")->setText("anders");
                   child<QPushButton>(dialog, "bb_OK")->click();
               },
               [&] {
                   EXPECT_TRUE(dialog->isVisible());
                   EXPECT_EQ(recordedMessages().last().text(),
                             "Das neue Passwort stimmt nicht mit seiner Wiederholung überein.");
                   child<QLineEdit>(dialog, "ed_Neu2")->setText("neu");
                   child<QPushButton>(dialog, "bb_OK")->click();
               }});
    // Given the hash of no password, the dialog opens for creating one and hides the group for the
    // old one.
    EXPECT_TRUE(dialog->Execute(HashString(QString()), newHash));
    EXPECT_EQ(newHash, HashString("neu"));
    // One message for the empty password and one for the differing repetition; the accepted third
    // try adds none.
    EXPECT_EQ(recordedMessages().count(), 2);
}

TEST_F(DialogTest, ChangingAPasswordNeedsTheOldOne)
{
    SetPasswordHashSalt("framework-test");
    Tam_PasswortAendern* dialog = am_PasswortAendern();
    const qint32 stored = HashString("alt");
    qint32 newHash = 0;
    whenShown({[&] {
                   EXPECT_EQ(dialog->windowTitle(), "Passwort ändern");
                   EXPECT_FALSE(child<QGroupBox>(dialog, "gb_Alt")->isHidden());
                   child<QLineEdit>(dialog, "ed_alt")->setText("falsch");
                   child<QLineEdit>(dialog, "ed_Neu")->setText("neu");
                   child<QLineEdit>(dialog, "ed_Neu2")->setText("neu");
                   child<QPushButton>(dialog, "bb_OK")->click();
               },
               [&] {
                   EXPECT_EQ(recordedMessages().last().text(), "Das alte Passwort ist falsch.");
                   EXPECT_TRUE(child<QLineEdit>(dialog, "ed_alt")->hasFocus());
                   child<QPushButton>(dialog, "bb_Cancel")->click();
               }});
    // Cancelling after the refusal returns false and leaves newHash at the 0 it came in with.
    EXPECT_FALSE(dialog->Execute(stored, newHash));
    EXPECT_EQ(newHash, 0);
}

TEST(WaitBox, RunsTheOperationAndClosesEvenAfterAnError)
{
    bool ran = false;
    // The operation has finished when the call returns, so ran can be read at once.
    QuyBitteWarten("Bitte warten. Die Daten werden vom Server geholt.", [&] { ran = true; });
    EXPECT_TRUE(ran);

    // The exception does not leave the call; its text goes to the message recorder instead.
    QuyBitteWarten("Bitte warten.", [] { throw QuyException("kaputt"); });
    ASSERT_EQ(recordedMessages().count(), 1);
    EXPECT_EQ(recordedMessages().last().text(), "kaputt");
}

#include "dialog_test.moc"
