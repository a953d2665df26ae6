#pragma once

#include "base/dates/date_time.h"

#include <QByteArray>
#include <QString>
#include <optional>

// What the update server announces and whether it is worth installing: the names of the
// information file and the installer on the server, the announced installer read from the
// information file, and the decision between the running program and the announced one.

// "update.<n>.log" / "update.<n>.exe"; number 0 gives "update.log" / "update.exe".
QString UpdateInfoName(int number);
QString UpdateExeName(int number);
// The day this program was built.
TDateTime ProgramBuildDate();

// One installer of the information file.
struct UpdateFileInfo
{
    qint64 Size = 0;
    TDateTime Date;
    QString Version;
};

// The "File" under "Files" whose "Name" is exeName (ignoring case); nullopt when there is none.
// The bytes are UTF-8; a malformed document raises EZymXmlException.
std::optional<UpdateFileInfo> FindUpdateFile(const QByteArray& document, const QString& exeName);

// Dotted version numbers compared number by number; a missing number counts as 0.
int CompareVersions(const QString& left, const QString& right);

enum class UpdateState
{
    NotPossible = 0, // older or same version of an earlier day: nothing to install
    NotNeeded = 1,   // same version of the same day: may be installed again
    Available = 2,   // newer version, or the same version built later
};
UpdateState DecideUpdate(const QString& programVersion, TDateTime programDate,
                         const QString& remoteVersion, TDateTime remoteDate);
