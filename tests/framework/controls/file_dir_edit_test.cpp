/*
 * Runs the directory and file name edits without real dialogs. The fixture replaces the shared
 * dialog functions with lambdas that note the title and take the next queued answer, so a test
 * queues names and then presses the edit's button. The tests check how an answer changes the text,
 * what the events around the dialog see, and that a cancel leaves things alone.
 */
#include "framework/controls/directory_edit.h"
#include "framework/controls/edit_dialogs.h"
#include "tests/support/temp_dir.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using namespace vt::test;

namespace {

// The dialogs answer with the queued names; an empty queue is a cancel.
class FileDirEditTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QuyEditDialogs().selectFolder = [this](const QString& title, const QString&,
                                               QString& folder) {
            titles.append(title);
            if (answers.isEmpty())
                return false;
            folder = answers.takeFirst();
            return true;
        };
        QuyEditDialogs().openFile = [this](const QString& title, const QString&, const QString&,
                                           int& index, QString& name) {
            titles.append(title);
            if (answers.isEmpty())
                return false;
            name = answers.takeFirst();
            // Written back through the reference as the filter chosen in the dialog; the edit
            // shows it later as FilterIndex.
            index = 2;
            return true;
        };
    }
    // The replaced functions capture this fixture, so the defaults must return before it is
    // destroyed.
    void TearDown() override { QuyResetEditDialogs(); }

    QStringList answers;
    QStringList titles;
    TempDir dir;
};

TEST_F(FileDirEditTest, DirectoryEditAppendsWithMultipleDirsAndTakesDroppedFilesFolder)
{
    TDirectoryEdit edit;
    const QString a = QDir(dir.path()).filePath("a") + "/";
    const QString b = QDir(dir.path()).filePath("b") + "/";
    QDir().mkpath(a);
    QDir().mkpath(b);
    answers = {a, b};
    edit.ButtonClick();
    EXPECT_EQ(edit.text(), a);
    // The accepted folder also becomes the starting folder for the next dialog.
    EXPECT_EQ(edit.InitialDir(), a);
    EXPECT_EQ(titles.value(0), "Verzeichnis wählen");
    edit.ButtonClick();
    EXPECT_EQ(edit.text(), b); // without MultipleDirs the text is replaced
    edit.SetMultipleDirs(true);
    // With MultipleDirs on, a new folder is added behind the present text after a semicolon,
    // giving b;a.
    answers = {a};
    edit.ButtonClick();
    EXPECT_EQ(edit.text(), b + ";" + a);
    edit.ButtonClick(); // cancelled: nothing changes
    EXPECT_EQ(edit.text(), b + ";" + a);

    // The file must really exist: an existing file is reduced to its folder, while the unknown
    // path further down is taken over as it stands.
    QFile file(a + "x.csv");
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    edit.ReceptFileDir(a + "x.csv");
    EXPECT_EQ(edit.text(), a);
    edit.ReceptFileDir("/gibt/es/nicht");
    EXPECT_EQ(edit.text(), "/gibt/es/nicht");
}

TEST_F(FileDirEditTest, FileEditEventsAroundTheDialog)
{
    TFilenameEdit edit;
    // The missing extension is added before OnAfterDialog runs, so the handler already sees
    // "/daten/umsaetze.csv".
    edit.SetDefaultExt("csv");
    QStringList seen;
    edit.OnBeforeDialog = [&](QWidget*, QString& name, bool& action) {
        seen.append("vor:" + name);
        // Refuses the dialog for this one name, which the second half of the test sets as the
        // current text.
        action = name != "/nein.csv";
    };
    edit.OnAfterDialog = [&](QWidget*, QString& name, bool& action) {
        seen.append(QStringLiteral("nach:%1:%2").arg(name).arg(action));
    };
    answers = {"/daten/umsaetze"};
    edit.ButtonClick();
    EXPECT_EQ(edit.FileName(), "/daten/umsaetze.csv");
    EXPECT_EQ(edit.FilterIndex(), 2);
    EXPECT_EQ(seen, QStringList({"vor:", "nach:/daten/umsaetze.csv:1"}));

    seen.clear();
    edit.SetFileName("/nein.csv");
    answers = {"/anders.csv"};
    edit.ButtonClick(); // vetoed before: no dialog, text kept
    EXPECT_EQ(edit.FileName(), "/nein.csv");
    // The queued answer is still there, which shows that the dialog was not opened. OnAfterDialog
    // runs nevertheless and receives the action as 0.
    EXPECT_EQ(answers.size(), 1);
    EXPECT_EQ(seen, QStringList({"vor:/nein.csv", "nach:/nein.csv:0"}));
}

} // namespace
