/*
 * Builds the listing for a failed backup or restore and shows it. The heading comes first, then
 * the parameters, files, library and error message; password parameters are dropped while
 * collecting, and the password's value is masked at the end over the finished lines.
 */
#include "services/tools/tools_backup_error.h"

#include "base/internal_error.h"
#include "services/list_viewer.h"

#include <QRegularExpression>

namespace {

// Kind::Other leaves the switch and raises. No return follows, so the raising call must not come
// back.
QString heading(const BackupRestoreService& service)
{
    switch (service.kind) {
    case BackupRestoreService::Kind::Backup:
        return QStringLiteral("Fehler beim Backup");
    case BackupRestoreService::Kind::Restore:
        return QStringLiteral("Fehler beim Restore");
    case BackupRestoreService::Kind::Other:
        break;
    }
    QuyRaiseInternalError(QStringLiteral("vq_Tools"),
                          QStringLiteral("TpFIBBackupRestoreService unbekannt"));
}

// Tests just the part before the first "=", so "role=passau" stays in the listing while
// "password=x" goes. A line without "=" is tested whole.
bool namesPassword(const QString& line)
{
    static const QRegularExpression password(QStringLiteral("pass|pwd|kennwort"),
                                             QRegularExpression::CaseInsensitiveOption);
    return line.section(QLatin1Char('='), 0, 0).contains(password);
}

// An empty password must be skipped: replacing an empty text would put the stars between all
// characters.
QString masked(QString line, const QString& password)
{
    if (!password.isEmpty())
        line.replace(password, QStringLiteral("*****"));
    return line;
}

} // namespace

QStringList BackupRestoreErrorLines(const BackupRestoreService& service,
                                    const QString& errorMessage)
{
    const bool restore = service.kind == BackupRestoreService::Kind::Restore;
    QStringList lines{heading(service) + QStringLiteral(" mit folgenden Parametern:")};
    for (const QString& parameter : service.parameters)
        if (!namesPassword(parameter))
            lines << parameter;
    lines << QStringLiteral("Datenbank") << service.databaseFiles;
    lines << QStringLiteral("Sicherungsdatei") << service.backupFiles;
    if (restore) {
        lines << QStringLiteral("Restore Servername: ") + service.serverName;
        lines << QStringLiteral("Restore Protocol: ") + QString::number(service.protocol);
    }
    lines << QStringLiteral("Library : ") + service.libraryName;
    lines << QString();
    lines << QStringLiteral("Fehlermeldung : ") + errorMessage;
    // Runs last so that it also covers the error message, paths and server name. The match is
    // case-sensitive.
    for (QString& line : lines)
        line = masked(line, service.password);
    return lines;
}

// For Kind::Other the first call already raises, so no list opens.
void ShowBackupRestoreError(const BackupRestoreService& service, const std::exception& error)
{
    const QStringList lines = BackupRestoreErrorLines(service, QString::fromUtf8(error.what()));
    ShowListLines(lines, heading(service));
}
