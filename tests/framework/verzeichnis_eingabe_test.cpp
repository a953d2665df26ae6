/*
 * Runs the folder dialog modally and answers it from a timer queued beforehand, since Execute()
 * returns only after the dialog has ended. The folder goes in and out through one reference: it is
 * preset in the edit and replaced only when an existing folder is confirmed. Title and button text
 * are given with each call.
 */
#include "framework/controls/zym_button_edit.h"
#include "framework/forms/am_verzeichnis_eingabe.h"
#include "tests/framework/program_ini_fixture.h"
#include "tests/support/find_child.h"

#include <QPushButton>
#include <QTimer>

using namespace vt::test;

namespace {

using FolderDialogTest = ProgramIniTest;

// Once the dialog runs: records caption and button, types the folder, presses the button.
struct Answer
{
    // typed and button are set by the test; caption and okCaption are filled in while the dialog
    // runs.
    QString typed;
    const char* button;
    QString caption;
    QString okCaption;
};

bool run(Tam_VerzeichnisEingabe& dialog, Answer& answer, const QString& caption, QString& folder,
         const QString& okCaption)
{
    // The captured references stay valid because the timer fires inside Execute(), before this
    // function returns.
    QTimer::singleShot(0, [&] {
        answer.caption = dialog.windowTitle();
        answer.okCaption = child<QPushButton>(&dialog, "bb_OK")->text();
        child<TZymDirectoryEdit>(&dialog, "ed_Dir")->setText(answer.typed);
        child<QPushButton>(&dialog, answer.button)->click();
    });
    return dialog.Execute(caption, folder, okCaption);
}

TEST_F(FolderDialogTest, OnlyAnExistingConfirmedFolderIsWrittenBack)
{
    Tam_VerzeichnisEingabe dialog;
    dialog.EnsureCreated();
    const QString existing = dir_.path();
    const QString missing = dir_.path() + "/fehlt";
    struct Case
    {
        QString typed;
        const char* button;
        bool result;
    };
    // Neither OK nor an existing folder is enough alone: the missing one with OK and the existing
    // one with Cancel both give false.
    for (const Case& c : {Case{existing, "bb_OK", true}, Case{missing, "bb_OK", false},
                          Case{existing, "bb_Cancel", false}}) {
        // Set anew for each case and different from both typed folders, so that an unwanted write
        // would show.
        QString folder = "/alt";
        Answer answer{c.typed, c.button, {}, {}};
        EXPECT_EQ(run(dialog, answer, "Exportverzeichnis", folder, "Exportieren"), c.result)
            << c.typed.toStdString() << c.button;
        EXPECT_EQ(folder, c.result ? existing : QString("/alt"))
            << c.typed.toStdString() << c.button;
        EXPECT_EQ(answer.caption, "Exportverzeichnis");
        EXPECT_EQ(answer.okCaption, "Exportieren");
    }
}

TEST_F(FolderDialogTest, EmptyCaptionShowsTheDefaultAndTheGivenFolderIsPreset)
{
    QString folder = dir_.path();
    QString shownFolder;
    auto* dialog = am_VerzeichnisEingabe();
    QTimer::singleShot(0, [&] {
        shownFolder = child<TZymDirectoryEdit>(dialog, "ed_Dir")->text();
        EXPECT_EQ(dialog->windowTitle(), "Verzeichnis wählen");
        child<QPushButton>(dialog, "bb_Cancel")->click();
    });
    EXPECT_FALSE(dialog->Execute("", folder, "Öffnen"));
    EXPECT_EQ(shownFolder, dir_.path());
    // The accessor still returns the same instance, so cancelling does not destroy the dialog.
    EXPECT_EQ(am_VerzeichnisEingabe(), dialog);
}

} // namespace
