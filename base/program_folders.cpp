/*
 * Works out the program's folders and translates between real paths and %NAME% forms. The folder
 * functions return paths ending in a slash, so a file name can be appended directly. A marker file
 * in the program folder decides whether user data goes to the config or the data location; that
 * answer is cached and renewed by SetProgramFolder. GetDataFolder also creates what it returns,
 * after checking the names and the links on the way. Both translations read their values through
 * variableValue.
 */
#include "base/program_folders.h"

#include "base/errors.h"
#include "base/path_inside.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <optional>

namespace {

// Empty means not tested yet, which differs from tested and absent.
std::optional<bool> roamingMarker;

QString withSlash(const QString& path)
{
    return path.endsWith(QLatin1Char('/')) ? path : path + QLatin1Char('/');
}

QString withoutSlash(QString path)
{
    // Strips every trailing slash, so "/" becomes empty; callers have to allow for that.
    while (path.endsWith(QLatin1Char('/')))
        path.chop(1);
    return path;
}

QString& programFolderOverride()
{
    static QString folder;
    return folder;
}

// The first system data folder this user may write to; empty when there is none.
QString commonDataBase()
{
    const QString own = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    const QStringList all = QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation);
    for (const QString& dir : all) {
        const QFileInfo info(dir);
        // The standard locations include the user's own folder, which must not serve as the common
        // one.
        if (dir != own && info.isDir() && info.isWritable())
            return dir;
    }
    return QString();
}

// Creates the missing folders of path; the user's own ones readable by the user alone.
void createPath(const QString& path, bool privateFolders)
{
    if (!privateFolders) {
        // Shared folders take their mode from the process's umask.
        QDir().mkpath(path);
        return;
    }
    const QString clean = QDir::cleanPath(path);
    QString partial;
    // "/a/b" splits into "", "a" and "b", so partial grows as "/", "/a/" and "/a/b/". The empty
    // first part only supplies the leading slash.
    for (const QString& part : clean.split(QLatin1Char('/'))) {
        partial += part + QLatin1Char('/');
        // The mode is given at creation, so a new folder is never open to others for a moment.
        // Existing folders keep theirs.
        if (!part.isEmpty() && !QFileInfo(partial).isDir())
            QDir().mkdir(partial,
                         QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
}

// The value a name of the folder table stands for here; nullopt for other names.
std::optional<QString> folderVariable(const QString& name)
{
    const auto is = [&](const char* candidate) {
        return name.compare(QLatin1String(candidate), Qt::CaseInsensitive) == 0;
    };
    // APPDATA and LOCALAPPDATA match the two locations GetDataFolder chooses between.
    if (is("APPDATA"))
        return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    if (is("LOCALAPPDATA"))
        return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (is("USERPROFILE"))
        return QDir::homePath();
    if (is("TEMP") || is("TMP"))
        return QDir::tempPath();
    if (is("ProgramData") || is("ALLUSERSPROFILE"))
        return commonDataBase();
    return std::nullopt;
}

QString variableValue(const QString& name)
{
    // A table name wins over an environment variable of the same name, even when its value is
    // empty. The size test keeps "/" from being stripped to nothing.
    if (const auto value = folderVariable(name))
        return value->size() > 1 ? withoutSlash(*value) : *value;
    return qEnvironmentVariable(name.toLocal8Bit().constData());
}

} // namespace

bool GetShellFolder(QStandardPaths::StandardLocation folderId, QString& path)
{
    const QString location = QStandardPaths::writableLocation(folderId);
    // On failure path keeps its old value.
    if (location.isEmpty())
        return false;
    path = withSlash(location);
    return true;
}

QString GetDataFolder(bool common, const QString& sub, const QString& top)
{
    QString base;
    if (common)
        base = commonDataBase();
    else
        base = QStandardPaths::writableLocation(UseRoamingFolder()
                                                    ? QStandardPaths::GenericConfigLocation
                                                    : QStandardPaths::GenericDataLocation);
    // Returns before sub and top are looked at, so nothing is created in the program folder.
    if (base.isEmpty())
        return ProgramFolder();
    QString path = withSlash(base);
    // Without top the base itself is returned and sub is ignored.
    if (top.isEmpty())
        return path;
    // Both names are checked before they are joined; sub may span several levels, such as "a/b".
    for (const QString& part : {top, sub}) {
        if (!part.isEmpty() && !QuyIsPlainSubPath(part))
            throw QuyException(
                QStringLiteral("Der Ordnername \"%1\" ist hier nicht erlaubt.").arg(part));
    }
    path += top + QLatin1Char('/');
    if (!sub.isEmpty())
        path += sub + QLatin1Char('/');
    // Plain names can still lead outside through an existing link. This must come before
    // createPath, or folders could be created there.
    if (!QuyIsInsideFolder(base, path))
        throw QuyException(QStringLiteral("Das Verzeichnis %1 liegt nicht im Datenverzeichnis %2.")
                               .arg(path, base));
    createPath(path, !common);
    return path;
}

QString GetUserDataFolder(const QString& sub, const QString& top)
{
    return GetDataFolder(false, sub, top);
}

QString GetIniFolder()
{
    return GetUserDataFolder(kProgramSubFolderName, kMakerFolderName);
}

bool GetPersonalFolder(QString& path)
{
    return GetShellFolder(QStandardPaths::DocumentsLocation, path);
}

QString GetTempFolder()
{
    return withSlash(QDir::tempPath());
}

QString TempDirectory()
{
    return GetTempFolder();
}

bool UseRoamingFolder()
{
    // Tested on first use only; a marker added later goes unnoticed until RetestRoamingMarker
    // runs.
    if (!roamingMarker)
        RetestRoamingMarker();
    return *roamingMarker;
}

void RetestRoamingMarker()
{
    roamingMarker = QFileInfo::exists(ProgramFolder() + kRoamingMarkerName);
}

QString ProgramFolder()
{
    const QString& folder = programFolderOverride();
    return folder.isEmpty() ? withSlash(QCoreApplication::applicationDirPath()) : folder;
}

void SetProgramFolder(const QString& folder)
{
    // An empty folder removes the override; withSlash would turn it into "/".
    programFolderOverride() = folder.isEmpty() ? QString() : withSlash(folder);
    // The marker lies in the program folder, so the cached answer is stale once that changes.
    RetestRoamingMarker();
}

QString TrimPath(const QString& path)
{
    qsizetype begin = 0;
    qsizetype end = path.size();
    // Codes up to 32 cover the blank, tabs, line breaks and other control characters.
    while (begin < end && path.at(begin).unicode() <= 32)
        ++begin;
    while (end > begin && path.at(end - 1).unicode() <= 32)
        --end;
    const QString trimmed = path.mid(begin, end - begin);
    // A blank input stays empty, since a slash would make it the root folder.
    return trimmed.isEmpty() ? trimmed : withSlash(trimmed);
}

QString ExpandEnvStr(const QString& text)
{
    QString result;
    qsizetype pos = 0;
    while (pos < text.size()) {
        const qsizetype open = text.indexOf(QLatin1Char('%'), pos);
        const qsizetype close = open < 0 ? -1 : text.indexOf(QLatin1Char('%'), open + 1);
        // Without a closing "%" the rest is copied as it is.
        if (close < 0) {
            result += text.mid(pos);
            break;
        }
        result += text.mid(pos, open - pos);
        const QString name = text.mid(open + 1, close - open - 1);
        const QString value = name.isEmpty() ? QString() : variableValue(name);
        // In "50%X%TEMP%" with X unknown, "%X" is kept and the scan resumes at the second "%", so
        // %TEMP% is still expanded.
        if (value.isEmpty()) {
            // Unknown: the first "%" stays, the second may open a name of its own.
            result += QLatin1Char('%') + name;
            pos = close;
        } else {
            // The inserted value is not scanned again, so a "%" inside it stays literal.
            result += value;
            pos = close + 1;
        }
    }
    return result;
}

QString PathToEnvVars(const QString& path)
{
    // Order matters, because a replaced path starts with "%" and no longer matches an absolute
    // folder. USERPROFILE comes last so that folders inside the home folder get their closer name
    // first: with APPDATA at "/home/u/.config", "/home/u/.config/a" becomes "%APPDATA%/a".
    static const char* const table[] = {
        "ALLUSERSPROFILE",
        "APPDATA",
        "CommonProgramFiles",
        "CommonProgramFiles(x86)",
        "CommonProgramW6432",
        "LOCALAPPDATA",
        "ProgramData",
        "ProgramFiles",
        "ProgramFiles(x86)",
        "ProgramW6432",
        "TEMP",
        "USERPROFILE",
    };
    QString result = path;
    for (const char* name : table) {
        // Paths are case-sensitive here, and only whole folder names are replaced.
        const QString value = withoutSlash(variableValue(QLatin1String(name)));
        // An empty value would match every absolute path in the test below, as "" plus "/" is "/".
        if (value.isEmpty())
            continue;
        // With TEMP at "/tmp", "/tmp/a" becomes "%TEMP%/a" while "/tmp2/a" stays.
        if (result == value || result.startsWith(value + QLatin1Char('/')))
            result = QLatin1Char('%') + QLatin1String(name) + QLatin1Char('%') +
                     result.mid(value.size());
    }
    return result;
}
