#include "base/config_file.h"

#include "base/errors.h"

#include <QFile>

std::optional<QByteArray> QuyReadConfigFile(const QString& fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    // Read one byte more than allowed: a file that grows or a device without a size is caught too.
    QByteArray data = file.read(kMaxConfigFileSize + 1);
    if (data.size() > kMaxConfigFileSize)
        throw QuyException(
            QStringLiteral("Die Datei \"%1\" ist größer als 1 MB und wird nicht gelesen.")
                .arg(fileName));
    return data;
}
