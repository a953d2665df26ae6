#include "base/zip_links.h"

#include "base/errors.h"

#include <QFile>
#include <sys/stat.h>
#include <zip.h>

QStringList ZipLinkEntries(const QString& archive)
{
    int error = 0;
    zip_t* zip = zip_open(QFile::encodeName(archive).constData(), ZIP_RDONLY, &error);
    if (!zip)
        throw QuyException(
            QStringLiteral("Das Archiv %1 kann nicht geöffnet werden.").arg(archive));
    QStringList links;
    const zip_int64_t count = zip_get_num_entries(zip, 0);
    for (zip_int64_t index = 0; index < count; ++index) {
        zip_uint8_t system = 0;
        zip_uint32_t attributes = 0;
        if (zip_file_get_external_attributes(zip, zip_uint64_t(index), 0, &system, &attributes) ==
                0 &&
            system == ZIP_OPSYS_UNIX && ((attributes >> 16) & S_IFMT) == S_IFLNK)
            links << QString::fromUtf8(zip_get_name(zip, zip_uint64_t(index), ZIP_FL_ENC_GUESS));
    }
    zip_discard(zip);
    return links;
}
