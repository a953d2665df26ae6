/*
 * Gives the fuzz targets their process setup, converts raw input and puts it into a scratch file.
 */
#include "fuzz/fuzz_input.h"

#include "base/developer_flag.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

namespace vt::fuzz {

void setUpProcess(int* argc, char*** argv)
{
    // Static, because the application object must outlive this call and exist once.
    static QCoreApplication app(*argc, *argv);
    QuySetGermanFormats();
}

QByteArray bytes(const uint8_t* data, size_t size)
{
    return QByteArray(reinterpret_cast<const char*>(data), qsizetype(size));
}

QString text(const uint8_t* data, size_t size)
{
    return QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
}

QString writeScratchFile(const uint8_t* data, size_t size, const char* extension)
{
    // The process id keeps parallel runs apart; within a process, the next input with the same
    // extension overwrites the file.
    const QString path = QDir::tempPath() + QStringLiteral("/vt-fuzz-%1.%2")
                                                .arg(QCoreApplication::applicationPid())
                                                .arg(QLatin1String(extension));
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(reinterpret_cast<const char*>(data), qint64(size));
    return path;
}

} // namespace vt::fuzz
