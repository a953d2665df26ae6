#include "base/zip_writer.h"

#include "base/errors.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <cstdio>
#include <zip.h>

namespace {

[[noreturn]] void raisePackingError(int zipError, const QString& archive)
{
    throw QuyException(QStringLiteral("Fehler [DynaZip=") + QString::number(zipError) +
                       QStringLiteral("] \r") + QStringLiteral("beim Packen in ZIP-File ") +
                       archive);
}

int errorCode(zip_t* archive)
{
    return zip_error_code_zip(zip_get_error(archive));
}

// Writes the archive under a temporary name beside it, fills it through addEntries and gives
// it its name only when libzip has written it completely.
template <class AddEntries>
void packArchive(const QString& archive, const QString& comment, AddEntries addEntries)
{
    const QFileInfo target(archive);
    // The temporary file reserves a unique name beside the archive; libzip writes it anew.
    QTemporaryFile partial(target.absolutePath() + QStringLiteral("/.") + target.fileName() +
                           QStringLiteral(".XXXXXX"));
    if (!partial.open())
        raisePackingError(ZIP_ER_OPEN, archive);
    partial.close();
    const QByteArray partialName = QFile::encodeName(partial.fileName());

    int openError = 0;
    zip_t* zip = zip_open(partialName.constData(), ZIP_TRUNCATE, &openError);
    if (!zip)
        raisePackingError(openError, archive);
    const QByteArray commentText = comment.toUtf8();
    if (!addEntries(zip) || zip_set_archive_comment(zip, commentText.constData(),
                                                    zip_uint16_t(commentText.size())) < 0) {
        const int code = errorCode(zip);
        zip_discard(zip);
        raisePackingError(code, archive);
    }
    if (zip_close(zip) < 0) {
        const int code = errorCode(zip);
        zip_discard(zip);
        raisePackingError(code, archive);
    }
    // rename() replaces an older archive of that name in one step.
    if (std::rename(partialName.constData(), QFile::encodeName(archive).constData()) != 0)
        raisePackingError(ZIP_ER_RENAME, archive);
    partial.setAutoRemove(false);
}

// Adds the file as the entry; false on a libzip error.
bool addFile(zip_t* zip, const QString& fileName, const QString& entryName)
{
    zip_source_t* source = zip_source_file(zip, QFile::encodeName(fileName).constData(), 0, -1);
    if (!source)
        return false;
    const QByteArray entry = entryName.toUtf8();
    const zip_int64_t index = zip_file_add(zip, entry.constData(), source, ZIP_FL_ENC_UTF_8);
    if (index < 0) {
        zip_source_free(source);
        return false;
    }
    return zip_set_file_compression(zip, zip_uint64_t(index), ZIP_CM_DEFLATE, 5) >= 0;
}

} // namespace

void ZipPackFile(const QString& archive, const QString& fileName, const QString& comment)
{
    packArchive(archive, comment,
                [&](zip_t* zip) { return addFile(zip, fileName, QFileInfo(fileName).fileName()); });
}

void ZipPackFolder(const QString& archive, const QString& folder)
{
    const QDir root(folder);
    packArchive(archive, QString(), [&](zip_t* zip) {
        QDirIterator files(root.absolutePath(), QDir::Files | QDir::Hidden | QDir::NoSymLinks,
                           QDirIterator::Subdirectories);
        while (files.hasNext()) {
            const QString file = files.next();
            if (!addFile(zip, file, root.relativeFilePath(file)))
                return false;
        }
        return true;
    });
}
