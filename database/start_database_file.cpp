/*
 * Decides before the start whether the connection file is usable and whether a missing database
 * may be created. Refusals leave as exceptions, so ConfirmNewDatabaseFile returns false only for a
 * path that already exists.
 */
#include "database/start_database_file.h"

#include "base/errors.h"
#include "base/message_boxes.h"
#include "database/first_steps.h"
#include "database/ib_config_file.h"

#include <QDir>
#include <QFileInfo>

void CheckIBConfDatabaseLine(const QString& confFile, const QStringList& lines)
{
    bool found = false;
    for (const QString& line : lines) {
        const qsizetype eq = line.indexOf(u'=');
        // Blanks around the key and its case do not matter: " database = x" counts, a line without
        // "=" does not.
        if (eq >= 0 &&
            QStringView(line).left(eq).trimmed().compare(u"DATABASE", Qt::CaseInsensitive) == 0)
            found = true;
    }
    if (!found)
        throw QuyException(QStringLiteral("Die Verbindungsdatei %1 ist leer oder unvollständig:\r"
                                          "die Zeile DATABASE= fehlt.")
                               .arg(QDir::toNativeSeparators(confFile)));
    // The line exists at this point, so an empty value gets its own message.
    if (IBConfValue(lines, QStringLiteral("DATABASE")).trimmed().isEmpty())
        throw QuyException(QStringLiteral("In der Verbindungsdatei %1 nennt die Zeile DATABASE= "
                                          "keine Datenbank.")
                               .arg(QDir::toNativeSeparators(confFile)));
}

bool ConfirmNewDatabaseFile(const QString& databaseFile, const QString& defaultDatabase)
{
    const QFileInfo file(databaseFile);
    if (file.exists())
        return false;
    const QString folder = file.absolutePath();
    // Absolute paths are compared, so a relative spelling of the default file matches too. mkpath
    // also succeeds when the folder is already there.
    if (file.absoluteFilePath() == QFileInfo(defaultDatabase).absoluteFilePath()) {
        if (!QDir().mkpath(folder))
            throw QuyException(QStringLiteral("Der Ordner %1 kann nicht angelegt werden.")
                                   .arg(QDir::toNativeSeparators(folder)));
        return true;
    }
    // Stands before the shortcut below, so a run without the question cannot create a database in
    // a missing folder either.
    if (!QFileInfo(folder).isDir())
        throw QuyException(QStringLiteral("Der Ordner %1 der Datenbank existiert nicht.")
                               .arg(QDir::toNativeSeparators(folder)));
    if (QuyOhneErsteSchritte() || QuyInstallsDataSet())
        return true;
    if (!QuyAskYesNo(QStringLiteral("Die Datenbank %1 existiert nicht. Soll sie neu angelegt "
                                    "werden?")
                         .arg(QDir::toNativeSeparators(databaseFile))))
        throw QuyAbort();
    return true;
}
