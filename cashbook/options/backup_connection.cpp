/*
 * Turns the text lines of a connection file into parameters for a Firebird service call, and those
 * parameters back into lines for a protocol. A caller loads the lines, may overwrite single values
 * in them and then builds the parameters from the same list, so changes have to come before
 * ServiceConnection.
 */
#include "cashbook/options/backup_connection.h"

#include "database/fib_database.h"
#include "database/ib_config_file.h"

namespace {

// Yields -1 when the path has neither separator; FolderOfPath adds 1 and so gets a length of 0, an
// empty folder.
qsizetype lastSeparator(const QString& path)
{
    return std::max(path.lastIndexOf(u'/'), path.lastIndexOf(u'\\'));
}

} // namespace

QStringList LoadConnectionLines(const QString& fileName)
{
    QStringList lines = ReadIBConfLines(fileName);
    for (QString& line : lines)
        line = line.trimmed();
    return lines;
}

void SetConnectionValue(QStringList& lines, const QString& key, const QString& value)
{
    for (QString& line : lines) {
        const qsizetype eq = line.indexOf(u'=');
        // A line without "=" can't match, and spaces around the key don't count: "Server = a" is
        // found by "SERVER".
        if (eq >= 0 &&
            QStringView(line).left(eq).trimmed().compare(key, Qt::CaseInsensitive) == 0) {
            line = line.left(eq + 1) + value;
            return;
        }
    }
    lines.append(key + u'=' + value);
}

fb::ConnectionParams ServiceConnection(const QStringList& lines, const QString& database)
{
    fb::ConnectionParams params =
        SetupServiceFromIBConf(lines, TConfigFileOptions(TConfigFileOption::cfoUseUser) |
                                          TConfigFileOption::cfoUsePassword);
    params.database = database;
    return params;
}

QStringList ServiceParameterLines(const fb::ConnectionParams& service)
{
    QStringList lines;
    if (!service.server.isEmpty())
        lines << QStringLiteral("SERVER=") + service.server;
    lines << QStringLiteral("USER_NAME=") + service.user;
    return lines;
}

QString FolderOfPath(const QString& path)
{
    return path.left(lastSeparator(path) + 1);
}
