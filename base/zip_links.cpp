/*
 * Finds symbolic links by opening the archive read-only through libzip and looking at the stored
 * attributes of each entry, without unpacking anything.
 */
#include "base/zip_links.h"

#include "base/errors.h"
#include "base/zip_library.h"

#include <QFile>
#include <sys/stat.h>

QStringList ZipLinkEntries(const QString& archive)
{
    QString loadError;
    const ZipLibrary* zip = LoadZipLibrary(&loadError);
    if (!zip)
        throw QuyException(
            QStringLiteral("Das Archiv %1 kann nicht geöffnet werden: %2").arg(archive, loadError));
    int error = 0;
    zip_t* handle = zip->open(QFile::encodeName(archive).constData(), ZIP_RDONLY, &error);
    if (!handle)
        throw QuyException(
            QStringLiteral("Das Archiv %1 kann nicht geöffnet werden.").arg(archive));
    QStringList links;
    const zip_int64_t count = zip->getNumEntries(handle, 0);
    for (zip_int64_t index = 0; index < count; ++index) {
        zip_uint8_t system = 0;
        zip_uint32_t attributes = 0;
        // Unix entries keep their file mode in the upper 16 bits: 0xA1FF0000 shifted gives 0xA1FF,
        // and masked with S_IFMT 0xA000, which is S_IFLNK. Entries from other systems, or with
        // unreadable attributes, are left out.
        if (zip->fileGetExternalAttributes(handle, zip_uint64_t(index), 0, &system, &attributes) ==
                0 &&
            system == ZIP_OPSYS_UNIX && ((attributes >> 16) & S_IFMT) == S_IFLNK)
            links << QString::fromUtf8(zip->getName(handle, zip_uint64_t(index), ZIP_FL_ENC_GUESS));
    }
    // The names are already copied into QStrings, so the handle that owns them can go.
    zip->discard(handle);
    return links;
}
