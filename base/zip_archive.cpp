/*
 * Lists and unpacks entries of ZIP archives through a library loaded at run time. The public
 * functions open a ZipReader, choose entry indexes and pass them to an Extraction in a fixed
 * order: check all of them, extract each one, then finish. Until finish has run, the unpacked data
 * exists only under temporary names, and any exception on the way makes the Extraction's
 * destructor clear them away. Size limits are applied twice, first to the sizes the archive states
 * and then to the bytes really unpacked.
 */
#include "base/zip_archive.h"

#include "base/errors.h"
#include "base/path_inside.h"
#include "base/text/codec_1252.h"
#include "base/text/delphi_format.h"
#include "base/text/file_name_text.h"
#include "base/zip_library.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <sys/stat.h>

namespace {

[[noreturn]] void raise(const QString& format, const QString& name)
{
    throw QuyException(QuyFormat(format, {name}));
}

[[noreturn]] void raiseOutside(const QString& entry)
{
    raise(QStringLiteral("Der Archiveintrag %s liegt außerhalb des Zielverzeichnisses."), entry);
}

// One open archive, closed in every case.
class ZipReader
{
public:
    ZipReader(const QString& path, const QString& password) : path_(path)
    {
        // When this constructor throws, the destructor does not run, so discard is never called
        // without an open archive.
        if (!QFileInfo(path).isFile())
            raise(QStringLiteral("Datei %s nicht vorhanden"), path);
        QString loadError;
        zip_ = LoadZipLibrary(&loadError);
        if (!zip_)
            raiseUnreadable(loadError);
        int error = 0;
        archive_ = zip_->open(QFile::encodeName(path).constData(), ZIP_RDONLY, &error);
        if (!archive_) {
            zip_error_t zipError;
            zip_->errorInitWithCode(&zipError, error);
            // The text belongs to zipError, so it is copied into a QString before errorFini
            // releases it.
            const QString reason = QString::fromUtf8(zip_->errorStrError(&zipError));
            zip_->errorFini(&zipError);
            raiseUnreadable(reason);
        }
        // The password is handed over as Windows-1252 bytes, which matters for characters such as
        // umlauts. An empty one means that none is set.
        if (!password.isEmpty())
            zip_->setDefaultPassword(archive_, toWindows1252(password).constData());
    }
    // Discarding closes the archive without writing anything back.
    ~ZipReader() { zip_->discard(archive_); }
    ZipReader(const ZipReader&) = delete;
    ZipReader& operator=(const ZipReader&) = delete;

    const QString& path() const { return path_; }
    qint64 count() const { return zip_->getNumEntries(archive_, 0); }

    // Names of the archives of Windows programs may use "\"; they are paths all the same.
    QString name(qint64 index) const
    {
        // Replacing "\" at this single point means that mask matching, path checks and target
        // paths all see "a/b.txt" for "a\b.txt". A name that cannot be read gives an empty string.
        const char* raw = zip_->getName(archive_, zip_uint64_t(index), ZIP_FL_ENC_GUESS);
        return raw ? QString::fromUtf8(raw).replace(QLatin1Char('\\'), QLatin1Char('/'))
                   : QString();
    }

    // Whether the entry is stored as a symbolic link (by a Unix archiver).
    bool isLink(qint64 index) const
    {
        zip_uint8_t system = 0;
        zip_uint32_t attributes = 0;
        // Unix archivers keep the file mode in the upper 16 bits: attributes of 0xA1FF0000 give
        // the mode 0xA1FF, and masked with S_IFMT that is 0xA000, a symbolic link. An entry whose
        // attributes cannot be read does not count as a link.
        return zip_->fileGetExternalAttributes(archive_, zip_uint64_t(index), 0, &system,
                                               &attributes) == 0 &&
               system == ZIP_OPSYS_UNIX && ((attributes >> 16) & S_IFMT) == S_IFLNK;
    }

    // The unpacked size the archive states for the entry (checked again while unpacking).
    qint64 statedSize(qint64 index) const
    {
        zip_stat_t stat;
        zip_->statInit(&stat);
        // An unknown size counts as 0 here; the limit then takes effect in copy().
        if (zip_->statIndex(archive_, zip_uint64_t(index), 0, &stat) != 0 ||
            !(stat.valid & ZIP_STAT_SIZE))
            return 0;
        // One byte over the limit is enough for check() to refuse, and capping there keeps a huge
        // stated size from overflowing the signed result or the running total.
        return stat.size > zip_uint64_t(ZipLimits::maxUnpackedBytes)
                   ? ZipLimits::maxUnpackedBytes + 1
                   : qint64(stat.size);
    }

    // Copies the entry's bytes into the open file, never more than `allowed`; false when the
    // entry cannot be read or written, or holds more than allowed. `written` counts the bytes.
    bool copy(qint64 index, QFile& out, qint64 allowed, qint64& written) const
    {
        zip_file_t* file = zip_->fileOpenIndex(archive_, zip_uint64_t(index), 0);
        if (!file)
            return false;
        bool ok = true;
        char buffer[1 << 15];
        // A read of 0 is the end of the entry, and a negative one is an error that clears ok.
        for (zip_int64_t read = 0;
             ok && (read = zip_->fileRead(file, buffer, sizeof buffer)) != 0;) {
            written += read > 0 ? read : 0;
            // The block is counted before it is written, so the one that crosses the limit never
            // reaches the file. With 40000 bytes allowed and full blocks of 32768, the second
            // raises written to 65536 and stops the loop; the caller recognises the excess by that
            // count.
            ok = read > 0 && written <= allowed && out.write(buffer, read) == read;
        }
        zip_->fileClose(file);
        return ok;
    }

private:
    [[noreturn]] void raiseUnreadable(const QString& reason) const
    {
        throw QuyException(QuyFormat(QStringLiteral("Das Archiv %s kann nicht geöffnet werden: %s"),
                                     {path_, reason}));
    }

    QString path_;
    const ZipLibrary* zip_ = nullptr;
    zip_t* archive_ = nullptr;
};

// "*" and "?" across the whole name, "/" included.
bool matches(const QString& entry, const QString& mask)
{
    // Escaping comes first so that a dot stays a dot, and afterwards the escaped wildcards are
    // turned into patterns: "*.txt" becomes "\*\.txt" and then ".*\.txt".
    QString pattern = QRegularExpression::escape(mask);
    pattern.replace(QLatin1String("\\*"), QLatin1String(".*"));
    pattern.replace(QLatin1String("\\?"), QLatin1String("."));
    const QRegularExpression expression(QRegularExpression::anchoredPattern(pattern),
                                        QRegularExpression::CaseInsensitiveOption);
    if (expression.match(entry).hasMatch())
        return true;
    // A mask without "/" may also match the last part of the path alone, so "a?.txt" finds
    // "dir/ab.txt". Letter case is ignored in both tests.
    const QString fileName = entry.section(QLatin1Char('/'), -1);
    return !mask.contains(QLatin1Char('/')) && expression.match(fileName).hasMatch();
}

// One extraction into a target folder. Every file is unpacked beside its final name first and
// takes that name only when all entries were unpacked, so a refusal half-way leaves the files
// that were there as they were; files and folders it made are removed again.
class Extraction
{
public:
    Extraction(const ZipReader& zip, const QString& targetFolder) : zip_(zip)
    {
        if (targetFolder.trimmed().isEmpty())
            throw QuyException(
                QStringLiteral("Für das Archiv %1 ist kein Zielverzeichnis angegeben.")
                    .arg(zip.path()));
        // extract() simply appends the entry name to target_, so the separator at the end is
        // required.
        target_ = QuyIncludeBackslash(QDir::cleanPath(targetFolder.trimmed()));
    }
    // Runs during unwinding as well, so every exception after construction leads to undo() unless
    // finish() was completed.
    ~Extraction()
    {
        if (!done_)
            undo();
    }
    Extraction(const Extraction&) = delete;
    Extraction& operator=(const Extraction&) = delete;

    const QString& target() const { return target_; }

    // Refuses, before anything is written, names that leave the target and archives beyond the
    // limits by their stated sizes.
    void check(const QList<qint64>& entries) const
    {
        // Counts the chosen entries, not all those in the archive.
        if (entries.size() > ZipLimits::maxEntries)
            throw QuyException(
                QStringLiteral(
                    "Das Archiv %1 enthält mehr als %2 Einträge und wird nicht entpackt.")
                    .arg(zip_.path())
                    .arg(ZipLimits::maxEntries));
        qint64 total = 0;
        for (qint64 index : entries) {
            if (!QuyIsPlainSubPath(zip_.name(index)))
                raiseOutside(zip_.name(index));
            total += zip_.statedSize(index);
            if (total > ZipLimits::maxUnpackedBytes)
                raiseTooLarge();
        }
    }

    void extract(qint64 index)
    {
        const QString entry = zip_.name(index);
        const QString path = target_ + entry;
        const bool isFolder = entry.endsWith(QLatin1Char('/'));
        // A folder entry ends in "/" and is itself the folder to create; for a file it is the
        // folder around it.
        const QString folder = isFolder ? path : QFileInfo(path).path();
        // Stands before makeFolders so that a refused entry leaves no folder behind.
        if (!QuyIsInsideFolder(target_, folder) || !QuyIsInsideFolder(target_, path))
            raiseOutside(entry);
        // Looks at what is on the disk now, which check() does not do.
        if (!isFolder && QFileInfo(path).isSymLink())
            raise(QStringLiteral("Der Archiveintrag %s würde über eine Verknüpfung geschrieben "
                                 "und wird nicht entpackt."),
                  entry);
        makeFolders(folder);
        if (isFolder)
            return;

        QFile out(partName(path));
        // NewOnly makes the open fail if the name has come into use since partName() looked, so no
        // existing file is overwritten.
        if (!out.open(QIODevice::WriteOnly | QIODevice::NewOnly))
            raise(QStringLiteral("Der Archiveintrag %s kann nicht entpackt werden."), entry);
        // Recorded before any byte is copied, so undo() also finds a file that was only partly
        // written.
        parts_.append({out.fileName(), path});
        qint64 written = 0;
        // Each entry may use only what the earlier ones left of the common limit.
        const bool ok = zip_.copy(index, out, ZipLimits::maxUnpackedBytes - unpacked_, written);
        out.close();
        unpacked_ += written;
        // Tested before ok, because going over the limit also makes copy() fail and would
        // otherwise be reported with the general message.
        if (unpacked_ > ZipLimits::maxUnpackedBytes)
            raiseTooLarge();
        if (!ok)
            raise(QStringLiteral("Der Archiveintrag %s kann nicht entpackt werden."), entry);
    }

    // Gives every unpacked file its name.
    void finish()
    {
        for (const auto& [part, path] : parts_) {
            // The temporary file lies in the same folder, so rename swaps it in as one step and
            // replaces an existing file. If two entries share a name, the later one stays.
            if (::rename(QFile::encodeName(part).constData(),
                         QFile::encodeName(path).constData()) != 0)
                raise(QStringLiteral("Die Datei %s kann nicht geschrieben werden."), path);
        }
        done_ = true;
    }

private:
    [[noreturn]] void raiseTooLarge() const
    {
        throw QuyException(QStringLiteral("Das Archiv %1 ist entpackt größer als %2 MB und wird "
                                          "nicht entpackt.")
                               .arg(zip_.path())
                               .arg(ZipLimits::maxUnpackedBytes >> 20));
    }

    // Creates the missing folders one by one, remembering them for undo().
    void makeFolders(const QString& folder)
    {
        QStringList missing;
        // Climbs until a folder exists, putting each missing one in front: with only /data
        // present, /data/a/b gives /data/a and then /data/a/b, the order mkdir needs.
        for (QString f = QDir::cleanPath(folder); !QFileInfo::exists(f) && f.size() > 1;
             f = QFileInfo(f).path())
            missing.prepend(f);
        for (const QString& f : missing) {
            if (!QDir().mkdir(f))
                raise(QStringLiteral("Das Verzeichnis %s kann nicht erstellt werden."), f);
            // Added only after mkdir succeeded, so undo() does not touch folders that others made.
            folders_.append(f);
        }
    }

    static QString partName(const QString& path)
    {
        for (int number = 0;; ++number) {
            const QString part = path + QStringLiteral(".@Quy%1.part").arg(number);
            // exists() follows links and reports false for one whose target is gone, hence the
            // second test.
            if (!QFileInfo::exists(part) && !QFileInfo(part).isSymLink())
                return part;
        }
    }

    void undo()
    {
        for (const auto& part : parts_)
            QFile::remove(part.first);
        // Goes backwards so that inner folders go before the outer ones. rmdir removes empty
        // folders only, so one that holds other files by now stays.
        for (auto it = folders_.crbegin(); it != folders_.crend(); ++it)
            QDir().rmdir(*it);
    }

    // Only a reference, so the reader must outlive the extraction; the callers declare it first.
    const ZipReader& zip_;
    QString target_;
    QList<std::pair<QString, QString>> parts_; // unpacked file, its final name
    QStringList folders_;                      // folders made, outermost first
    // Bytes unpacked by all entries so far, compared with the limit after each one.
    qint64 unpacked_ = 0;
    bool done_ = false;
};

} // namespace

void ZipExtractFile(const QString& archive, const QString& entryName, const QString& targetFolder,
                    const QString& password)
{
    const ZipReader zip(archive, password);
    // All matches are gathered first, so check() can judge them together before the first file is
    // written.
    QList<qint64> found;
    for (qint64 index = 0; index < zip.count(); ++index) {
        if (matches(zip.name(index), entryName))
            found.append(index);
    }
    if (found.isEmpty())
        raise(QStringLiteral("Datei %s im Archiv nicht vorhanden"), entryName);
    Extraction extraction(zip, targetFolder);
    extraction.check(found);
    for (qint64 index : found)
        extraction.extract(index);
    extraction.finish();
}

void ZipExtractFileNoPassword(const QString& archive, const QString& entryName,
                              const QString& targetFolder)
{
    ZipExtractFile(archive, entryName, targetFolder, QString());
}

QString ZipExtractFirstFileWithPassword(const QString& archive, const QString& targetFolder,
                                        const QString& password)
{
    const ZipReader zip(archive, password);
    // An archive without entries gives an empty string, and the target folder is not even looked
    // at.
    if (zip.count() <= 0)
        return {};
    Extraction extraction(zip, targetFolder);
    extraction.check({0});
    extraction.extract(0);
    extraction.finish();
    // If the first entry is a folder, the result is that folder's path with its closing "/".
    return extraction.target() + zip.name(0);
}

QString ZipExtractFirstFile(const QString& archive, const QString& targetFolder)
{
    return ZipExtractFirstFileWithPassword(archive, targetFolder, QString());
}

QStringList ZipLinkEntries(const QString& archive)
{
    // No password is needed, since only names and attributes are read and no entry is opened.
    const ZipReader zip(archive, QString());
    QStringList links;
    for (qint64 index = 0, count = zip.count(); index < count; ++index) {
        if (zip.isLink(index))
            links << zip.name(index);
    }
    return links;
}
