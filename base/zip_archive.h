#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>

// Extraction from ZIP archives. Entry names are file masks ("*" and "?", case-insensitive),
// matched against the stored path or, for a mask without "/", the entry's file name. Entries
// keep their stored folders below the target. An extraction is refused as a whole, before or
// after unpacking, with nothing left behind (files written and folders made are removed, files
// already there keep their content) when an entry would land outside the target ("..", an
// absolute name, a link on the way), would write through a link that exists already, or when
// the archive holds more entries or unpacks to more bytes than ZipLimits allows. An empty
// target folder name is refused too. Errors raise QuyException.

// What one extraction may unpack, so that a small hostile archive cannot fill the disk.
struct ZipLimits
{
    static constexpr qint64 maxEntries = 10000;
    static constexpr qint64 maxUnpackedBytes = qint64(100) << 20;
};

void ZipExtractFile(const QString& archive, const QString& entryName, const QString& targetFolder,
                    const QString& password);
void ZipExtractFileNoPassword(const QString& archive, const QString& entryName,
                              const QString& targetFolder);
// Extracts the first entry; its path below the target, or an empty text for an empty archive.
QString ZipExtractFirstFileWithPassword(const QString& archive, const QString& targetFolder,
                                        const QString& password);
QString ZipExtractFirstFile(const QString& archive, const QString& targetFolder);

// The names of the entries stored as symbolic links: an importer that takes a whole tree refuses
// archives that hold them, as a link entry has no place in a folder of plain files.
QStringList ZipLinkEntries(const QString& archive);
