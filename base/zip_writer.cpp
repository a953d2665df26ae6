/*
 * Packs files into a ZIP archive through libzip. Both public functions hand packArchive a callback
 * that adds the entries through Packing, while packArchive does the rest: temporary file, comment,
 * closing and renaming. A callback that returns false makes packArchive discard the archive and
 * raise the libzip error, so callbacks need no error handling of their own.
 */
#include "base/zip_writer.h"

#include "base/errors.h"
#include "base/zip_library.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <cstdio>

namespace {

[[noreturn]] void raisePackingError(const QString& reason, const QString& archive)
{
    throw QuyException(QStringLiteral("Fehler [") + reason + QStringLiteral("] \r") +
                       QStringLiteral("beim Packen in ZIP-File ") + archive);
}

// Puts a libzip code into the reason text: ZIP_ER_OPEN, which is 11, reads "DynaZip=11".
[[noreturn]] void raisePackingError(int zipError, const QString& archive)
{
    raisePackingError(QStringLiteral("DynaZip=") + QString::number(zipError), archive);
}

// The archive being written.
class Packing
{
public:
    Packing(const ZipLibrary& zip, zip_t* archive) : zip_(zip), archive_(archive) {}

    // Adds the file as the entry; false on a libzip error.
    bool addFile(const QString& fileName, const QString& entryName) const
    {
        // The source only describes the file, from offset 0 to its end. libzip reads the contents
        // in zip_close, so the file must stay in place until then.
        zip_source_t* source =
            zip_.sourceFile(archive_, QFile::encodeName(fileName).constData(), 0, -1);
        if (!source)
            return false;
        const QByteArray entry = entryName.toUtf8();
        const zip_int64_t index =
            zip_.fileAdd(archive_, entry.constData(), source, ZIP_FL_ENC_UTF_8);
        if (index < 0) {
            // A successful zip_file_add takes over the source; after a failed one it still belongs
            // to the caller and has to be freed here.
            zip_.sourceFree(source);
            return false;
        }
        return zip_.setFileCompression(archive_, zip_uint64_t(index), ZIP_CM_DEFLATE, 5) >= 0;
    }

private:
    const ZipLibrary& zip_;
    zip_t* archive_;
};

// Writes the archive under a temporary name beside it, fills it through addEntries and gives
// it its name only when libzip has written it completely.
template <class AddEntries>
void packArchive(const QString& archive, const QString& comment, AddEntries addEntries)
{
    QString loadError;
    const ZipLibrary* zip = LoadZipLibrary(&loadError);
    if (!zip)
        raisePackingError(loadError, archive);
    const QFileInfo target(archive);
    // The temporary file reserves a unique name beside the archive; libzip writes it anew.
    QTemporaryFile partial(target.absolutePath() + QStringLiteral("/.") + target.fileName() +
                           QStringLiteral(".XXXXXX"));
    if (!partial.open())
        raisePackingError(ZIP_ER_OPEN, archive);
    partial.close();
    const QByteArray partialName = QFile::encodeName(partial.fileName());

    int openError = 0;
    zip_t* handle = zip->open(partialName.constData(), ZIP_TRUNCATE, &openError);
    if (!handle)
        raisePackingError(openError, archive);
    // The code is read before the discard, because the error object belongs to the handle and is
    // gone with it.
    const auto fail = [&] {
        const int code = zip->errorCodeZip(zip->getError(handle));
        zip->discard(handle);
        raisePackingError(code, archive);
    };
    const QByteArray commentText = comment.toUtf8();
    if (!addEntries(Packing(*zip, handle)) ||
        zip->setArchiveComment(handle, commentText.constData(), zip_uint16_t(commentText.size())) <
            0)
        fail();
    // A failed zip_close leaves the handle open, so fail may still read its error and must discard
    // it.
    if (zip->close(handle) < 0)
        fail();
    // rename() replaces an older archive of that name in one step.
    if (std::rename(partialName.constData(), QFile::encodeName(archive).constData()) != 0)
        raisePackingError(ZIP_ER_RENAME, archive);
    // The temporary name no longer exists after the rename, so there is nothing left to remove. On
    // each earlier exit by exception, the destructor of partial deletes the unfinished file.
    partial.setAutoRemove(false);
}

} // namespace

void ZipPackFile(const QString& archive, const QString& fileName, const QString& comment)
{
    packArchive(archive, comment, [&](const Packing& packing) {
        return packing.addFile(fileName, QFileInfo(fileName).fileName());
    });
}

void ZipPackFolder(const QString& archive, const QString& folder)
{
    const QDir root(folder);
    packArchive(archive, QString(), [&](const Packing& packing) {
        // Hidden files are packed too. Folders get no entry of their own, so an empty subfolder
        // does not appear in the archive.
        QDirIterator files(root.absolutePath(), QDir::Files | QDir::Hidden | QDir::NoSymLinks,
                           QDirIterator::Subdirectories);
        while (files.hasNext()) {
            const QString file = files.next();
            if (!packing.addFile(file, root.relativeFilePath(file)))
                return false;
        }
        return true;
    });
}
