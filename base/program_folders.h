#pragma once

#include <QStandardPaths>
#include <QString>

// Where the program keeps its files. Every folder text ends with "/".

// The maker's folder under the data folder; the program's own sub-folder name is empty, so the
// program's data folder is the maker's folder itself.
inline const QString kMakerFolderName = QStringLiteral("Tolvance");
inline const QString kProgramSubFolderName;
// A file of this name beside the program moves the per-user data to the roaming location.
inline const QString kRoamingMarkerName = QStringLiteral("Roaming.zym");

// The current path of a well-known folder; false when the system has none.
bool GetShellFolder(QStandardPaths::StandardLocation folderId, QString& path);

// The data folder: with common the shared one (the first writable system data folder), else
// the user's (the XDG data home, or the XDG config home when the roaming marker lies beside the
// program). With top, top/ and sub/ are appended and created. Without a usable base folder the
// program's folder, unchanged. A top or sub that would leave the data folder (absolute, "..", a
// link on the way pointing elsewhere) raises a QuyException.
QString GetDataFolder(bool common, const QString& sub, const QString& top);
QString GetUserDataFolder(const QString& sub, const QString& top);
// The folder of the program ini file: the maker's folder of the user.
QString GetIniFolder();

// The user's documents folder; false when there is none.
bool GetPersonalFolder(QString& path);
// The system's temporary folder.
QString GetTempFolder();
QString TempDirectory();

// The folder of the program's own files, normally the program file's folder. Tests point it at a
// temporary folder so that files "beside the program" never touch the build tree.
QString ProgramFolder();
void SetProgramFolder(const QString& folder);

// Whether the roaming marker lay beside the program when it was first asked.
bool UseRoamingFolder();
// Looks for the marker again (the start of a test that places or removes it).
void RetestRoamingMarker();

// Trimmed, with a trailing "/"; an empty text stays empty.
QString TrimPath(const QString& path);

// %NAME% replaced by its value; the Windows names of the folder table stand for their
// counterparts here (%APPDATA% the XDG config home, %LOCALAPPDATA% the XDG data home,
// %USERPROFILE% the home folder, %TEMP% the temporary folder, %ProgramData% and
// %ALLUSERSPROFILE% the common data folder); any other name is read from the environment, and an
// unknown one stays as it is.
QString ExpandEnvStr(const QString& text);
// A path under one of the table's folders written with its %NAME%, so it fits another user.
QString PathToEnvVars(const QString& path);
