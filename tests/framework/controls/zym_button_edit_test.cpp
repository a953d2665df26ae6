/*
 * Exercises the edits whose button opens a file or folder dialog. The fixture swaps both dialog
 * functions for ones that log title, folder and preset name and hand back queued answers, so no
 * window opens and the log shows what the edit passed on. The last test sends an edit's text
 * through the form settings and back.
 */
#include "base/program_folders.h"
#include "framework/controls/edit_dialogs.h"
#include "framework/controls/zym_button_edit.h"
#include "framework/forms/component_tag.h"
#include "framework/forms/quy_parameter.h"
#include "framework/forms/zym_form.h"
#include "tests/framework/program_ini_fixture.h"

#include <QAction>
#include <QDir>
#include <QFile>

using namespace vt::test;

namespace {

// The dialogs answer with the queued names (an empty queue is a cancel) and note what they got.
class ButtonEditTest : public ProgramIniTest
{
protected:
    void SetUp() override
    {
        ProgramIniTest::SetUp();
        QuyEditDialogs().openFile = [this](const QString& title, const QString& initialDir,
                                           const QString&, int&, QString& name) {
            // Logged before the queue is looked at, so cancelled calls count as well.
            asked.append(title + "|" + initialDir + "|" + name);
            if (answers.isEmpty())
                return false;
            name = answers.takeFirst();
            return true;
        };
        QuyEditDialogs().selectFolder = [this](const QString& title, const QString& root,
                                               QString& folder) {
            asked.append(title + "|" + root + "|" + folder);
            if (answers.isEmpty())
                return false;
            folder = answers.takeFirst();
            return true;
        };
    }
    void TearDown() override
    {
        // The swapped-in dialog functions capture this fixture, so they have to go before it does.
        QuyResetEditDialogs();
        ProgramIniTest::TearDown();
    }

    QStringList answers;
    QStringList asked;
};

TEST_F(ButtonEditTest, TheButtonFollowsTheEditAndTheFileDialogStartsInTheTextsFolder)
{
    TZymFileEdit edit;
    edit.setEnabled(false);
    EXPECT_FALSE(edit.Button()->isEnabled());
    edit.setEnabled(true);
    EXPECT_TRUE(edit.Button()->isEnabled());

    const QString folder = QDir(dir_.path()).filePath("umsatz") + "/";
    QDir().mkpath(folder);
    edit.Dialog.Title = "Datei";
    edit.Dialog.InitialDir = "/start/";
    // This folder does not exist, so the dialog starts in InitialDir; the folder used the second
    // time exists and wins over InitialDir. The empty last part of both log entries shows that the
    // edit's own file name is not handed over.
    edit.setText("/gibt/es/nicht/a.csv");
    edit.Button()->trigger();
    edit.setText(folder + "a.csv");
    int before = 0;
    edit.OnBeforeExecute = [&before](TZymFileEdit*) { ++before; };
    answers = {folder + "b.csv"};
    edit.Button()->trigger();
    EXPECT_EQ(asked, (QStringList{"Datei|/start/|", "Datei|" + folder + "|"}));
    EXPECT_EQ(before, 1);
    EXPECT_EQ(edit.text(), folder + "b.csv");

    edit.UseEnvironmentStrings = true;
    const QString home = QDir::homePath() + "/x.csv";
    answers = {home};
    // With UseEnvironmentStrings set, the chosen path is stored with its home part as a variable,
    // hence the % at the start.
    edit.Execute();
    EXPECT_EQ(edit.text(), PathToEnvVars(home));
    EXPECT_TRUE(edit.text().startsWith('%')) << edit.text().toStdString();
}

TEST_F(ButtonEditTest, FolderBrowserIsRootedAndPreselectsNothing)
{
    TZymDirectoryEdit edit;
    edit.Dialog.Caption = "Exportordner";
    edit.Dialog.RootDir = "/daten/";
    edit.SetDirectory("/daten/alt/");
    edit.Execute(); // cancelled
    EXPECT_EQ(edit.Directory(), "/daten/alt/");
    answers = {"/daten/neu/"};
    edit.Execute();
    EXPECT_EQ(edit.Directory(), "/daten/neu/");
    EXPECT_EQ(asked.value(0), "Exportordner|/daten/|");

    using D = TZymDirectoryDlg;
    EXPECT_EQ(edit.Dialog.BrowseFlags(), 0x40u | 0x1u);
    edit.Dialog.SetOptions(D::Bit(D::bifBrowseIncludeURLs));
    EXPECT_EQ(edit.Dialog.GetOptions(), D::Bit(D::bifBrowseIncludeURLs) | D::Bit(D::bifUseNewUI) |
                                            D::Bit(D::bifBrowseIncludeFiles));
    // SetOptions replaces the earlier set: 0x1, present by default, is gone, while 0x40 stays.
    edit.Dialog.SetOptions(D::Bit(D::bifShareable));
    EXPECT_EQ(edit.Dialog.BrowseFlags(), 0x8000u | 0x40u);
}

TEST_F(ButtonEditTest, FormSettingsRestoreTheTextAndTheDialogsFolder)
{
    {
        // The first form is gone before the second is built, so the text can only arrive through
        // the stored settings. Both edits use the same object name and tag 99, the tag the
        // parameter object is told to include.
        TZymForm form;
        auto* par = new TQuyParameter(&form);
        par->SetTagInclusive(99);
        auto* edit = new TZymFileEdit(&form);
        edit->setObjectName("ed_Datei");
        QuySetTag(edit, 99);
        edit->setText("/daten/import/umsatz.csv");
        par->Speichern();
    }
    TZymForm form;
    auto* par = new TQuyParameter(&form);
    par->SetTagInclusive(99);
    auto* edit = new TZymFileEdit(&form);
    edit->setObjectName("ed_Datei");
    QuySetTag(edit, 99);
    par->Laden();
    EXPECT_EQ(edit->text(), "/daten/import/umsatz.csv");
    // Loading also derives the dialog's start folder from the text by dropping umsatz.csv.
    EXPECT_EQ(edit->Dialog.InitialDir, "/daten/import/");
}

} // namespace
