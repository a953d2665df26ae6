#pragma once

#include <QString>

// Extraction from ZIP archives. Entry names are file masks ("*" and "?", case-insensitive),
// matched against the stored path or, for a mask without "/", the entry's file name. Entries
// keep their stored folders below the target. An entry whose name would land outside the
// target (absolute, "..") refuses the whole extraction before anything is written. Errors raise
// QuyException.

void ZipExtractFile(const QString& archive, const QString& entryName, const QString& targetFolder,
                    const QString& password);
void ZipExtractFileNoPassword(const QString& archive, const QString& entryName,
                              const QString& targetFolder);
// Extracts the first entry; its path below the target, or an empty text for an empty archive.
QString ZipExtractFirstFileWithPassword(const QString& archive, const QString& targetFolder,
                                        const QString& password);
QString ZipExtractFirstFile(const QString& archive, const QString& targetFolder);
