/*
 * Finds and reads the files of template projects. The lookup tries the path as written before it
 * compares names without case, the letter-paper helper works purely on the text of a path, and the
 * reader turns a file into decoded lines.
 */
#include "printing/templates/template_files.h"

#include "base/text/codec_1252.h"
#include "base/text/string_search.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

QString QuyFindFileIgnoringCase(const QString& path)
{
    if (path.isEmpty())
        return {};
    const QFileInfo info(path);
    if (info.isFile())
        return path;
    const QDir folder = info.dir();
    if (!folder.exists())
        return {};
    // Reached when the exact name is no file, so an exact match wins over names that differ in
    // case.
    for (const QString& name : folder.entryList(QDir::Files | QDir::Hidden))
        if (name.compare(info.fileName(), Qt::CaseInsensitive) == 0)
            return folder.filePath(name);
    return {};
}

QString QuyLetterPaperFolder(const QString& folder)
{
    const QString letterPaper = QStringLiteral("Briefpapier/");
    if (folder.contains(letterPaper, Qt::CaseInsensitive))
        return folder;
    QString parent = folder;
    // Without its final slash, "a/b/" is cut before "b" and gives "a/Briefpapier/".
    if (parent.endsWith(QLatin1Char('/')))
        parent.chop(1);
    if (parent.isEmpty())
        return letterPaper;
    return QuyUpToLast(parent, QLatin1Char('/')) + letterPaper;
}

QStringList QuyReadTemplateLines(const QString& fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // CR LF must stand first, or each Windows line end would count as two breaks.
    static const QRegularExpression lineEnd(QStringLiteral("\r\n|\r|\n"));
    QStringList lines = fromWindows1252(file.readAll()).split(lineEnd);
    // A final line end leaves one empty entry after the split. Just that one goes; blank lines
    // before it stay.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}
