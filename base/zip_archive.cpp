#include "base/zip_archive.h"

#include "base/text/codec_1252.h"
#include "base/text/delphi_format.h"
#include "base/errors.h"
#include "base/text/file_name_text.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <zip.h>

namespace {

[[noreturn]] void raise(const QString& format, const QString& name)
{
    throw QuyException(QuyFormat(format, {name}));
}

// One open archive, closed in every case.
class ZipReader
{
public:
    ZipReader(const QString& path, const QString& password)
    {
        if (!QFileInfo(path).isFile())
            raise(QStringLiteral("Datei %s nicht vorhanden"), path);
        int error = 0;
        archive_ = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &error);
        if (!archive_) {
            zip_error_t zipError;
            zip_error_init_with_code(&zipError, error);
            const QString reason = QString::fromUtf8(zip_error_strerror(&zipError));
            zip_error_fini(&zipError);
            throw QuyException(QuyFormat(
                QStringLiteral("Das Archiv %s kann nicht geöffnet werden: %s"), {path, reason}));
        }
        if (!password.isEmpty())
            zip_set_default_password(archive_, toWindows1252(password).constData());
    }
    ~ZipReader() { zip_discard(archive_); }
    ZipReader(const ZipReader&) = delete;
    ZipReader& operator=(const ZipReader&) = delete;

    qint64 count() const { return zip_get_num_entries(archive_, 0); }

    // Names of the archives of Windows programs may use "\"; they are paths all the same.
    QString name(qint64 index) const
    {
        const char* raw = zip_get_name(archive_, zip_uint64_t(index), ZIP_FL_ENC_GUESS);
        return raw ? QString::fromUtf8(raw).replace(QLatin1Char('\\'), QLatin1Char('/'))
                   : QString();
    }

    // Writes the entry below the target folder, keeping its stored folders.
    void extract(qint64 index, const QString& target) const
    {
        const QString entry = name(index);
        const QString path = target + entry;
        const bool isFolder = entry.endsWith(QLatin1Char('/'));
        const QString folder = isFolder ? path : QFileInfo(path).path();
        checkInside(folder, target, entry);
        QDir().mkpath(folder);
        if (isFolder)
            return;

        zip_file_t* file = zip_fopen_index(archive_, zip_uint64_t(index), 0);
        if (!file)
            raise(QStringLiteral("Der Archiveintrag %s kann nicht gelesen werden."), entry);
        QFile out(path);
        bool ok = out.open(QIODevice::WriteOnly | QIODevice::Truncate);
        char buffer[1 << 15];
        for (zip_int64_t read = 0; ok && (read = zip_fread(file, buffer, sizeof buffer)) != 0;)
            ok = read > 0 && out.write(buffer, read) == read;
        zip_fclose(file);
        if (!ok) {
            out.remove();
            raise(QStringLiteral("Der Archiveintrag %s kann nicht entpackt werden."), entry);
        }
    }

    // A stored name must stay below the target: relative, without "..".
    static bool isSafe(const QString& entry)
    {
        if (entry.isEmpty() || entry.startsWith(QLatin1Char('/')) ||
            (entry.size() > 1 && entry.at(1) == QLatin1Char(':')))
            return false;
        const QStringList parts = entry.split(QLatin1Char('/'));
        return !parts.contains(QStringLiteral(".."));
    }

private:
    // A link already in the target must not lead an entry elsewhere: the deepest part of the
    // entry's folder that exists already must resolve to a place inside the target.
    static void checkInside(const QString& folder, const QString& target, const QString& entry)
    {
        QString existing = QDir::cleanPath(folder);
        while (!QFileInfo::exists(existing) && existing.size() > 1)
            existing = QFileInfo(existing).path();
        const QString real = QuyIncludeBackslash(QFileInfo(existing).canonicalFilePath());
        const QString root = QuyIncludeBackslash(QFileInfo(target).canonicalFilePath());
        if (!real.startsWith(root))
            raise(QStringLiteral("Der Archiveintrag %s liegt außerhalb des Zielverzeichnisses."),
                  entry);
    }

    zip_t* archive_ = nullptr;
};

// "*" and "?" across the whole name, "/" included.
bool matches(const QString& entry, const QString& mask)
{
    QString pattern = QRegularExpression::escape(mask);
    pattern.replace(QLatin1String("\\*"), QLatin1String(".*"));
    pattern.replace(QLatin1String("\\?"), QLatin1String("."));
    const QRegularExpression expression(QRegularExpression::anchoredPattern(pattern),
                                        QRegularExpression::CaseInsensitiveOption);
    if (expression.match(entry).hasMatch())
        return true;
    const QString fileName = entry.section(QLatin1Char('/'), -1);
    return !mask.contains(QLatin1Char('/')) && expression.match(fileName).hasMatch();
}

QString prepareTarget(const QString& folder)
{
    const QString target = QuyIncludeBackslash(QDir::cleanPath(folder.trimmed()));
    QDir().mkpath(target);
    return target;
}

} // namespace

void ZipExtractFile(const QString& archive, const QString& entryName, const QString& targetFolder,
                    const QString& password)
{
    const ZipReader zip(archive, password);
    QList<qint64> found;
    for (qint64 index = 0; index < zip.count(); ++index) {
        if (matches(zip.name(index), entryName))
            found.append(index);
    }
    if (found.isEmpty())
        raise(QStringLiteral("Datei %s im Archiv nicht vorhanden"), entryName);
    for (qint64 index : found) {
        if (!ZipReader::isSafe(zip.name(index)))
            raise(QStringLiteral("Der Archiveintrag %s liegt außerhalb des Zielverzeichnisses."),
                  zip.name(index));
    }
    const QString target = prepareTarget(targetFolder);
    for (qint64 index : found)
        zip.extract(index, target);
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
    if (zip.count() <= 0)
        return {};
    const QString entry = zip.name(0);
    if (!ZipReader::isSafe(entry))
        raise(QStringLiteral("Der Archiveintrag %s liegt außerhalb des Zielverzeichnisses."),
              entry);
    const QString target = prepareTarget(targetFolder);
    zip.extract(0, target);
    return target + entry;
}

QString ZipExtractFirstFile(const QString& archive, const QString& targetFolder)
{
    return ZipExtractFirstFileWithPassword(archive, targetFolder, QString());
}
