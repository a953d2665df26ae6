#pragma once

#include "base/file_check.h"

#include <QString>

// File and folder checks that show their failure to the user when asked: each runs the check of
// file_utils.h or folder_utils.h and shows its reason in the box the reason belongs in.

// Shows the reason of a failed check when asked and it has one; whether the check passed.
bool QuyShowFileCheck(const FileCheck& check, bool showMessage);

// Whether the folder exists; a missing one gives QuyDirNotFoundMsg when asked.
bool QuyDirExistsMsg(const QString& folder, bool showMessage);
// Creates the folder when missing and tries a file in it.
bool QuyCanWriteToDir(const QString& folder, bool showMessage);
// True when the folder exists or could be created.
bool QuyForceDir(const QString& folder, bool showMessage);
// Whether the file exists; a missing one gives "Datei ... nicht vorhanden." when asked.
bool QuyFileExistsMsg(const QString& fileName, bool showMessage);
// Whether the file can be opened for writing; an existing file is left as it was.
bool QuyCanWriteFile(const QString& fileName, bool showMessage);
// Renames the file to prefix + name (numbered "(01)", "(02)", ... while taken), telling the
// user the new name when asked; a source that cannot be deleted after the copy is always
// reported. Whether the copy succeeded.
bool QuyRenameWithPrefix(const QString& fileName, const QString& prefix, bool showMessages);
