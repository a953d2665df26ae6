#include "base/fb/services.h"
#include "base/ini_file.h"
#include "database/fib_database.h"
#include "database/ib_config_file.h"
#include "database/installation_settings.h"
#include "tests/support/firebird_server.h"
#include "tests/support/recording_message_sink.h"
#include "tests/support/schema_template.h"
#include "tests/support/start_environment.h"

#include <QFile>

namespace vt::test {
namespace {

// Several workstations share one database through a Firebird server: the start runs through
// a connection file with SERVER=127.0.0.1, its port taken from the registered instance, and a
// scrambled password.
class ServerMode : public StartEnvironment
{
protected:
    void SetUp() override
    {
        StartEnvironment::SetUp();
        ASSERT_TRUE(server.start()) << qPrintable(server.error());
        // The instance's folder holds the server's firebird.conf with its RemoteServicePort.
        TZymIniFile(installation::SettingsFileName())
            .WriteString(QStringLiteral("Firebird-Instanzen"), QStringLiteral("vt"),
                         QFileInfo(server.dataFolder() + QStringLiteral("..")).canonicalFilePath());
        databaseFile = server.dataFolder() + QStringLiteral("kasse.fdb");
        ASSERT_TRUE(CopySchemaTemplate(databaseFile));
    }

    void writeServerConf(const QString& password)
    {
        writeConf(databaseFile, {QStringLiteral("SERVER=127.0.0.1"), QStringLiteral("INSTANCE=vt"),
                                 QStringLiteral("PASSWORD=") + ScramblePassword(password),
                                 QStringLiteral("isKey=ja"), QStringLiteral("FIREBIRD=JA")});
    }

    FirebirdServer server;
    QString databaseFile;
};

TEST_F(ServerMode, StartsThroughTheServer)
{
    writeServerConf(server.password());
    ASSERT_TRUE(start());
    EXPECT_EQ(recordedMessages().count(), 0);
    EXPECT_EQ(db().GetDBName(), server.serverName() + u':' + databaseFile);
    EXPECT_EQ(scalar(QStringLiteral("SELECT MON$REMOTE_PROTOCOL FROM MON$ATTACHMENTS WHERE "
                                    "MON$ATTACHMENT_ID=CURRENT_CONNECTION")),
              QStringLiteral("TCPv4"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT WERT FROM VQ_PAR WHERE NAME='PROJEKTBUILD'")),
              QStringLiteral("2536"));
    EXPECT_EQ(db().ServerVersion[0], 3);

    // A second workstation starts while the first keeps its connection.
    {
        TDatenbank second;
        EXPECT_TRUE(second.OpenDatabase(7));
        EXPECT_NE(second.NextId(QStringLiteral("VQ_ADR"), 0),
                  db().NextId(QStringLiteral("VQ_ADR"), 0));
    }

    // The services of backup and restore reach the same server.
    const fb::ConnectionParams service = SetupServiceFromIBConf(
        db().sl_IBConf, TConfigFileOption::cfoUseUser | TConfigFileOption::cfoUsePassword);
    EXPECT_EQ(service.server, server.serverName());
    EXPECT_FALSE(fb::services::serverProperties(service).serverVersion.isEmpty());
}

TEST_F(ServerMode, WrongPasswordEndsTheStart)
{
    writeServerConf(QStringLiteral("falsch"));
    EXPECT_FALSE(start());
    ASSERT_EQ(recordedMessages().count(), 1);
    EXPECT_TRUE(recordedMessages().last().text().startsWith(
        QStringLiteral("Eine Verbindung zur Datenbank konnte nicht hergestellt werden.\rDas "
                       "Programm wird beendet.\r")));
    EXPECT_FALSE(recordedMessages().last().text().contains(server.password()));
}

// A mistyped path on the server is told in German and creates nothing there.
TEST_F(ServerMode, AMissingDatabaseIsNamedInGermanAndNotCreated)
{
    QFile::remove(databaseFile);
    writeServerConf(server.password());
    EXPECT_FALSE(start());
    ASSERT_EQ(recordedMessages().count(), 1);
    const QString text = recordedMessages().last().text();
    EXPECT_TRUE(text.contains(QStringLiteral("Die Datenbank %1 existiert nicht auf dem "
                                             "Datenbankserver 127.0.0.1/%2.")
                                  .arg(databaseFile)
                                  .arg(server.port())))
        << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("I/O error"))) << text.toStdString();
    EXPECT_FALSE(QFileInfo::exists(databaseFile));
}

} // namespace
} // namespace vt::test
