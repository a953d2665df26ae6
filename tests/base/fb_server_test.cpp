/*
 * Runs a private Firebird server process and drives the fb classes against it over TCP. SetUp
 * links the installation's files into a temporary folder, writes the configuration, has isql
 * create the security database with the SYSDBA login and waits until the port answers; TearDown
 * ends the process. The test body takes its connection data from params(), so that address,
 * password and folder match what SetUp wrote.
 */
#include "base/fb/error.h"
#include "base/fb/query.h"
#include "base/fb/services.h"
#include "tests/support/temp_dir.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <gtest/gtest.h>

namespace {

const QString ServerProgram = QStringLiteral("/usr/sbin/firebird");
const QString FirebirdRoot = QStringLiteral("/usr/lib/x86_64-linux-gnu/firebird/3.0/");
const QString Password = QStringLiteral("pruef123");

// Debian's Firebird server on 127.0.0.1 with a configuration, security database and lock
// folder of its own in a temporary folder, so that it touches nothing of the installation.
class FbServerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // TearDown runs after a skip too, with no process started; that is why it checks the state
        // first.
        if (!QFile::exists(ServerProgram))
            GTEST_SKIP() << "no Firebird server installed";
        for (const char* entry : {"plugins", "intl", "firebird.msg", "plugins.conf"})
            QFile::link(FirebirdRoot + entry, root.file(entry));
        port = freePort();
        writeFile("firebird.conf",
                  QStringLiteral("RemoteServicePort = %1\nRemoteBindAddress = 127.0.0.1\n"
                                 "SecurityDatabase = %2\n")
                      .arg(port)
                      .arg(root.file("security.fdb")));
        writeFile("databases.conf", {});
        writeFile("security.sql", QStringLiteral("CREATE DATABASE '%1';\nCREATE USER SYSDBA "
                                                 "PASSWORD '%2' USING PLUGIN Srp;\nCOMMIT;\n")
                                      .arg(root.file("security.fdb"), Password));
        // The path names no host, so isql creates the file without a server, and the login exists
        // before the server starts. The environment has to be set before start() to reach the
        // process.
        QProcess isql;
        isql.setProcessEnvironment(environment());
        isql.start(QStringLiteral("isql-fb"), {"-q", "-i", root.file("security.sql")});
        ASSERT_TRUE(isql.waitForFinished(30000));
        ASSERT_EQ(isql.exitCode(), 0) << isql.readAllStandardError().toStdString();

        server.setProcessEnvironment(environment());
        server.start(ServerProgram, {});
        ASSERT_TRUE(server.waitForStarted());
        // A started process need not be listening yet; without this wait the first connection
        // could be refused.
        ASSERT_TRUE(waitForPort()) << "server did not listen on port " << port;
    }

    void TearDown() override
    {
        if (server.state() != QProcess::NotRunning) {
            server.terminate();
            if (!server.waitForFinished(5000)) {
                server.kill();
                server.waitForFinished();
            }
        }
    }

    fb::ConnectionParams params(const QString& file)
    {
        fb::ConnectionParams p;
        p.server = QStringLiteral("127.0.0.1/%1").arg(port);
        p.database = root.file(file);
        p.password = Password;
        return p;
    }

    // Declared before server and so destroyed after it: the folder outlives the process working in
    // it.
    vt::test::TempDir root;
    QProcess server;
    int port = 0;

private:
    QProcessEnvironment environment() const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("FIREBIRD", root.path());
        env.insert("FIREBIRD_LOCK", root.path());
        return env;
    }

    void writeFile(const QString& name, const QString& text)
    {
        QFile file(root.file(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text.toUtf8());
    }

    // Port 0 lets the system pick an unused port; the probe closes on return so that the server
    // can bind it.
    static int freePort()
    {
        QTcpServer probe;
        probe.listen(QHostAddress::LocalHost, 0);
        return probe.serverPort();
    }

    // Tries for about 20 seconds. A refused connection fails at once, so the pause keeps the loop
    // from spinning.
    bool waitForPort()
    {
        QElapsedTimer timer;
        timer.start();
        while (timer.elapsed() < 20000) {
            QTcpSocket socket;
            socket.connectToHost(QHostAddress::LocalHost, quint16(port));
            if (socket.waitForConnected(200))
                return true;
            QThread::msleep(100);
        }
        return false;
    }
};

TEST_F(FbServerTest, ConnectsCreatesAndBacksUpThroughTheServer)
{
    fb::Database db;
    db.create(params("server.fdb"));
    db.executeImmediate("CREATE TABLE T (ID INTEGER NOT NULL PRIMARY KEY, NAME VARCHAR(20))");
    fb::Transaction tr(&db);
    fb::Query q(&tr);
    q.setSql("INSERT INTO T VALUES (1, :NAME)");
    q.param("NAME").setAsString(QStringLiteral("Öß€ł"));
    q.execute();
    // The monitoring row of this very connection names its protocol: TCPv4 proves that the rows
    // went through the server and not through an embedded engine.
    q.setSql("SELECT T.NAME, A.MON$REMOTE_PROTOCOL FROM T, MON$ATTACHMENTS A "
             "WHERE A.MON$ATTACHMENT_ID = CURRENT_CONNECTION");
    q.execute();
    EXPECT_EQ(q.field(0).asString(), QStringLiteral("Öß€ł"));
    EXPECT_EQ(q.field(1).asString().trimmed(), QStringLiteral("TCPv4"));
    // The backup below reads in a transaction of its own and sees the row only once it is
    // committed.
    tr.commit();

    // Asked before detach(), while db still counts as an attachment.
    const fb::ServerProperties properties = fb::services::serverProperties(params({}));
    EXPECT_TRUE(properties.serverVersion.contains("Firebird 3"));
    EXPECT_GE(properties.attachments, 1);
    db.detach();

    fb::services::backup(params("server.fdb"), root.file("server.gbk"));
    fb::services::restore(root.file("server.gbk"), params("zurueck.fdb"));
    db.attach(params("zurueck.fdb"));
    fb::Transaction check(&db);
    fb::Query count(&check);
    count.setSql("SELECT COUNT(*) FROM T");
    count.execute();
    EXPECT_EQ(count.field(0).asInteger(), 1);

    // Only the password differs from a login that worked, so the error must come from the server's
    // check of it.
    fb::ConnectionParams wrong = params("server.fdb");
    wrong.password = "falsch";
    fb::Database other;
    EXPECT_THROW(other.attach(wrong), fb::ServerError);
}

} // namespace
