/*
 * Builds the German failure texts, with carriage returns setting the name on its own line.
 */
#include "base/file_check.h"

QString QuyDirNotFoundText(const QString& name)
{
    return QStringLiteral("Das Verzeichnis\r") + name + QStringLiteral("\rwurde nicht gefunden.");
}

QString QuyFileMissingText(const QString& name)
{
    return QStringLiteral("Datei\r") + name + QStringLiteral("\rnicht vorhanden.");
}
