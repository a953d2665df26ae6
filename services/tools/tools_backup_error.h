#pragma once

#include <QString>
#include <QStringList>
#include <exception>

// What a failed backup or restore ran with, as the error listing shows it.
struct BackupRestoreService
{
    enum class Kind
    {
        Backup,
        Restore,
        Other,
    };
    Kind kind = Kind::Other;
    // The service's parameters as "name=value" lines.
    QStringList parameters;
    QStringList databaseFiles; // the database (backup) or every file of the restore
    QStringList backupFiles;
    QString serverName; // restore only
    int protocol = 0;   // restore only
    QString libraryName;
    // The password the service used; never shown.
    QString password;
};

// The lines of the error listing. Parameter lines that name a password are left out and the
// password's value is masked wherever it appears. A service of another kind is an internal
// error.
QStringList BackupRestoreErrorLines(const BackupRestoreService& service,
                                    const QString& errorMessage);
// Shows the listing in the list viewer with "Fehler beim Backup" or "Fehler beim Restore" as
// caption.
void ShowBackupRestoreError(const BackupRestoreService& service, const std::exception& error);
