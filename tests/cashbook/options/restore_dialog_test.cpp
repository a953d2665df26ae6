/*
 * Restores a database from backup files through the dialog, both with the embedded engine and
 * through a Firebird server, and checks the data, the neighbouring files and the connection
 * afterwards. SetUp adds a probe row, takes a backup and deletes the row again, so the row's
 * presence later tells whether the backup or the live data is in place. Tests list the database's
 * folder before and after restore() to catch leftovers, and expect the program to be connected
 * again whether the run succeeded or not. The server tests inherit all of this and replace only
 * the connection lines.
 */
#include "base/fb/services.h"
#include "base/zip_writer.h"
#include "cashbook/options/am_restore.h"
#include "cashbook/options/backup_connection.h"
#include "tests/cashbook/options/backup_fixture.h"
#include "tests/support/find_child.h"
#include "tests/support/firebird_server.h"
#include "tests/support/schema_template.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <gtest/gtest.h>
#include <zip.h>

using namespace vt::test;

namespace {

class RestoreDialogTest : public BackupTest
{
protected:
    // Each execute() commits, which the order relies on: the backup must see the inserted row, and
    // the live database must have lost it. From then on probe() gives "vorher" after a restore and
    // an empty text if the live data stayed.
    void SetUp() override
    {
        BackupTest::SetUp();
        execute(QStringLiteral("INSERT INTO VQ_PAR (ID, NAME, WERT) "
                               "VALUES (GEN_ID(VQ_PAR, 1), 'RESTORE_PROBE', 'vorher')"));
        gbk = dir.file(QStringLiteral("sicherung.gbk"));
        // Uses the connection lines in force, so the same code backs up the embedded database or
        // the server's.
        fb::services::backup(ServiceConnection(datenbank.sl_IBConf, databaseFile), gbk);
        execute(QStringLiteral("DELETE FROM VQ_PAR WHERE NAME = 'RESTORE_PROBE'"));
    }

    // Runs the dialog on the file, confirmed with "Rücksichern"; a failed run leaves the dialog
    // open, and it is then cancelled.
    bool restore(const QString& file)
    {
        Tam_Restore* dialog = am_Restore();
        // Once shown: the file and "Rücksichern"; once the run is over, a dialog still open is
        // cancelled.
        bool started = false;
        QTimer driver;
        driver.setInterval(5);
        QObject::connect(&driver, &QTimer::timeout, [&] {
            // An enabled Cancel button is taken as the sign that no run is in progress. The same
            // test serves both the start and the end of a run.
            if (!dialog->IsShownModal() || !child<QPushButton>(dialog, "bb_Cancel")->isEnabled())
                return;
            // Reached only if the dialog is still open after the run, which means failure. After a
            // success the dialog has closed itself and Execute has returned.
            if (started) {
                child<QPushButton>(dialog, "bb_Cancel")->click();
                return;
            }
            // Set before the click, since the run may process events and a tick during it must not
            // start a second one.
            started = true;
            child<QLineEdit>(dialog, "ed_Restore")->setText(file);
            child<QPushButton>(dialog, "bb_OK")->click();
        });
        driver.start();
        return dialog->Execute();
    }
    QString probe()
    {
        return value(QStringLiteral("SELECT WERT FROM VQ_PAR WHERE NAME = 'RESTORE_PROBE'"));
    }
    // Includes hidden files, so the lists compared before and after a run also show such
    // leftovers.
    QStringList besideDatabase() { return filesIn(QFileInfo(databaseFile).absolutePath()); }
    // With a second workstation attached, the restore is refused before it writes anything.
    void expectRefusedWhileAnotherIsAttached(const fb::ConnectionParams& params)
    {
        // Stays attached until the function returns, so the restore finds exactly the one foreign
        // connection named in the message.
        fb::Database other;
        other.attach(params);
        // Listed after attaching, so files that the attachment itself may create do not count as a
        // change.
        const QStringList before = besideDatabase();
        EXPECT_FALSE(restore(gbk));
        // Stops here if nothing was reported, because first() needs at least one message.
        ASSERT_GT(recordedMessages().count(), 0);
        EXPECT_TRUE(recordedMessages().messages().first().text().startsWith(
            QStringLiteral("Die Datenbank ist noch an einem anderen Arbeitsplatz geöffnet (1 "
                           "Verbindung).")))
            << recordedMessages().messages().first().text().toStdString();
        // An empty log shows that the run was turned away before its first step.
        EXPECT_TRUE(am_Restore()->Meldungen().isEmpty());
        EXPECT_EQ(besideDatabase(), before);
        EXPECT_TRUE(datenbank.dbMandant.connected());
        EXPECT_EQ(probe(), QString());
    }

    // The backup that contains the probe row, kept in the temporary folder and not beside the
    // database.
    QString gbk;
};

// A file that cannot be opened hashes like an empty one, so a file with content that has
// disappeared also shows up as a difference.
QByteArray hashOf(const QString& file)
{
    QFile f(file);
    f.open(QIODevice::ReadOnly);
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

} // namespace

TEST_F(RestoreDialogTest, ARestoreBringsTheRowsBackAndKeepsASafetyCopy)
{
    // One file more is expected afterwards: the safety copy, named for instance
    // kasse_vor_Restore_20240305_101500.fdb. A larger difference would mean that working files
    // were left behind.
    const QStringList before = besideDatabase();
    EXPECT_TRUE(restore(gbk));
    EXPECT_TRUE(datenbank.dbMandant.connected());
    EXPECT_EQ(probe(), QStringLiteral("vorher"));
    EXPECT_EQ(am_Restore()->Meldungen().value(0).trimmed(), QStringLiteral("Restore beginnt..."));
    EXPECT_EQ(recordedMessages().last().text(),
              QStringLiteral("Die Datenbank wurde rückgesichert.\rDas Programm wird beendet und "
                             "muss neu gestartet werden."));
    const QStringList after = besideDatabase();
    EXPECT_EQ(after.size(), before.size() + 1) << after.join(u' ').toStdString();
    const QString base = QFileInfo(databaseFile).completeBaseName();
    EXPECT_EQ(after
                  .filter(QRegularExpression(
                      QStringLiteral("^%1_vor_Restore_\\d{8}_\\d{6}\\.fdb$").arg(base)))
                  .size(),
              1);
}

TEST_F(RestoreDialogTest, AnotherWorkstationAttachedRefusesTheRestoreAtOnce)
{
    // Only the database is named and no server, so the second connection goes through the embedded
    // engine as well.
    fb::ConnectionParams params;
    params.database = databaseFile;
    expectRefusedWhileAnotherIsAttached(params);
}

// Tries two kinds of damage: a real backup cut off at half its length, which starts correctly and
// fails later, and a text file that is no backup from its first byte.
TEST_F(RestoreDialogTest, ABrokenBackupLeavesTheLiveDatabaseAlone)
{
    QFile whole(gbk);
    ASSERT_TRUE(whole.open(QIODevice::ReadOnly));
    const QByteArray bytes = whole.readAll();
    whole.close();
    const QString half = dir.file(QStringLiteral("halb.gbk"));
    const QString text = dir.file(QStringLiteral("text.gbk"));
    {
        // The block ends before the restore, so that both files are flushed and closed by then.
        QFile f(half);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes.left(bytes.size() / 2));
        QFile t(text);
        ASSERT_TRUE(t.open(QIODevice::WriteOnly));
        t.write("Das ist keine Datensicherung.\r\n");
    }
    // Taken once for both runs, so the second is also measured against the untouched folder.
    const QStringList before = besideDatabase();
    for (const QString& file : {half, text}) {
        // Each run must produce exactly one caption, so those of the run before have to go.
        protocolCaptions.clear();
        EXPECT_FALSE(restore(file)) << file.toStdString();
        EXPECT_TRUE(datenbank.dbMandant.connected());
        EXPECT_EQ(probe(), QString()) << file.toStdString();
        EXPECT_EQ(besideDatabase(), before) << file.toStdString();
        EXPECT_EQ(protocolCaptions,
                  QStringList{QStringLiteral("Die Datenbank wurde NICHT rückgesichert.")})
            << file.toStdString();
    }
}

TEST_F(RestoreDialogTest, AZipIsUnpackedPrivatelyAndOnlyItsFirstEntryRestored)
{
    const QString copies = dir.path() + QStringLiteral("kopien/");
    QDir().mkpath(copies);
    const QString archive = copies + QStringLiteral("sicherung.zip");
    // The entry is called sicherung.gbk like the file placed beside the archive below. Unpacking
    // into the archive's own folder would overwrite that file.
    ZipPackFile(archive, gbk, QStringLiteral("Kommentar"));
    // A different file of the entry's name beside the archive stays as it is.
    const QString beside = copies + QStringLiteral("sicherung.gbk");
    {
        QFile f(beside);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("fremd");
    }
    const QByteArray besideHash = hashOf(beside);

    EXPECT_TRUE(restore(archive));
    EXPECT_EQ(probe(), QStringLiteral("vorher"));
    EXPECT_EQ(hashOf(beside), besideHash);
    // Nothing may be added to the archive's folder, so the unpacking has to take place elsewhere.
    EXPECT_EQ(filesIn(copies),
              (QStringList{QStringLiteral("sicherung.gbk"), QStringLiteral("sicherung.zip")}));
}

TEST_F(RestoreDialogTest, AZipEntryLeavingItsFolderIsRefused)
{
    // Built directly with libzip to give the entry a name that climbs out of the folder it is
    // unpacked into.
    const QString archive = dir.file(QStringLiteral("boese.zip"));
    int error = 0;
    zip_t* zip =
        zip_open(QFile::encodeName(archive).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    ASSERT_NE(zip, nullptr);
    const QByteArray content = "x";
    // The source refers to the bytes without copying them, and 0 leaves them to the caller. They
    // must therefore live until zip_close, which is what writes the archive.
    zip_source_t* source =
        zip_source_buffer(zip, content.constData(), zip_uint64_t(content.size()), 0);
    zip_file_add(zip, "../x.gbk", source, 0);
    ASSERT_EQ(zip_close(zip), 0);

    const QStringList before = besideDatabase();
    EXPECT_FALSE(restore(archive));
    // Looks in two places the entry could reach by going up one level: the system's temporary
    // folder and the test's own.
    EXPECT_FALSE(QFileInfo::exists(QDir::tempPath() + QStringLiteral("/x.gbk")));
    EXPECT_FALSE(QFileInfo::exists(dir.file(QStringLiteral("x.gbk"))));
    EXPECT_EQ(besideDatabase(), before);
    EXPECT_TRUE(datenbank.dbMandant.connected());
    EXPECT_EQ(recordedMessages().last().type(), MsgType::Error);
}

namespace {

// The same dialog on a database that a Firebird server holds: the files are the server's, so
// the restore goes through its services only.
class ServerRestoreTest : public RestoreDialogTest
{
protected:
    // Called from the base SetUp, so the server runs before the program connects. It has to start
    // first, because folder, name and password are asked of it. EXPECT is used since ASSERT cannot
    // leave a function that returns a value.
    QStringList connectionLines() override
    {
        EXPECT_TRUE(server.start()) << qPrintable(server.error());
        databaseFile = server.dataFolder() + QStringLiteral("kasse.fdb");
        EXPECT_TRUE(CopySchemaTemplate(databaseFile));
        return {QStringLiteral("SERVER=") + server.serverName(),
                QStringLiteral("DATABASE=") + databaseFile, QStringLiteral("USER_NAME=SYSDBA"),
                QStringLiteral("PASSWORD=") + server.password()};
    }

    // Outlives TearDown, so the program has closed its connection before the server object is
    // destroyed.
    FirebirdServer server;
};

} // namespace

TEST_F(ServerRestoreTest, ARestoreThroughTheServerKeepsASafetyBackup)
{
    EXPECT_TRUE(restore(gbk));
    EXPECT_TRUE(datenbank.dbMandant.connected());
    EXPECT_EQ(probe(), QStringLiteral("vorher"));
    const QStringList files = filesIn(server.dataFolder());
    // The safety copy is a .gbk backup here and not an .fdb file, because it is made through the
    // server's services.
    const QStringList safety =
        files.filter(QRegularExpression(QStringLiteral("^kasse_vor_Restore_\\d{8}_\\d{6}\\.gbk$")));
    ASSERT_EQ(safety.size(), 1) << files.join(u' ').toStdString();
    // Written by a server on this host under our own user: private like the program's files.
    EXPECT_EQ(QFile::permissions(server.dataFolder() + safety.first()),
              QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser);
    EXPECT_TRUE(files.filter(QStringLiteral(".tmp")).isEmpty());
    // The password is part of the connection lines, so both logs are searched for it.
    for (const QString& line : am_Restore()->Meldungen() + d_FormSL()->Lines())
        EXPECT_FALSE(line.contains(server.password())) << line.toStdString();
}

TEST_F(ServerRestoreTest, AnotherWorkstationAttachedRefusesTheRestoreAtOnce)
{
    expectRefusedWhileAnotherIsAttached(server.params(databaseFile));
    // The safety backup would have been a .gbk file in this folder. Finding none shows that the
    // refusal came before it.
    EXPECT_TRUE(filesIn(server.dataFolder(), QStringLiteral("*.gbk")).isEmpty());
}
