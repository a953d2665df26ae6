#pragma once

#include "base/fb/database.h"
#include "tests/support/temp_dir.h"

#include <QProcess>
#include <QString>

namespace vt::test {

// Debian's Firebird server (package firebird3.0-server) run as a child process on 127.0.0.1:
// its own port, configuration, lock, temporary and security folders in a temporary folder, and
// a SYSDBA password of its own. The installed service is never touched. Stopped with the object.
class FirebirdServer
{
public:
    FirebirdServer() = default;
    ~FirebirdServer();
    FirebirdServer(const FirebirdServer&) = delete;
    FirebirdServer& operator=(const FirebirdServer&) = delete;

    // Creates the security database with the password and starts the server; false with
    // error() telling why.
    bool start();
    void stop();
    // Stops the server and starts it again on the same port with the same users and files.
    bool restart();
    const QString& error() const { return error_; }

    int port() const { return port_; }
    const QString& password() const { return password_; }
    // A folder for database files that the server opens.
    QString dataFolder() const { return dir_.path() + QStringLiteral("data/"); }
    // "127.0.0.1/port".
    QString serverName() const;
    fb::ConnectionParams params(const QString& databaseFile) const;

private:
    bool fail(const QString& why);
    QProcessEnvironment environment() const;
    bool createSecurityDatabase();
    // Runs the server binary on the configuration written and waits until it listens.
    bool launch();
    bool waitUntilListening(int timeoutMs);

    TempDir dir_;
    QProcess process_;
    int port_ = 0;
    QString password_;
    QString error_;
};

} // namespace vt::test
