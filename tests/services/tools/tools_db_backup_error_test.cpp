/*
 * Builds the error listing for a failed backup or restore and checks its text, its way to the list
 * viewer and the case of an unset service. The viewer is a global function, so the test puts its
 * own in place and then restores the former one.
 */
#include "services/list_viewer.h"
#include "services/tools/tools_backup_error.h"
#include "tests/support/recording_message_sink.h"

#include <gtest/gtest.h>
#include <stdexcept>

namespace {

// The password stands in two parameter lines and in its own field, so that the tests can tell
// whether a copy of it reaches the listing.
BackupRestoreService restoreService()
{
    BackupRestoreService s;
    s.kind = BackupRestoreService::Kind::Restore;
    s.parameters = {"user_name=SYSDBA", "password=Geheim99", "isc_spb_pwd=Geheim99", "verbose=1"};
    s.databaseFiles = {"/daten/kita.fdb"};
    s.backupFiles = {"/daten/kita.gbk"};
    s.serverName = "server1";
    s.protocol = 1;
    s.libraryName = "libfbclient.so.2";
    s.password = "Geheim99";
    return s;
}

TEST(BackupRestoreError, RestoreListingNeverShowsThePassword)
{
    const QStringList lines = BackupRestoreErrorLines(restoreService(), "login Geheim99 abgelehnt");
    // Both parameter lines with the password are left out completely, while in the error message
    // just the word itself is replaced by asterisks.
    const QStringList expected{"Fehler beim Restore mit folgenden Parametern:",
                               "user_name=SYSDBA",
                               "verbose=1",
                               "Datenbank",
                               "/daten/kita.fdb",
                               "Sicherungsdatei",
                               "/daten/kita.gbk",
                               "Restore Servername: server1",
                               "Restore Protocol: 1",
                               "Library : libfbclient.so.2",
                               "",
                               "Fehlermeldung : login ***** abgelehnt"};
    EXPECT_EQ(lines, expected);
}

TEST(BackupRestoreError, BackupGoesToTheListViewerUnderItsHeading)
{
    BackupRestoreService s = restoreService();
    s.kind = BackupRestoreService::Kind::Backup;
    QStringList shown;
    QString caption;
    // The function writes into local variables by reference, so it must not stay installed after
    // the test ends.
    const ListViewer previous = SetListViewer([&](const QStringList& lines, const QString& c) {
        shown = lines;
        caption = c;
        return true;
    });
    ShowBackupRestoreError(s, std::runtime_error("kaputt"));
    SetListViewer(previous);

    EXPECT_EQ(caption, "Fehler beim Backup");
    EXPECT_EQ(shown.first(), "Fehler beim Backup mit folgenden Parametern:");
    // The service was made from the restore example, so this shows that the kind alone decides
    // about the wording.
    EXPECT_FALSE(shown.join("\n").contains("Restore"));
    EXPECT_EQ(shown.last(), "Fehlermeldung : kaputt");
}

TEST(BackupRestoreError, UnknownServiceIsAnInternalError)
{
    // No kind is set here, and the default is neither backup nor restore.
    BackupRestoreService s;
    EXPECT_THROW(BackupRestoreErrorLines(s, "x"), std::exception);
    // The failure is also reported as a message, in addition to the exception.
    EXPECT_TRUE(
        vt::test::recordedMessages().last().text().contains("TpFIBBackupRestoreService unbekannt"));
}

} // namespace
