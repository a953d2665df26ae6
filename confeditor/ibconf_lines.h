#pragma once

#include <QString>
#include <QStringList>

// The keys of a connection file that the editor owns, and the lines it saves. Everything else in
// the file (HINTERGRUNDFARBE, comments) is the main program's or the administrator's and stays.
namespace confeditor {

// The editor's keys by index.
enum IBConfKey
{
    kServer,
    kInstance,
    kDatabase,
    kUserName,
    kPassword,
    kFirebird,
    kIBConfKeyCount
};
QString IBConfKeyName(int index);
inline const QString kIsKey = QStringLiteral("isKey");
inline const QString kRememberedServer = QStringLiteral("_SERVER");

// Sets the value of the first line of that name (any case); an empty value removes the line and
// a new key is appended at the end.
void SetListValue(QStringList& lines, const QString& key, const QString& value);

// Writes the editor's lines, followed by the lines of the file there that the editor does not
// own, in their old order. Raises QuyException when the file cannot be written.
void SaveIBConf(const QString& fileName, const QStringList& editorLines);

} // namespace confeditor
