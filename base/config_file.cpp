#include "base/config_file.h"

#include "base/errors.h"

#include <QFile>

std::optional<QByteArray> QuyReadConfigFile(const QString& fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    // Read in pieces up to one byte more than allowed: a file that grows or a device without a
    // size is caught too, and a small file costs no buffer of the largest size allowed.
    QByteArray data;
    if (!file.isSequential())
        data.reserve(qMin(file.size(), kMaxConfigFileSize) + 1);
    char piece[16384];
    while (data.size() <= kMaxConfigFileSize) {
        const qint64 read =
            file.read(piece, qMin<qint64>(sizeof piece, kMaxConfigFileSize + 1 - data.size()));
        if (read <= 0)
            break;
        data.append(piece, read);
    }
    if (data.size() > kMaxConfigFileSize)
        throw QuyException(
            QStringLiteral("Die Datei \"%1\" ist größer als 1 MB und wird nicht gelesen.")
                .arg(fileName));
    return data;
}
