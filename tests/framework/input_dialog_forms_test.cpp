/*
 * Runs modal input dialogs without a user. Execute and the Select methods return only after the
 * dialog closes, so a test first queues its steps with whenShown and then calls them; the steps
 * run inside the dialog's own event loop, check or fill the controls and press a button. The
 * result and the variable passed in are checked afterwards. Settings are read and written through
 * ProgramIni().
 */
#include "base/ini_file.h"
#include "framework/controls/quy_key_combo_box.h"
#include "framework/controls/zym_edit.h"
#include "framework/forms/am_eingabe_key_combo_box.h"
#include "framework/forms/am_eingabe_zym_edit.h"
#include "tests/framework/program_ini_fixture.h"

#include <QAction>
#include <QPushButton>
#include <QTimer>

using namespace vt::test;

namespace {

// Runs the steps one after the other, each once the event loop (a modal dialog's) runs again.
void whenShown(QList<std::function<void()>> steps)
{
    // The empty list ends the chain.
    if (steps.isEmpty())
        return;
    // The timer holds its own copy of the list, and mutable lets the lambda take the first step
    // off it. The next step is queued only after this one has returned, so a step that closes a
    // dialog can be followed by one for the next showing.
    QTimer::singleShot(0, [steps]() mutable {
        const auto step = steps.takeFirst();
        step();
        whenShown(steps);
    });
}

using InputDialogTest = ProgramIniTest;

TEST_F(InputDialogTest, TextDialogGivesTheTypedTextOnlyOnOk)
{
    Tam_EingabeZymEdit dialog;
    dialog.EnsureCreated();
    EXPECT_EQ(dialog.size(), QSize(347, 75));
    QString text = "alt";
    // This must be queued before Execute, which blocks. Capturing by reference works because the
    // locals live until Execute has returned.
    whenShown({[&] {
        EXPECT_EQ(dialog.windowTitle(), "Neuer Name");
        EXPECT_EQ(dialog.ed->text(), "alt");
        dialog.ed->setText("Neu ");
        dialog.bb_OK->click();
    }});
    EXPECT_TRUE(dialog.Execute("Neuer Name", text, 0));
    // The trailing space is kept, so the text is not trimmed on the way out.
    EXPECT_EQ(text, "Neu ");
    EXPECT_EQ(dialog.ed->DataType(), zymdtText);

    whenShown({[&] {
        dialog.ed->setText("verworfen");
        dialog.bb_Cancel->click();
    }});
    // The edit held new text when it was cancelled, but the caller's variable keeps its last
    // confirmed value.
    EXPECT_FALSE(dialog.Execute("Neuer Name", text, 0));
    EXPECT_EQ(text, "Neu ");
}

TEST_F(InputDialogTest, TextDialogWidensOnlyToALargerMinimumAndItsEditFollows)
{
    Tam_EingabeZymEdit dialog;
    dialog.EnsureCreated();
    QString text;
    // The minimum can widen the dialog but not narrow it: 0 and 200 leave the 347 pixels, 500
    // replaces them.
    for (const int minimum : {0, 200, 500}) {
        // Every pass needs its own step, or Execute would wait for a click that never comes.
        whenShown({[&] { dialog.bb_Cancel->click(); }});
        dialog.Execute("Breite", text, minimum);
        EXPECT_EQ(dialog.width(), minimum == 500 ? 500 : 347) << minimum;
    }
    // The edit keeps equal margins left and right.
    EXPECT_EQ(dialog.ed->x(), 8);
    // The last pass left the width at 500, so the edit is 484 wide with 8 pixels on either side.
    EXPECT_EQ(dialog.ed->width(), 500 - 16);
}

TEST_F(InputDialogTest, FederalStateIsAskedForUntilOneIsChosen)
{
    Tam_EingabeKeyComboBox dialog;
    dialog.EnsureCreated();
    int state = -1;
    int shown = 0;
    // Two steps are queued because OK without a choice does not end the question: the dialog comes
    // up again, and shown proves it by reaching 2.
    whenShown({[&] {
                   ++shown;
                   // Cancel is hidden for this question, so the buttons offer no way to skip it.
                   EXPECT_FALSE(dialog.ax_Cancel->isVisible());
                   EXPECT_EQ(dialog.bb_OK->text(), "Auswählen");
                   dialog.bb_OK->click(); // nothing chosen
               },
               [&] {
                   ++shown;
                   EXPECT_EQ(dialog.windowTitle(), "Bitte wählen Sie Ihre Region aus:");
                   EXPECT_EQ(dialog.cb->ItemCount(), 16);
                   dialog.cb->SetKey("BY");
                   dialog.bb_OK->click();
               }});
    EXPECT_TRUE(dialog.SelectBundesland(state));
    EXPECT_EQ(shown, 2);
    // The combo works with the key BY, but the caller receives the number 2.
    EXPECT_EQ(state, 2);
    // Cancel is visible again afterwards, so the same dialog object can go on to ask questions
    // that may be cancelled.
    EXPECT_TRUE(dialog.ax_Cancel->isVisible());
}

// The close box is the only way out without a state; the caller ends the start then.
TEST_F(InputDialogTest, ClosingTheFederalStateQuestionCancelsIt)
{
    Tam_EingabeKeyComboBox dialog;
    dialog.EnsureCreated();
    int state = -1;
    whenShown({[&] { dialog.close(); }});
    EXPECT_FALSE(dialog.SelectBundesland(state));
    // The variable went in as -1 and comes back as 0, so it is overwritten even when the question
    // is cancelled.
    EXPECT_EQ(state, 0);
    EXPECT_TRUE(dialog.ax_Cancel->isVisible());
}

TEST_F(InputDialogTest, SearchModeStartsAtTheCurrentOneAndChangesOnlyOnOk)
{
    Tam_EingabeKeyComboBox dialog;
    dialog.EnsureCreated();
    int mode = 1;
    whenShown({[&] {
        // The mode passed in is preselected, with the number as the key.
        EXPECT_EQ(dialog.cb->Key(), "1");
        EXPECT_EQ(dialog.cb->itemText(0), "Das Feld enthält den Suchstring (CONTAING)");
        EXPECT_EQ(dialog.cb->itemText(1), "Das Feld beginnt mit dem Suchstring (STARTING WITH)");
        dialog.cb->SetKey("0");
        dialog.bb_Cancel->click();
    }});
    // Key 0 was selected before Cancel, yet mode keeps its 1.
    EXPECT_FALSE(dialog.SelectSuchArt(mode));
    EXPECT_EQ(mode, 1);

    whenShown({[&] {
        dialog.cb->SetKey("0");
        dialog.bb_OK->click();
    }});
    EXPECT_TRUE(dialog.SelectSuchArt(mode));
    EXPECT_EQ(mode, 0);
}

TEST_F(InputDialogTest, LastPdfTemplatesInTheChoiceDialogsSettingsSurviveItsSave)
{
    // This section name is the dialog's class name. Entries of another kind share it, and saving
    // the dialog must not wipe them.
    const QString section = "Tam_EingabeKeyComboBox";
    ProgramIni().WriteString(section, "Letzte_PDF_Vorlage_00", "Vertrag.pdf");
    ProgramIni().WriteString(section, "Letzte_PDF_Vorlage_06", "Anmeldung.pdf");
    {
        // The inner block destroys the dialog before the settings are read, so anything it writes
        // on its way out is included in the checks.
        Tam_EingabeKeyComboBox dialog;
        dialog.EnsureCreated();
        int mode = 0;
        whenShown({[&] { dialog.bb_OK->click(); }});
        EXPECT_TRUE(dialog.SelectSuchArt(mode));
    }
    EXPECT_EQ(ProgramIni().ReadString(section, "Letzte_PDF_Vorlage_00", "-"), "Vertrag.pdf");
    EXPECT_EQ(ProgramIni().ReadString(section, "Letzte_PDF_Vorlage_06", "-"), "Anmeldung.pdf");
    // The default is a dash, so an empty result means that the entry exists and is empty. The test
    // never wrote number 03 itself.
    EXPECT_EQ(ProgramIni().ReadString(section, "Letzte_PDF_Vorlage_03", "-"), "");
}

} // namespace
