#pragma once

#include <QString>

// Unpacks a whole ZIP archive below a folder, keeping the archive's folders. An archive that
// would write outside the folder (an absolute or ".." entry) or that holds symbolic links is
// refused before anything is written. A missing archive raises "Datei %s nicht vorhanden".
void QuyUnzip(const QString& zipFile, const QString& targetFolder, const QString& password);
