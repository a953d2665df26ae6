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

// Writes a backup of the database to a .gbk file on the server's file system.
void backup(const ConnectionParams& database, const QString& backupFile,
            const LineHandler& onLine = {});
// Creates the database from a backup; replace allows overwriting an existing file.
void restore(const QString& backupFile, const ConnectionParams& database, bool replace = false,
             const LineHandler& onLine = {});
ServerProperties serverProperties(const ConnectionParams& server);

} // namespace services

} // namespace fb
