#pragma once

#include "base/zip_writer.h"
#include "tests/support/camt_report.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QList>
#include <QString>
#include <utility>
#include <zip.h>

namespace vt::test {

// The files, each a name below the folder and its content, packed as the ZIP archive
// "umsaetze.zip" beside the folder; its path.
inline QString camtArchive(const QString& folder,
                           const QList<std::pair<QString, QByteArray>>& files)
{
    for (const auto& [name, data] : files) {
        const QString path = folder + u'/' + name;
        QDir().mkpath(path.left(path.lastIndexOf(u'/')));
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(data);
    }
    const QString zip = folder + QStringLiteral("/../umsaetze.zip");
    QFile::remove(zip);
    ZipPackFolder(zip, folder);
    return QDir::cleanPath(zip);
}

// An archive with entries of exactly these names, "../x.xml" too; its path.
inline QString rawArchive(const QString& path,
                          const QList<std::pair<QByteArray, QByteArray>>& files)
{
    int error = 0;
    zip_t* zip = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    for (const auto& [name, data] : files) {
        zip_source_t* source =
            zip_source_buffer(zip, data.constData(), zip_uint64_t(data.size()), 0);
        zip_file_add(zip, name.constData(), source, ZIP_FL_OVERWRITE);
    }
    zip_close(zip);
    return path;
}

// The sample report of the test data, packed alone under the archive's name in the folder.
inline QString sampleArchive(const QString& folder, const char* sample, const char* archive)
{
    const QString content = folder + QStringLiteral("/content-") + QLatin1String(sample);
    QDir().mkpath(content);
    QFile::copy(QStringLiteral(VT_CASHBOOK_TEST_DATA "/camt052/") + QLatin1String(sample),
                content + u'/' + QLatin1String(sample));
    const QString zip = QDir::cleanPath(folder + u'/' + QLatin1String(archive));
    QFile::remove(zip);
    ZipPackFolder(zip, content);
    return zip;
}

} // namespace vt::test
