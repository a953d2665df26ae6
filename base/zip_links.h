#pragma once

#include <QStringList>

// Symbolic links stored in a ZIP archive. An importer that takes a whole tree refuses archives
// that hold them, as a link entry has no place in a folder of plain files.

// The names of the entries stored as symbolic links; an archive that cannot be read raises
// QuyException.
QStringList ZipLinkEntries(const QString& archive);
