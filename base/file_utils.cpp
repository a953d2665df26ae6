/*
 * Finds free names, tests, copies and rewrites files, and reads or appends Windows-1252 text
 * lines. The name finders probe one candidate after the other with isTaken and create nothing, so
 * the caller has to create the file. Replacement writes a complete working file beside the
 * original and renames it over the original at the end, with the copy routine as fallback for the
 * backup. The checks answer through their result, while failed reads and writes during copying and
 * replacing throw through raiseFileError.
 */
#include "base/file_utils.h"

#include "base/errors.h"
#include "base/folder_utils.h"
#include "base/text/codec_1252.h"
#include "base/text/file_name_text.h"
#include "base/text/number_format.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStorageInfo>
#include <cstdio>
#include <unistd.h>

namespace {

// Follows links, so a link to a regular file counts, while a folder or a dangling link does not.
bool isFile(const QString& path)
{
    return QFileInfo(path).isFile();
}

// exists() follows a link and is false for a dangling one; the second test keeps such a name
// taken.
bool isTaken(const QString& path)
{
    const QFileInfo info(path);
    return info.exists() || info.isSymLink();
}

// Pads with zeros to at least the given width: 7 with 4 digits gives "0007", while 12345 keeps its
// five digits.
QString counted(int number, int digits)
{
    return QStringLiteral("%1").arg(number, digits, 10, QLatin1Char('0'));
}

// The path with its extension replaced (".TMP", ".BAK" beside the file).
QString withExtension(const QString& path, const QString& extension)
{
    // Just the last suffix is exchanged: "/a/b.tar.gz" with ".TMP" gives "/a/b.tar.TMP".
    const QFileInfo info(path);
    return QuyIncludeBackslash(info.path()) + info.completeBaseName() + extension;
}

// Non-overlapping occurrences, as a left-to-right replacement sees them.
int countOccurrences(const QByteArray& text, const QByteArray& part)
{
    // The part must not be empty, or the search would find the same place for ever; the caller
    // skips empty texts. "aa" in "aaa" counts once, because the next search starts behind the
    // first hit.
    int count = 0;
    for (qsizetype at = text.indexOf(part); at >= 0; at = text.indexOf(part, at + part.size()))
        ++count;
    return count;
}

// Leaves by exception every time, so callers need no return after it. The text carries %1 where
// the file name goes.
[[noreturn]] void raiseFileError(const QString& text, const QString& fileName)
{
    throw QuyException(text.arg(fileName));
}

} // namespace

QString QuyDotExt(const QString& extension)
{
    if (extension.isEmpty() || extension.startsWith(QLatin1Char('.')))
        return extension;
    return QLatin1Char('.') + extension;
}

// Tries 0000 to 9999 and throws when all are taken. The extension takes part in the test but is
// not in the returned name.
QString QuyNewTempFileName(const QString& folder, const QString& extension)
{
    const QString prefix = QuyIncludeBackslash(folder);
    const QString dotExt = QuyDotExt(extension);
    for (int number = 0; number <= 9999; ++number) {
        const QString name = QStringLiteral("@Quy") + counted(number, 4);
        if (!isTaken(prefix + name + dotExt))
            return name;
    }
    throw QuyException(
        QStringLiteral("Im Verzeichnis\r%1\rist kein temporärer Name mehr frei.").arg(folder));
}

QString QuyNewTempFile(const QString& extension)
{
    // This call also creates the folder if needed, and its result ends in a slash, so the name can
    // be joined directly.
    const QString folder = QuyProgramTempDir();
    return folder + QuyNewTempFileName(folder, extension) + extension;
}

QString QuyUniqueFileName(const QString& folder, const QString& baseName, const QString& extension)
{
    const QString prefix = QuyIncludeBackslash(folder);
    const QString dotExt = QuyDotExt(extension);
    if (!isTaken(prefix + baseName + dotExt))
        return baseName;
    // The numbering has no upper end: after "_9999" comes "_10000".
    for (int number = 1;; ++number) {
        const QString name = baseName + QLatin1Char('_') + counted(number, 4);
        if (!isTaken(prefix + name + dotExt))
            return name;
    }
}

QString QuyUniqueFileNameIfExists(const QString& path)
{
    if (!isTaken(path))
        return path;
    // The number goes before the last suffix: a taken "/a/x.tar.gz" becomes "/a/x.tar_0001.gz".
    // Without a suffix the extension stays empty, so no stray dot is added.
    const QFileInfo info(path);
    const QString extension =
        info.suffix().isEmpty() ? QString() : QLatin1Char('.') + info.suffix();
    return QuyIncludeBackslash(info.path()) +
           QuyUniqueFileName(info.path(), info.completeBaseName(), extension) + extension;
}

QString QuyLogFileName()
{
    return QuyProgramTempDir() +
           QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName() +
           QStringLiteral(".log");
}

FileCheck QuyCheckFileExists(const QString& fileName)
{
    if (fileName.isEmpty())
        return FileCheck::failed(QString());
    // A folder of that name fails too, with the same text as a missing file.
    return isFile(fileName) ? FileCheck::passed() : FileCheck::failed(QuyFileMissingText(fileName));
}

FileCheck QuyCheckWriteFile(const QString& fileName)
{
    // A bare file name gives "." here, the current folder.
    const QString folder = QFileInfo(fileName).path();
    // Tested before the file, so that a missing folder is not reported as missing write
    // permission.
    if (!QuyDirExists(folder))
        return FileCheck::failed(QuyDirNotFoundText(folder));
    // Has to be noted before the open below, which creates a missing file.
    const bool existed = isTaken(fileName);
    QFile file(fileName);
    // Append mode opens an existing file for writing without truncating it.
    const bool writable = file.open(QIODevice::WriteOnly | QIODevice::Append);
    file.close();
    // Removes the file that the test itself has just created.
    if (writable && !existed)
        file.remove();
    if (writable)
        return FileCheck::passed();
    return FileCheck::failed(
        QStringLiteral("Sie haben keine Schreibrechte für die Datei\r") + fileName +
        QStringLiteral("\rEventuell wird die Datei von einem anderen Programm benutzt."));
}

bool QuyCreateTextFile(const QString& fileName, bool create, const QString& firstLine)
{
    // With create false the result speaks for the folder alone; otherwise it says whether a
    // regular file is there at the end, new or old.
    const bool folderMade = QuyForceFileDir(fileName);
    if (!create)
        return folderMade;
    if (!isTaken(fileName)) {
        QFile file(fileName);
        // NewOnly refuses a file that appeared since the test above, so its content is kept. With
        // an empty first line the file is still created, without content.
        if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly) && !firstLine.isEmpty())
            file.write(toWindows1252(firstLine) + "\r\n");
    }
    return isFile(fileName);
}

bool QuyDeleteFileIfExists(const QString& fileName)
{
    if (isTaken(fileName))
        QFile::remove(fileName);
    // Asks for the name again instead of using the result of remove(), so a file that was missing
    // from the start counts as success.
    return !isTaken(fileName);
}

bool QuyCopyFileKeepDate(const QString& source, const QString& target)
{
    // Must come before the target is opened, because truncating it would empty a source of the
    // same name. Names that differ only in letter case or outer blanks count as the same.
    if (source.trimmed().compare(target.trimmed(), Qt::CaseInsensitive) == 0 || !isFile(source))
        return false;
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        raiseFileError(QStringLiteral("Die Datei %1 kann nicht gelesen werden."), source);
    QFile out(target);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate))
        raiseFileError(QStringLiteral("Die Datei %1 kann nicht geschrieben werden."), target);
    // Copies in blocks of 64 KiB, so a large file is not held in memory: 150000 bytes go as 65536,
    // 65536 and 18928.
    while (!in.atEnd()) {
        const QByteArray block = in.read(1 << 16);
        // An empty block alone can be the end of the file; the error state tells a failed read
        // from that.
        if (block.isEmpty() && in.error() != QFileDevice::NoError)
            raiseFileError(QStringLiteral("Die Datei %1 kann nicht gelesen werden."), source);
        if (out.write(block) != block.size())
            raiseFileError(QStringLiteral("Die Datei %1 kann nicht geschrieben werden."), target);
    }
    // Written out first, or the final flush would stamp the current time again.
    if (!out.flush())
        raiseFileError(QStringLiteral("Die Datei %1 kann nicht geschrieben werden."), target);
    out.setFileTime(in.fileTime(QFileDevice::FileModificationTime),
                    QFileDevice::FileModificationTime);
    return true;
}

QString QuyPrefixedFreeName(const QString& fileName, const QString& prefix)
{
    const QFileInfo info(fileName);
    const QString folder = QuyIncludeBackslash(info.path());
    const QString extension =
        info.suffix().isEmpty() ? QString() : QLatin1Char('.') + info.suffix();
    // With prefix "alt_", "brief.txt" becomes "alt_brief.txt", and "alt_brief(01).txt" if that is
    // taken.
    const QString name = prefix + info.completeBaseName();
    QString target = folder + name + extension;
    for (int number = 1; isTaken(target); ++number)
        target =
            folder + name + QLatin1Char('(') + counted(number, 2) + QLatin1Char(')') + extension;
    return target;
}

void QuyAppendLineToFile(const QString& fileName, const QString& line)
{
    QFile file(fileName);
    // Append mode creates a missing file, but not a missing folder.
    if (file.open(QIODevice::WriteOnly | QIODevice::Append))
        file.write(toWindows1252(line) + "\r\n");
}

void QuyLoadTrimmedLines(const QString& fileName, QStringList& lines)
{
    // Cleared before the tests, so a missing or unreadable file does not leave old lines behind.
    lines.clear();
    QFile file(fileName);
    if (!isFile(fileName) || !file.open(QIODevice::ReadOnly))
        return;
    const QString text = fromWindows1252(file.readAll());
    // split() gives at least one piece, so last() is valid even for an empty file. The line end
    // after the last line yields an empty final piece, which is not a line and is dropped.
    lines = text.split(QLatin1Char('\n'));
    if (lines.last().isEmpty())
        lines.removeLast();
    for (QString& line : lines) {
        // The carriage return goes first, or blanks in front of it would not be at the end and
        // would stay. Tabs are kept.
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        while (line.startsWith(QLatin1Char(' ')))
            line.remove(0, 1);
        while (line.endsWith(QLatin1Char(' ')))
            line.chop(1);
    }
}

int QuyReplaceInTextFileMulti(const QString& fileName, const QStringList& oldTexts,
                              const QStringList& newTexts, bool keepBackup)
{
    if (oldTexts.size() != newTexts.size())
        return -1;
    if (oldTexts.isEmpty())
        return 0;
    QList<std::pair<QByteArray, QByteArray>> pairs;
    // Converted once, so that the search runs on the file's own bytes and untouched text is
    // written back unchanged.
    for (qsizetype i = 0; i < oldTexts.size(); ++i)
        pairs.append({toWindows1252(oldTexts[i]), toWindows1252(newTexts[i])});

    // Opened before the working file, so an unreadable original leaves nothing behind.
    QFile in(fileName);
    if (!in.open(QIODevice::ReadOnly))
        raiseFileError(QStringLiteral("Die Datei %1 kann nicht gelesen werden."), fileName);
    const QString workName = withExtension(fileName, QStringLiteral(".TMP"));
    QFile work(workName);
    if (!work.open(QIODevice::WriteOnly | QIODevice::Truncate))
        raiseFileError(QStringLiteral("Die Datei %1 kann nicht geschrieben werden."), workName);
    // The working file takes the original's place later, so it needs the same permissions.
    work.setPermissions(in.permissions());
    // A failure leaves the file as it was and no working file behind.
    const auto fail = [&](const QString& text, const QString& name) {
        work.remove();
        raiseFileError(text, name);
    };

    int found = 0;
    bool changed = false;
    while (!in.atEnd()) {
        QByteArray line = in.readLine();
        // Each line keeps its own line end.
        QByteArray end;
        // Prepending keeps the order: "\r\n" is taken off from the back and is "\r\n" again in
        // end. An old text that contains "\n" therefore finds nothing.
        while (line.endsWith('\n') || line.endsWith('\r')) {
            end.prepend(line.back());
            line.chop(1);
        }
        const QByteArray original = line;
        // The pairs work one after the other on the same line, so a later pair sees the earlier
        // result: a to b, then b to c, turns "a" into "c" and counts 2.
        for (const auto& [oldText, newText] : pairs) {
            if (oldText.isEmpty())
                continue;
            found += countOccurrences(line, oldText);
            line.replace(oldText, newText);
        }
        // Compared by content, not by hits: replacing a text by itself is counted but does not
        // change the file.
        changed = changed || line != original;
        if (work.write(line + end) != line.size() + end.size())
            fail(QStringLiteral("Die Datei %1 kann nicht geschrieben werden."), workName);
    }
    in.close();
    // On the disk before it takes the file's place, so a crash leaves the old or the new text.
    if (!work.flush() || ::fsync(work.handle()) != 0)
        fail(QStringLiteral("Die Datei %1 kann nicht geschrieben werden."), workName);
    work.close();

    if (!changed) {
        work.remove();
        return found;
    }
    if (keepBackup) {
        // The backup is the original itself (a second name for it), or a copy where the file
        // system has no such names.
        const QString backup = withExtension(fileName, QStringLiteral(".BAK"));
        // link() fails when the name exists, so an older backup has to go first.
        QFile::remove(backup);
        // After the link both names lead to the old data. The rename below gives just the original
        // name to the new file, and the backup keeps the old text.
        if (::link(QFile::encodeName(fileName).constData(),
                   QFile::encodeName(backup).constData()) != 0 &&
            !QuyCopyFileKeepDate(fileName, backup))
            fail(QStringLiteral("Die Datei %1 kann nicht umbenannt werden."), fileName);
    }
    // rename() replaces the file in one step; the original is never deleted first.
    if (::rename(QFile::encodeName(workName).constData(),
                 QFile::encodeName(fileName).constData()) != 0)
        fail(QStringLiteral("Die Datei %1 kann nicht umbenannt werden."), workName);
    return found;
}

int QuyReplaceInTextFile(const QString& fileName, const QString& oldText, const QString& newText,
                         bool keepBackup)
{
    return QuyReplaceInTextFileMulti(fileName, {oldText}, {newText}, keepBackup);
}

void QuyResetReadOnly(QFile& file)
{
    // The file stays open for the caller, placed at its start.
    if (!file.open(QIODevice::ReadOnly))
        raiseFileError(QStringLiteral("Die Datei %1 kann nicht gelesen werden."), file.fileName());
}

void QuyRewriteChecked(QFile& file)
{
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        raiseFileError(QStringLiteral("Die Datei %1 kann nicht geschrieben werden."),
                       file.fileName());
}

TDateTime QuyFileDateTime(const QString& fileName)
{
    const QFileInfo info(fileName);
    // A folder counts as missing here, too.
    if (!info.isFile())
        return TDateTime(-1);
    return TDateTime::fromQDateTime(info.lastModified());
}

QString QuyFileSizeTextOfFile(const QString& fileName)
{
    const QFileInfo info(fileName);
    return QuyFileSizeText(info.isFile() ? info.size() : 0);
}

QString QuyVolumeLabel(const QString& path)
{
    // The path may lie anywhere on the volume; it need not be its mount point.
    return QStorageInfo(path).name().left(11);
}
