/*
 * Lists the link entries before extracting, so a single link makes the whole archive fail with an
 * exception naming it, while an archive without links is extracted completely.
 */
#include "printing/store/quy_unzip.h"

#include "base/errors.h"
#include "base/zip_archive.h"

void QuyUnzip(const QString& zipFile, const QString& targetFolder, const QString& password)
{
    // The reader refuses a missing archive, as the extraction would.
    const QStringList links = ZipLinkEntries(zipFile);
    if (!links.isEmpty())
        throw QuyException(
            QStringLiteral("Das Archiv %1 enthält die Verknüpfung %2 und wird nicht entpackt.")
                .arg(zipFile, links.first()));
    ZipExtractFile(zipFile, QStringLiteral("*"), targetFolder, password);
}
