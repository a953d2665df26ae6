/*
 * Backs up a real database through the dialog and checks the files, the stored settings and the
 * messages that a run leaves behind. The backup() helper starts a timer, enters the modal dialog
 * and lets the timer fill in target and mode once the dialog is ready. Tests then list the target
 * folder and read the settings through setting(), which reloads the cache first. Since a failed
 * run can also end with a true result, success is judged by the recorded settings and the
 * messages, not by the return value alone.
 */
#include "base/zip_archive.h"
#include "cashbook/options/am_backup_2.h"
#include "framework/controls/directory_edit.h"
#include "services/list_viewer.h"
#include "tests/cashbook/options/backup_fixture.h"
#include "tests/support/find_child.h"

#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <gtest/gtest.h>
#include <zip.h>

using namespace vt::test;

namespace {

class BackupDialogTest : public BackupTest
{
protected:
    // Runs the dialog with the target folder and mode, confirmed with "Sichern".
    bool backup(const QString& target, int mode)
    {
        Tam_Backup_2* dialog = am_Backup_2();
        // Execute blocks until the dialog closes, so the input has to come from a timer running in
        // the dialog's own event loop.
        QTimer driver;
        driver.setInterval(5);
        QObject::connect(&driver, &QTimer::timeout, [&] {
            if (!dialog->IsShownModal() || !child<QPushButton>(dialog, "bb_OK")->isEnabled())
                return;
            // Stopped before the click, because the backup may process events and a further tick
            // would then fill in and confirm the dialog again.
            driver.stop();
            auto* ziel = dialog->findChild<QLineEdit*>(QStringLiteral("ed_Ziel"));
            // Read before the next line overwrites the field.
            shownTarget = ziel->text();
            ziel->setText(target);
            // The mode is a position in the list of radio buttons, so their order in the dialog
            // must stay in step with the numbers used by the tests.
            dialog->findChildren<QRadioButton*>().at(mode)->setChecked(true);
            child<QPushButton>(dialog, "bb_OK")->click();
        });
        driver.start();
        return dialog->Execute();
    }
    // Drops only the last suffix: "kasse.fdb" gives "kasse", and "a.b.fdb" gives "a.b".
    QString base() const { return QFileInfo(databaseFile).completeBaseName(); }

    // What the dialog offered as target before the test typed its own.
    QString shownTarget;
};

} // namespace

TEST_F(BackupDialogTest, EachModeWritesItsFilesAndOnlySuccessRecordsTheBackup)
{
    // One mode with the name its files must match, where %1 stands for the database's base name,
    // and the number of files it writes.
    struct Case
    {
        int mode;
        QString pattern;
        int files;
    };
    // For a database "kasse", mode 0 gives kasse.gbk, and mode 1 a name such as
    // kasse_20240305_101500.gbk. Mode 2 allows the plain name or one of three suffixes, which
    // makes four files.
    const QList<Case> cases{
        {0, QStringLiteral("^%1\\.gbk$"), 1},
        {1, QStringLiteral("^%1_\\d{8}_\\d{6}\\.gbk$"), 1},
        {2, QStringLiteral("^%1(_\\d{4}|_kw_\\d\\d|_wt_[0-6])?\\.gbk$"), 4},
    };
    for (const Case& c : cases) {
        // Each mode gets a folder of its own, so the count covers that run alone. filesIn() lists
        // hidden files too, so a leftover of that kind would also be counted.
        const QString target = dir.path() + QStringLiteral("ziel%1/").arg(c.mode);
        QDir().mkpath(target);
        EXPECT_TRUE(backup(target, c.mode)) << c.mode;
        const QStringList files = filesIn(target);
        EXPECT_EQ(files.size(), c.files) << c.mode << files.join(u' ').toStdString();
        const QRegularExpression name(c.pattern.arg(base()));
        for (const QString& file : files)
            EXPECT_TRUE(name.match(file).hasMatch()) << file.toStdString();
        // The last file written is the one recorded; with four files the plain name.
        const QString recorded = setting(QStringLiteral("DATENSICHERUNG_ZIEL"));
        EXPECT_TRUE(QFileInfo::exists(recorded)) << recorded.toStdString();
        // Mode 1 is left out because its name holds the time of the run, which the test cannot
        // know beforehand.
        if (c.mode != 1) {
            EXPECT_EQ(recorded, target + base() + QStringLiteral(".gbk"));
        }
        EXPECT_EQ(setting(QStringLiteral("DATENSICHERUNG_MODUS")), QString::number(c.mode));
        // "<leer>" is what setting() returns for a setting that is not there.
        EXPECT_NE(setting(QStringLiteral("DATENSICHERUNG_AM")), QStringLiteral("<leer>"));
        EXPECT_EQ(recordedMessages().last().text(),
                  QStringLiteral("Die Datenbank wurde gesichert nach:\r") + recorded);
    }
    EXPECT_TRUE(protocolCaptions.isEmpty());
}

TEST_F(BackupDialogTest, TheDatabasesFolderIsOfferedAndATypedFolderIsTakenWhole)
{
    // A folder chooser sits at the target.
    EXPECT_NE(qobject_cast<TDirectoryEdit*>(child<QLineEdit>(am_Backup_2(), "ed_Ziel")), nullptr);
    const QString folder = dir.path() + QStringLiteral("sicherung/");
    QDir().mkpath(folder);
    bool first = true;
    // The same folder is typed first without and then with its closing slash, and both must lead
    // to the same file.
    for (const QString& typed : {folder.chopped(1), folder}) {
        // Without this the second run could pass on the file left by the first.
        QFile::remove(folder + base() + QStringLiteral(".gbk"));
        EXPECT_TRUE(backup(typed, 0));
        EXPECT_TRUE(QFileInfo::exists(folder + base() + QStringLiteral(".gbk")))
            << typed.toStdString();
        // A fresh installation offers the database's own folder.
        if (std::exchange(first, false)) {
            EXPECT_EQ(shownTarget, QFileInfo(databaseFile).absolutePath() + u'/');
        }
    }
    // Had the slash not been supplied, folder and file name would have run together into a .gbk
    // file one level higher, and this search would find it.
    EXPECT_TRUE(filesIn(dir.path(), QStringLiteral("*.gbk")).isEmpty());
}

TEST_F(BackupDialogTest, AFailedBackupKeepsTheRecordAndShowsTheListing)
{
    // Puts a password into the connection settings after the database is already open, so the test
    // can look for it in everything the failed run reports.
    writeConnectionFile(
        {QStringLiteral("DATABASE=") + databaseFile, QStringLiteral("PASSWORD=Streng#Geheim7")});
    // A known earlier backup is recorded, so that "unchanged" can be told from "never written".
    dmPAR()->SetStr(QStringLiteral("DATENSICHERUNG_AM"), QStringLiteral("01.02.2024 10:00:00"));
    dmPAR()->SetStr(QStringLiteral("DATENSICHERUNG_ZIEL"), dir.file(QStringLiteral("alt.gbk")));
    // A folder below a regular file can never be made, not even by root.
    QFile blocker(dir.file(QStringLiteral("datei")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    QStringList listings;
    const ListViewer previous =
        SetListViewer([&](const QStringList& lines, const QString& caption) {
            listings << caption << lines;
            return true;
        });
    // The viewer set above refers to a local list, so the previous one must come back on every way
    // out of the test.
    const auto restoreViewer = qScopeGuard([&] { SetListViewer(previous); });

    // The run fails but the dialog still closes with true.
    EXPECT_TRUE(backup(dir.file(QStringLiteral("datei/ziel/")), 0));
    EXPECT_EQ(setting(QStringLiteral("DATENSICHERUNG_AM")), QStringLiteral("01.02.2024 10:00:00"));
    EXPECT_EQ(setting(QStringLiteral("DATENSICHERUNG_ZIEL")), dir.file(QStringLiteral("alt.gbk")));
    for (const RecordedMessage& message : recordedMessages().messages()) {
        EXPECT_FALSE(message.text().startsWith(QStringLiteral("Die Datenbank wurde gesichert")));
        EXPECT_FALSE(message.text().contains(QStringLiteral("Streng#Geheim7")));
    }
    const QStringList texts = listings + d_FormSL()->Lines() + protocolCaptions;
    // Without this check the search for the password could pass simply because nothing was
    // reported.
    EXPECT_FALSE(texts.isEmpty());
    EXPECT_FALSE(texts.join(u'\n').contains(QStringLiteral("Streng#Geheim7")));
}

TEST_F(BackupDialogTest, ABlankTargetKeepsTheDialogOpen)
{
    Tam_Backup_2* dialog = am_Backup_2();
    bool stillOpen = false;
    // The second step runs on a later turn of the event loop, after the click on OK has been
    // handled. If the dialog is still modal then, the blank target was refused, and Cancel ends
    // the run with false.
    whenShown({[=] {
                   dialog->findChild<QLineEdit*>(QStringLiteral("ed_Ziel"))->setText(" ");
                   child<QPushButton>(dialog, "bb_OK")->click();
               },
               [&] {
                   stillOpen = dialog->IsShownModal();
                   child<QPushButton>(dialog, "bb_Cancel")->click();
               }});
    EXPECT_FALSE(dialog->Execute());
    EXPECT_TRUE(stillOpen);
    EXPECT_TRUE(recordedMessages().last().text().contains(
        QStringLiteral("Der Pfad zur Datensicherung darf nicht leer sein.")));
}

TEST_F(BackupDialogTest, TheZipCopyHoldsTheLastFileOnlyWithItsComment)
{
    // Only the target folder is created below. The folder for the copies does not exist yet, so
    // the run has to make it.
    const QString copies = dir.path() + QStringLiteral("kopien/");
    dmPAR()->SetBool(QStringLiteral("DATENSICHERUNG_KOPIE_ENABLED"), true);
    dmPAR()->SetStr(QStringLiteral("DATENSICHERUNG_KOPIE"), copies);
    const QString target = dir.path() + QStringLiteral("ziel/");
    QDir().mkpath(target);
    // Mode 2 writes four files, and the plain-named one comes last, so the archive must hold just
    // that one.
    EXPECT_TRUE(backup(target, 2));

    EXPECT_EQ(filesIn(copies), QStringList{base() + QStringLiteral(".zip")});
    int error = 0;
    zip_t* zip = zip_open(QFile::encodeName(copies + base() + QStringLiteral(".zip")).constData(),
                          ZIP_RDONLY, &error);
    ASSERT_NE(zip, nullptr);
    EXPECT_EQ(zip_get_num_entries(zip, 0), 1);
    // The name belongs to the open archive, so it is copied into a QString before zip_discard
    // frees it.
    EXPECT_EQ(QString::fromUtf8(zip_get_name(zip, 0, 0)), base() + QStringLiteral(".gbk"));
    int length = 0;
    EXPECT_TRUE(QString::fromUtf8(zip_get_archive_comment(zip, &length, 0))
                    .contains(QRegularExpression(QStringLiteral("\\d\\d\\.\\d\\d\\.\\d{4}"))));
    // Closes the archive without writing anything back.
    zip_discard(zip);
    EXPECT_TRUE(recordedMessages().last().text().contains(base() + QStringLiteral(".zip")));
}
