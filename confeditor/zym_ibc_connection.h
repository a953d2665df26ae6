#pragma once

#include "base/fb/database.h"
#include "database/ib_config_file.h"

#include <QString>
#include <functional>

namespace confeditor {

// The editor's database connection. Before every connect it takes client library, server,
// database, port, user and password from its connection file object: right after
// ConfigFile.LoadFromList from exactly those lines, otherwise from the file, read again each
// time. The connection itself always uses the client the program is linked against and talks
// UTF8, so ClientLibrary and CharSet are kept for the file's sake only.
class TZymIBCConnection : public fb::Database
{
public:
    using ChangeDatabaseNameEvent =
        std::function<void(TZymIBCConnection& sender, QString& databaseName)>;

    TZymIBConfigFile ConfigFile;
    // Called each time the file is applied; may change the database name.
    ChangeDatabaseNameEvent OnChangeDatabaseName;

    // After construction by the owner.
    void Loaded();
    // Applies the connection file and connects when not connected.
    void Connect();
    void Disconnect() { detach(); }
    void KonfigAnwenden();

    QString ClientLibrary() const { return clientLibrary_; }
    QString Server() const { return server_; }
    void SetServer(const QString& server) { server_ = server; }
    QString DatabaseName() const { return databaseName_; }
    void SetDatabaseName(const QString& name) { databaseName_ = name; }
    QString Port() const { return port_; }
    void SetPort(const QString& port) { port_ = port; }
    QString CharSet() const { return charSet_; }
    QString Username() const { return username_; }
    void SetUsername(const QString& name) { username_ = name; }
    void SetPassword(const QString& password) { password_ = password; }

    // What the next connect attaches with: the server as "host/port" when a port is set.
    fb::ConnectionParams ConnectionParams() const;

private:
    QString clientLibrary_;
    QString server_;
    QString databaseName_;
    QString port_ = QStringLiteral("3050");
    QString charSet_;
    QString username_;
    QString password_;
};

} // namespace confeditor
