#pragma once

#include "base/fb/database.h"

#include <QString>
#include <QStringList>

// What the backup and the restore dialog share about the connection they hand to the Firebird
// services: the lines of the connection file, the service's parameters from them, and the file
// names both derive from the database.

// The lines of the connection file, each trimmed; empty when it cannot be read.
QStringList LoadConnectionLines(const QString& fileName);
// Replaces the value of the first line named key (any case), or appends "key=value".
void SetConnectionValue(QStringList& lines, const QString& key, const QString& value);
// The services' server, user and password from the lines, with the given database.
fb::ConnectionParams ServiceConnection(const QStringList& lines, const QString& database);
// The service's parameters as "name=value" lines for a protocol, without the password.
QStringList ServiceParameterLines(const fb::ConnectionParams& service);

// The part of a path up to and including its last "/" or "\"; empty when it holds neither.
QString FolderOfPath(const QString& path);
