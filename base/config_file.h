#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

// Reading a configuration file (ini file, connection file) whole. Such files are small; one
// over kMaxConfigFileSize is not what it claims to be and is refused before it is read.

inline constexpr qint64 kMaxConfigFileSize = qint64(1) << 20;

// The bytes of the file; nullopt when it cannot be opened. A larger file raises a QuyException.
std::optional<QByteArray> QuyReadConfigFile(const QString& fileName);
