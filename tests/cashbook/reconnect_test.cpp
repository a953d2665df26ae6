/*
 * Restarts a real Firebird server under the running program and checks that the loss leads to one
 * message and a working connection. The fixture starts the server before handing out the
 * connection lines, and routes the connection-lost handler to ReconnectAfterLoss. A test provokes
 * the error with an ordinary query, queues the answer to the box beforehand and then lets the
 * event loop run until the database is connected again.
 */
#include "base/db/db_connection_lost.h"
#include "base/db/db_error_report.h"
#include "cashbook/main/reconnect.h"
#include "framework/forms/mdi_main.h"
#include "tests/cashbook/options/backup_fixture.h"
#include "tests/support/firebird_server.h"
#include "tests/support/schema_template.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <gtest/gtest.h>

using namespace vt::test;

namespace {

// The program on a Firebird server that is restarted under it.
class ReconnectTest : public BackupTest
{
protected:
    QStringList connectionLines() override
    {
        // Server first: its data folder, name and password are read below, and the schema copy has
        // to lie in that folder. EXPECT is used because ASSERT cannot return from a function with
        // a result.
        EXPECT_TRUE(server.start()) << qPrintable(server.error());
        databaseFile = server.dataFolder() + QStringLiteral("kasse.fdb");
        EXPECT_TRUE(CopySchemaTemplate(databaseFile));
        return {QStringLiteral("SERVER=") + server.serverName(),
                QStringLiteral("DATABASE=") + databaseFile, QStringLiteral("USER_NAME=SYSDBA"),
                QStringLiteral("PASSWORD=") + server.password()};
    }
    void SetUp() override
    {
        BackupTest::SetUp();
        main.EnsureCreated();
        QuySetConnectionLostHandler([this] { ReconnectAfterLoss(main, datenbank); });
    }
    void TearDown() override
    {
        // The handler uses main and datenbank, so it goes before the base class takes its part
        // down.
        QuySetConnectionLostHandler({});
        BackupTest::TearDown();
    }
    // What the windows do with an error: show it.
    void failAndShow()
    {
        try {
            value(QStringLiteral("SELECT COUNT(*) FROM VQ_PAR"));
        } catch (const std::exception& error) {
            QuyShowDbError(error, QString());
        }
    }
    bool waitFor(const std::function<bool()>& condition)
    {
        const QDeadlineTimer deadline(30000);
        while (!condition() && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        // Asked once more after the deadline, so a condition met by the last batch of events still
        // counts.
        return condition();
    }

    FirebirdServer server;
    Td_MDIMain main;
};

} // namespace

// Every statement fails after the restart, yet one box tells it, names the window whose input
// was lost and, confirmed, closes that window and works on a new connection.
TEST_F(ReconnectTest, AfterTheServerRestartedOneMessageLeadsBackToTheData)
{
    ASSERT_TRUE(server.restart()) << qPrintable(server.error());
    TZymForm dialog;
    dialog.setWindowTitle(QStringLiteral("Buchung bearbeiten"));
    dialog.EnsureCreated();
    // One answer for two failures: the second one must not bring up another box.
    recordedMessages().queueAnswer(ModalResult::Retry);
    whenShown({[&] {
        failAndShow();
        failAndShow();
    }});
    // The step does not close the dialog. ShowModal returns because the reconnect closes the
    // windows.
    dialog.ShowModal();
    ASSERT_TRUE(waitFor([&] { return datenbank.dbMandant.connected(); }));
    ASSERT_EQ(recordedMessages().count(), 1);
    const RecordedMessage& box = recordedMessages().last();
    EXPECT_EQ(box.text(), QStringLiteral("Die Verbindung zum Datenbankserver ist unterbrochen.\r"
                                         "Die Eingaben im Fenster \"Buchung bearbeiten\" konnten "
                                         "nicht gespeichert werden.\rBeim Wiederherstellen der "
                                         "Verbindung werden alle Fenster geschlossen; was dort "
                                         "nicht gespeichert ist, geht verloren."));
    EXPECT_EQ(box.request.buttonCaptions.value(MsgButton::Retry),
              QStringLiteral("Verbindung wiederherstellen"));
    EXPECT_FALSE(dialog.isVisible());
    // This system table holds one row in any Firebird database, so the result shows that queries
    // work again.
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM RDB$DATABASE")), QStringLiteral("1"));

    // A second loss is told again.
    ASSERT_TRUE(server.restart()) << qPrintable(server.error());
    recordedMessages().queueAnswer(ModalResult::Retry);
    failAndShow();
    // Waiting for a count of 2 shows that the reconnect also reset whatever kept the second
    // failure above silent.
    ASSERT_TRUE(waitFor([&] { return recordedMessages().count() == 2; }));
    ASSERT_TRUE(waitFor([&] { return datenbank.dbMandant.connected(); }));
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM RDB$DATABASE")), QStringLiteral("1"));
}
