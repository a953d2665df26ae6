/*
 * Sets up and runs a private Firebird server for tests. The start picks a port and a password,
 * writes the configuration, lets isql create the security database and only then launches the
 * server, because both programs read that configuration through the same environment. Failures
 * after the first lookup of a binary or during launch go through one helper that keeps the reason
 * and stops the process. A restart repeats just the launch, so connection parameters handed out
 * earlier stay valid.
 */
#include "tests/support/firebird_server.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>

namespace vt::test {

namespace {

// Earlier candidates win; the result is empty when none exists, which callers test for.
QString firstExisting(const QStringList& candidates)
{
    for (const QString& candidate : candidates)
        if (QFileInfo::exists(candidate))
            return candidate;
    return QString();
}

QString serverBinary()
{
    return firstExisting({QStringLiteral("/usr/sbin/firebird"),
                          QStringLiteral("/usr/lib/x86_64-linux-gnu/firebird/3.0/bin/firebird")});
}

QString isqlBinary()
{
    return firstExisting({QStringLiteral("/usr/bin/isql-fb"),
                          QStringLiteral("/usr/lib/x86_64-linux-gnu/firebird/3.0/bin/isql")});
}

// The folder of firebird.msg, the server's message texts.
QString messageFolder()
{
    const QString file =
        firstExisting({QStringLiteral("/usr/lib/x86_64-linux-gnu/firebird/3.0/firebird.msg"),
                       QStringLiteral("/usr/share/firebird/3.0/firebird.msg")});
    return file.isEmpty() ? QString() : QFileInfo(file).path();
}

// A port nobody listens on at the moment.
int freePort()
{
    // Port 0 lets the system choose a free port. The probe stops listening when it goes out of
    // scope, which leaves the number for the server to bind.
    QTcpServer probe;
    if (!probe.listen(QHostAddress::LocalHost, 0))
        return 0;
    return probe.serverPort();
}

bool writeFile(const QString& path, const QByteArray& content)
{
    QFile file(path);
    // A short write counts as failure. Empty content succeeds, since 0 bytes written equals its
    // size, and leaves an empty file.
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
           file.write(content) == content.size();
}

} // namespace

FirebirdServer::~FirebirdServer()
{
    // The process has to end before the members go, because the temporary folder holds the files
    // it works on.
    stop();
}

QString FirebirdServer::serverName() const
{
    return QStringLiteral("127.0.0.1/%1").arg(port_);
}

fb::ConnectionParams FirebirdServer::params(const QString& databaseFile) const
{
    fb::ConnectionParams params;
    params.server = serverName();
    params.database = databaseFile;
    params.user = QStringLiteral("SYSDBA");
    params.password = password_;
    return params;
}

// Returns false so that a caller can report and leave in one statement. The reason is built before
// the call, so process output read into it is not lost by the stop.
bool FirebirdServer::fail(const QString& why)
{
    error_ = why;
    stop();
    return false;
}

QProcessEnvironment FirebirdServer::environment() const
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Makes the temporary folder the Firebird root, where firebird.conf and the security database
    // are found. Both isql and the server get this environment.
    env.insert(QStringLiteral("FIREBIRD"), dir_.path());
    env.insert(QStringLiteral("FIREBIRD_LOCK"), dir_.path() + QStringLiteral("lock"));
    env.insert(QStringLiteral("FIREBIRD_TMP"), dir_.path() + QStringLiteral("tmp"));
    env.insert(QStringLiteral("FIREBIRD_MSG"), messageFolder());
    // A login inherited from the caller's shell would otherwise serve as the default user and
    // password.
    env.remove(QStringLiteral("ISC_USER"));
    env.remove(QStringLiteral("ISC_PASSWORD"));
    return env;
}

// The security database is made by isql on the embedded engine under the server's own
// configuration, so the user lands in that file and nowhere else.
bool FirebirdServer::createSecurityDatabase()
{
    const QString isql = isqlBinary();
    if (isql.isEmpty())
        return fail(QStringLiteral("isql of Firebird 3 not found (package firebird3.0-utils)"));
    const QString file = dir_.path() + QStringLiteral("security3.fdb");
    // Both values are filled in by a single call, so a percent sign in the path is not taken for a
    // placeholder. The password has only digits and lower-case letters and needs no quoting.
    const QString script = QStringLiteral("CREATE DATABASE '%1' USER 'SYSDBA';\n"
                                          "CREATE USER SYSDBA PASSWORD '%2' USING PLUGIN Srp;\n"
                                          "COMMIT;\n"
                                          "QUIT;\n")
                               .arg(file, password_);
    QProcess isqlProcess;
    isqlProcess.setProcessEnvironment(environment());
    isqlProcess.setWorkingDirectory(dir_.path());
    isqlProcess.start(isql, {QStringLiteral("-q")});
    if (!isqlProcess.waitForStarted(10000))
        return fail(QStringLiteral("isql does not start: ") + isqlProcess.errorString());
    isqlProcess.write(script.toUtf8());
    // End of input; isql reads its statements from standard input.
    isqlProcess.closeWriteChannel();
    // A zero exit code alone is not enough: the file must exist as well. The kill below matters
    // for a timeout and does nothing to a process that has ended.
    if (!isqlProcess.waitForFinished(60000) || isqlProcess.exitCode() != 0 ||
        !QFileInfo::exists(file)) {
        isqlProcess.kill();
        return fail(QStringLiteral("security database not created: ") +
                    QString::fromLocal8Bit(isqlProcess.readAll()));
    }
    return true;
}

// Tries to connect until the port answers. An attempt takes up to 200 ms and a pause of 100 ms
// follows, so the wait can exceed the timeout by about one such round.
bool FirebirdServer::waitUntilListening(int timeoutMs)
{
    const QDeadlineTimer deadline(timeoutMs);
    while (!deadline.hasExpired()) {
        if (process_.state() != QProcess::Running)
            return false;
        QTcpSocket socket;
        socket.connectToHost(QHostAddress::LocalHost, quint16(port_));
        if (socket.waitForConnected(200))
            return true;
        QThread::msleep(100);
    }
    return false;
}

// The order matters: port and password go into the configuration and the script, and the
// configuration must be on disk before isql runs.
bool FirebirdServer::start()
{
    const QString server = serverBinary();
    if (server.isEmpty())
        return fail(QStringLiteral("Firebird server not found (package firebird3.0-server)"));
    if (messageFolder().isEmpty())
        return fail(QStringLiteral("firebird.msg not found"));
    // The environment and dataFolder() name these folders, so they must exist before either
    // program starts.
    for (const char* sub : {"lock", "tmp", "data"})
        QDir().mkpath(dir_.path() + QLatin1String(sub));
    port_ = freePort();
    if (port_ == 0)
        return fail(QStringLiteral("no free port on 127.0.0.1"));
    // A random 64-bit number in base 36 has at most 13 characters, all digits or lower-case
    // letters.
    password_ = QString::number(QRandomGenerator::global()->generate64(), 36);

    // SecurityDatabase must name the same file that createSecurityDatabase() makes, or the server
    // would not know the SYSDBA password.
    const QString conf = QStringLiteral("RemoteServicePort=%1\n"
                                        "RemoteBindAddress = 127.0.0.1\n"
                                        "SecurityDatabase = %2security3.fdb\n"
                                        "ServerMode = Super\n"
                                        "AuthServer = Srp\n"
                                        "UserManager = Srp\n")
                             .arg(port_)
                             .arg(dir_.path());
    if (!writeFile(dir_.file(QStringLiteral("firebird.conf")), conf.toUtf8()) ||
        !writeFile(dir_.file(QStringLiteral("databases.conf")), QByteArray()) ||
        !writeFile(dir_.file(QStringLiteral("plugins.conf")), QByteArray()))
        return fail(QStringLiteral("configuration not written"));
    // The reason for a failure is already in error_ here.
    if (!createSecurityDatabase())
        return false;
    return launch();
}

// Needs an earlier successful start(), whose port, password and files it uses again.
bool FirebirdServer::restart()
{
    stop();
    return launch();
}

bool FirebirdServer::launch()
{
    const QString server = serverBinary();
    process_.setProcessEnvironment(environment());
    process_.setWorkingDirectory(dir_.path());
    // Error output joins standard output, so the failure message below contains both.
    process_.setProcessChannelMode(QProcess::MergedChannels);
    process_.start(server, {});
    if (!process_.waitForStarted(10000))
        return fail(QStringLiteral("server does not start: ") + process_.errorString());
    // A started process does not accept connections at once, so success is reported only after a
    // connection worked.
    if (!waitUntilListening(20000))
        return fail(QStringLiteral("server does not listen on port %1: %2")
                        .arg(port_)
                        .arg(QString::fromLocal8Bit(process_.readAll())));
    return true;
}

// Does nothing when no process runs, so repeated calls are harmless. A polite termination gets 15
// seconds to let the server close its databases; after that it is killed.
void FirebirdServer::stop()
{
    if (process_.state() == QProcess::NotRunning)
        return;
    process_.terminate();
    if (!process_.waitForFinished(15000)) {
        process_.kill();
        process_.waitForFinished(5000);
    }
}

} // namespace vt::test
