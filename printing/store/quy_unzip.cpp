#include "printing/store/quy_unzip.h"

#include "base/errors.h"
#include "base/text/delphi_format.h"
#include "base/zip_archive.h"

#include <QFileInfo>

void QuyUnzip(const QString& zipFile, const QString& targetFolder, const QString& password)
{
    if (!QFileInfo(zipFile).isFile())
        throw QuyException(QuyFormat(QStringLiteral("Datei %s nicht vorhanden"), {zipFile}));
    const QStringList links = ZipLinkEntries(zipFile);
    if (!links.isEmpty())
        throw QuyException(
            QStringLiteral("Das Archiv %1 enthält die Verknüpfung %2 und wird nicht entpackt.")
                .arg(zipFile, links.first()));
    ZipExtractFile(zipFile, QStringLiteral("*"), targetFolder, password);
}
