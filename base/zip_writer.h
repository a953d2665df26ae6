#pragma once

#include <QString>

// Packing one file into a new ZIP archive. The archive is written under a temporary name in
// its folder and takes its final name only when it is complete, so a failed packing never leaves
// a cut archive, nor removes an older one of that name.

// Packs the file as the archive's one entry (its file name, deflate level 5) with the comment.
// A packing error raises QuyException "Fehler [DynaZip=<libzip error>] \r beim Packen in
// ZIP-File <archive>"; when libzip cannot be opened, the brackets hold the text saying so.
void ZipPackFile(const QString& archive, const QString& fileName, const QString& comment);
// Packs every file below the folder into a new archive, each with its path relative to the
// folder; links are not followed. Errors raise as ZipPackFile's.
void ZipPackFolder(const QString& archive, const QString& folder);
