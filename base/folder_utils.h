#pragma once

#include "base/file_check.h"

#include <QString>
#include <QStringList>

// Folders: the program's own ones, tests, creation and deletion, file lists. Folder texts end
// with "/". Nothing here shows a box; file_messages.h has the routines that do.

// The folder of the program file.
QString QuyExeDir();
// The user's documents folder; the home folder when the system names none.
QString QuyPersonalFolder();
// The program's temporary folder of the user: mode 0700, created when missing
// ($XDG_RUNTIME_DIR/<program>/ or <temp>/<program>-<uid>/). A folder of that name that is not
// ours (a link, another owner) raises a QuyException rather than being used.
QString QuyUserTempDir();
// This instance's own temporary folder: "Instanz-<process number>/" in the user's, mode 0700,
// held by a lock on its ".lock" file beside it as long as the instance runs.
QString QuyProgramTempDir();
// Deletes the instance folders whose instance no longer runs (its lock is free); folders of
// running instances and anything else stay.
void QuyRemoveEndedInstanceFolders();
// A new, empty folder "@Quy" + four digits under the program's temporary folder.
QString QuyNewTempFolder();

// Separators after the root: "/" is 0, "/tmp/" and "/tmp/old" are 1, "/tmp/old/" is 2; a
// relative path is -1.
int QuyPathDepth(const QString& path);

bool QuyDirExists(const QString& folder);
// QuyDirExists with the reason when the folder is missing.
FileCheck QuyCheckDirExists(const QString& folder);
// Creates the folder when missing and tries a file in it.
FileCheck QuyCheckWriteToDir(const QString& folder);
// Passes when the folder exists or could be created; an empty name fails without a reason.
FileCheck QuyCheckForceDir(const QString& folder);
bool QuyForceFileDir(const QString& fileName);
// True when the folder is gone; a folder with content stays.
bool QuyRemoveEmptyDir(const QString& folder);

// The file-system root, the home folder and the data roots (documents, the data and
// configuration homes, the shared and the maker's data folder, the program folder, the
// temporary and the runtime folder), and every folder that holds one of them: never deleted
// or emptied as a whole.
bool QuyIsProtectedFolder(const QString& folder);
// Deletes the folder with all its content when it lies at least two levels deep and is not
// protected; never follows a link out of it. True when the folder is gone afterwards.
bool QuyDeleteFolderTree(const QString& folder);
// Empties a folder at least one level deep that is not protected (created when missing); true
// when it exists then.
bool QuyClearFolder(const QString& folder);

// Files of the subfolders first, then the folder's own files matching the mask, with path.
void DateienRekursivToItems(const QString& folder, const QString& mask, QStringList& list,
                            bool clearFirst);
// The same, skipping subfolders named ".svn".
void QuyDateienRekursivOhneSvn(const QString& folder, const QString& mask, QStringList& list,
                               bool clearFirst);
// The files of one folder matching the mask, with path.
void DateienMitPfadToItems(const QString& folder, const QString& mask, QStringList& list);
// The last matching path in case-insensitive text order, or an empty text.
QString QuyLastFileName(const QString& folder, const QString& mask, bool recursive);
