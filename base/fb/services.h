#pragma once

#include "base/fb/database.h"

#include <QString>
#include <QStringList>
#include <functional>

namespace fb {

// What a server (or the embedded engine) tells about itself.
struct ServerProperties
{
    QString serverVersion;  // "LI-V3.0.11.33637 Firebird 3.0"
    QString implementation; // "Firebird/Linux/AMD/Intel/x64"
    int serviceVersion = 0;
    QString rootDirectory;
    QString lockDirectory;
    QString messageDirectory;
    QString securityDatabase;
    int attachments = 0;
    int databases = 0;
    QStringList databasePaths;
};

// The services manager of a server, or of the embedded engine when no server is named: backup,
// restore and the server's properties. The server, user and password come from the connection
// parameters; progress lines of backup and restore go to the optional callback.
namespace services {

using LineHandler = std::function<void(const QString& line)>;

// How a backup or restore reports. Without verbose output the service writes only what went
// wrong, so that every line it writes can count as an error; with it, one line per step.
struct ServiceOutput
{
    bool verbose = false;
    LineHandler onLine;
};

// Whether a restore may overwrite an existing database file.
enum class RestoreMode
{
    CreateOnly,
    Replace,
};

// Writes a backup of the database to a .gbk file on the server's file system. An error status
// of the service raises fb::ServerError, also after output lines.
void backup(const ConnectionParams& database, const QString& backupFile,
            const ServiceOutput& output = {});
// Creates the database from a backup.
void restore(const QString& backupFile, const ConnectionParams& database,
             RestoreMode mode = RestoreMode::CreateOnly, const ServiceOutput& output = {});
ServerProperties serverProperties(const ConnectionParams& server);

} // namespace services

} // namespace fb
