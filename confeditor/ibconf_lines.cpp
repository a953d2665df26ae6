/*
 * Edits "KEY=value" lines in a string list and merges them into a connection file. SetListValue
 * builds up the editor's lines, and SaveIBConf puts them ahead of the foreign lines still in the
 * file. Both compare keys without regard to case and take the text before the first "=" as the
 * key.
 */
#include "confeditor/ibconf_lines.h"

#include "base/errors.h"
#include "database/ib_config_file.h"

#include <QDir>
#include <QFileInfo>

namespace confeditor {

namespace {

// The key is compared untrimmed, so "SERVER =x" is not found under "SERVER". The first match wins.
qsizetype indexOfKey(const QStringList& lines, const QString& key)
{
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const qsizetype eq = lines[i].indexOf(u'=');
        if (eq >= 0 && QStringView(lines[i]).left(eq).compare(key, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

bool ownedByEditor(const QString& line)
{
    const qsizetype eq = line.indexOf(u'=');
    // A line without "=", such as a plain comment, belongs to nobody here and is kept.
    if (eq < 0)
        return false;
    const QString key = line.left(eq);
    for (int i = 0; i < kIBConfKeyCount; ++i)
        if (key.compare(IBConfKeyName(i), Qt::CaseInsensitive) == 0)
            return true;
    return key.compare(kIsKey, Qt::CaseInsensitive) == 0 ||
           key.compare(kRememberedServer, Qt::CaseInsensitive) == 0;
}

} // namespace

QString IBConfKeyName(int index)
{
    // The order must follow enum IBConfKey, which supplies the index.
    static const QString names[kIBConfKeyCount] = {
        QStringLiteral("SERVER"),    QStringLiteral("INSTANCE"), QStringLiteral("DATABASE"),
        QStringLiteral("USER_NAME"), QStringLiteral("PASSWORD"), QStringLiteral("FIREBIRD")};
    return names[index];
}

void SetListValue(QStringList& lines, const QString& key, const QString& value)
{
    const qsizetype index = indexOfKey(lines, key);
    if (value.isEmpty()) {
        if (index >= 0)
            lines.removeAt(index);
    } else if (index >= 0) {
        // The line keeps its place but takes the caller's spelling of the key.
        lines[index] = key + u'=' + value;
    } else {
        lines.append(key + u'=' + value);
    }
}

void SaveIBConf(const QString& fileName, const QStringList& editorLines)
{
    // Old lines of the editor's own keys are not carried over, so a key missing from editorLines
    // disappears from the file.
    QStringList lines = editorLines;
    if (QFileInfo::exists(fileName))
        for (const QString& line : ReadIBConfLines(fileName))
            if (!ownedByEditor(line))
                lines.append(line);
    if (!WriteIBConfLines(fileName, lines))
        throw QuyException(QStringLiteral("Die Datei %1 kann nicht geschrieben werden.")
                               .arg(QDir::toNativeSeparators(fileName)));
}

} // namespace confeditor
