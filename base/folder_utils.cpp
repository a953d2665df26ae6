/*
 * Provides private temporary folders per user and per program instance, creates, tests and deletes
 * folders, and lists files by mask. Each instance folder has a lock file beside it, held through
 * an open descriptor for the life of the process; a later start recognises ended instances by
 * locks it can take, and removes their folders. Deleting or clearing a tree first passes a depth
 * test and a comparison with the protected folders, then goes to removeTree. The listing functions
 * share collectFiles, which appends full paths to the caller's list.
 */
#include "base/folder_utils.h"

#include "base/errors.h"
#include "base/file_utils.h"
#include "base/path_inside.h"
#include "base/program_folders.h"
#include "base/text/file_name_text.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QStandardPaths>
#include <algorithm>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString withoutSlash(QString path)
{
    // Stops at one character, so "/" survives. Callers strip the slash because "link/" means the
    // folder behind the link, not the link itself.
    while (path.size() > 1 && path.endsWith(QLatin1Char('/')))
        path.chop(1);
    return path;
}

// Creates the folder with mode 0700, or accepts an existing one only when it is a real folder
// (not a link) owned by this user; its mode is then narrowed to 0700.
void ensurePrivateFolder(const QString& path)
{
    const QByteArray native = QFile::encodeName(path);
    // EEXIST is reported for an entry of any kind, so it passes here and the test below decides.
    if (::mkdir(native.constData(), 0700) != 0 && errno != EEXIST)
        throw QuyException(
            QStringLiteral("Das Verzeichnis\r%1\rkonnte nicht erstellt werden.").arg(path));
    // lstat() does not follow a link, so a link to a folder fails the folder test.
    struct stat info = {};
    if (::lstat(native.constData(), &info) != 0 || !S_ISDIR(info.st_mode) ||
        info.st_uid != ::getuid())
        throw QuyException(
            QStringLiteral("Das temporäre Verzeichnis\r%1\rgehört nicht diesem Benutzer.")
                .arg(path));
    // The umask can cut the mode given to mkdir, and an existing folder may be wider, such as
    // 0755; both end at 0700.
    if ((info.st_mode & 0777) != 0700)
        ::chmod(native.constData(), 0700);
}

const QString InstancePrefix = QStringLiteral("Instanz-");
const QString LockSuffix = QStringLiteral(".lock");

// Takes the lock file of a new instance folder under parent and holds it until the process
// ends; the name of the folder. The process number names it, with a counter when a process of
// the same number elsewhere (another container) holds that name.
QString holdInstanceLock(const QString& parent)
{
    // Process 4711 tries "Instanz-4711", then "Instanz-4711-1" up to "Instanz-4711-99", and throws
    // after that.
    for (int n = 0; n < 100; ++n) {
        const QString name = InstancePrefix + QString::number(::getpid()) +
                             (n == 0 ? QString() : QLatin1Char('-') + QString::number(n));
        const QByteArray native = QFile::encodeName(parent + name + LockSuffix);
        // O_CLOEXEC closes the descriptor in programs started from here; an inherited one would
        // keep the lock after this process has ended. O_NOFOLLOW refuses a link in place of the
        // lock file.
        const int fd = ::open(native.constData(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd < 0)
            continue;
        // The lock belongs to the opened file, not to its name. If the name now leads to another
        // file, a second process could lock that one and use the same folder, so device and inode
        // must agree.
        struct stat opened = {};
        struct stat named = {};
        // Still the file of that name: an ending start may have removed it meanwhile.
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::fstat(fd, &opened) == 0 &&
            ::lstat(native.constData(), &named) == 0 && opened.st_ino == named.st_ino &&
            opened.st_dev == named.st_dev)
            return name; // the descriptor stays open: the lock lives as long as the process
        ::close(fd);
    }
    throw QuyException(
        QStringLiteral("Im Verzeichnis\r%1\rist kein temporärer Name mehr frei.").arg(parent));
}

// Deletes a file, a link or a folder with its content. A link is removed itself, never the
// folder it points to.
bool removeTree(const QString& path)
{
    const QFileInfo info(path);
    // The link test is needed because isDir() follows links and would lead into the target folder.
    if (info.isSymLink() || !info.isDir())
        return QFile::remove(path);
    bool removed = true;
    const QDir folder(path);
    // Hidden and system entries have to be included, or they would stay and make rmdir() fail.
    const QFileInfoList entries =
        folder.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    for (const QFileInfo& entry : entries)
        removed = removeTree(entry.filePath()) && removed;
    return folder.rmdir(path) && removed;
}

// The folder itself resolved, but a link as the last part stays that link: deleting a link
// removes the link only.
QString ownPath(const QString& folder)
{
    // cleanPath() also drops a trailing slash, so fileName() below is not empty. If "/tmp/link"
    // leads to "/data", then "/tmp/link/x" becomes "/data/x".
    const QString clean = QDir::cleanPath(QDir().absoluteFilePath(folder));
    if (clean == QLatin1String("/"))
        return clean;
    const QFileInfo info(clean);
    const QString parent = QuyResolvedPath(info.path());
    if (parent.isEmpty())
        return clean;
    // The root already ends in a slash; a second one would spoil the comparison with the protected
    // folders.
    return parent == QLatin1String("/") ? parent + info.fileName()
                                        : parent + QLatin1Char('/') + info.fileName();
}

QStringList protectedRoots()
{
    QStringList roots = {QStringLiteral("/"),
                         QDir::homePath(),
                         GetTempFolder(),
                         ProgramFolder(),
                         GetDataFolder(true, QString(), QString()),
                         GetDataFolder(false, QString(), QString()) + kMakerFolderName,
                         qEnvironmentVariable("XDG_RUNTIME_DIR")};
    for (const auto location :
         {QStandardPaths::HomeLocation, QStandardPaths::DocumentsLocation,
          QStandardPaths::DesktopLocation, QStandardPaths::GenericDataLocation,
          QStandardPaths::GenericConfigLocation, QStandardPaths::GenericCacheLocation})
        roots.append(QStandardPaths::writableLocation(location));
    // Resolved like the parent in ownPath, so that both sides compare as real paths. Unset or
    // unresolvable roots drop out.
    QStringList resolved;
    for (const QString& root : roots) {
        const QString real = root.isEmpty() ? QString() : QuyResolvedPath(root);
        if (!real.isEmpty())
            resolved.append(real);
    }
    return resolved;
}

bool pathExists(const QString& path)
{
    // A dangling link counts as existing, so a leftover one is neither overlooked when deleting
    // nor taken for a free name.
    const QFileInfo info(path);
    return info.exists() || info.isSymLink();
}

QStringList nameFilters(const QString& mask)
{
    // "*.*" also means names without a dot, as the masks have always done.
    return {mask == QLatin1String("*.*") ? QStringLiteral("*") : mask};
}

void collectFiles(const QString& folder, const QString& mask, QStringList& list, bool recursive,
                  bool skipSvn)
{
    const QDir dir(folder);
    const QString prefix = QuyIncludeBackslash(folder);
    if (recursive) {
        // Linked folders are left out, which keeps the search inside the tree and free of loops.
        const QStringList subfolders =
            dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden | QDir::NoSymLinks,
                          QDir::Name | QDir::IgnoreCase);
        for (const QString& name : subfolders) {
            if (skipSvn && name.compare(QLatin1String(".svn"), Qt::CaseInsensitive) == 0)
                continue;
            // Subfolders come before the folder's own files: "/a/z/c.txt" is listed ahead of
            // "/a/b.txt".
            collectFiles(prefix + name, mask, list, true, skipSvn);
        }
    }
    // Hidden files are not listed, although hidden subfolders are searched.
    const QStringList files =
        dir.entryList(nameFilters(mask), QDir::Files, QDir::Name | QDir::IgnoreCase);
    for (const QString& name : files)
        list.append(prefix + name);
}

} // namespace

QString QuyExeDir()
{
    return QuyIncludeBackslash(QCoreApplication::applicationDirPath());
}

QString QuyPersonalFolder()
{
    QString path;
    // Falls back to the home folder when no personal folder is found.
    if (!GetPersonalFolder(path))
        path = QDir::homePath();
    return QuyIncludeBackslash(path);
}

QString QuyUserTempDir()
{
    const QString program = QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    // The runtime folder needs just the program's name. In the temporary folder the user number is
    // added, so that users do not meet in one folder.
    const QString path =
        !runtime.isEmpty() && QFileInfo(runtime).isDir()
            ? QuyIncludeBackslash(runtime) + program
            : GetTempFolder() + program + QLatin1Char('-') + QString::number(::getuid());
    ensurePrivateFolder(path);
    return QuyIncludeBackslash(path);
}

QString QuyProgramTempDir()
{
    const QString parent = QuyUserTempDir();
    static QHash<QString, QString> held; // parent folder -> this instance's folder name
    // Refers to the entry in the hash, so the name set below is kept and later calls reuse the
    // same lock. If taking the lock throws, the entry stays empty and the next call tries again.
    QString& name = held[parent];
    if (name.isEmpty()) {
        name = holdInstanceLock(parent);
        // A folder left by an ended instance of the same number starts empty.
        if (QFileInfo(parent + name).isDir()) {
            // Ownership is checked before anything is deleted. Clearing happens just once, right
            // after the lock was taken, so the instance's own files survive later calls.
            ensurePrivateFolder(parent + name);
            QuyClearFolder(parent + name);
        }
    }
    // Runs at each call, so a folder that was deleted meanwhile is made again.
    ensurePrivateFolder(parent + name);
    return parent + name + QLatin1Char('/');
}

void QuyRemoveEndedInstanceFolders()
{
    const QString parent = QuyUserTempDir();
    // Names compared in code: a name filter would compile a regular expression at every start.
    QStringList locks;
    // The names are collected first, because the loop below deletes entries from this same folder.
    for (QDirIterator entries(parent, QDir::Files | QDir::Hidden); entries.hasNext();) {
        const QString name = entries.nextFileInfo().fileName();
        if (name.startsWith(InstancePrefix, Qt::CaseInsensitive) &&
            name.endsWith(LockSuffix, Qt::CaseInsensitive))
            locks << name;
    }
    for (const QString& lock : locks) {
        const QByteArray native = QFile::encodeName(parent + lock);
        // Opened without O_CREAT, so a lock file that another start has just removed is not made
        // anew.
        const int fd = ::open(native.constData(), O_RDWR | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0)
            continue;
        // Only a lock that nobody holds any more belongs to an ended instance.
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
            // The folder goes while the lock is still held and before the lock file does, so no
            // new instance can use the name during the deletion. "Instanz-4711.lock" without its
            // suffix names the folder.
            QuyDeleteFolderTree(parent + lock.chopped(LockSuffix.size()));
            ::unlink(native.constData());
        }
        ::close(fd);
    }
}

QString QuyNewTempFolder()
{
    const QString parent = QuyProgramTempDir();
    for (int number = 0; number <= 9999; ++number) {
        const QString path = parent + QStringLiteral("@Quy%1").arg(number, 4, 10, QLatin1Char('0'));
        // mkdir() decides: it fails when another process takes the name after the test, and the
        // next number is tried.
        if (!pathExists(path) && QDir().mkdir(path))
            return QuyIncludeBackslash(path);
    }
    throw QuyException(
        QStringLiteral("Im Verzeichnis\r%1\rist kein temporärer Name mehr frei.").arg(parent));
}

int QuyPathDepth(const QString& path)
{
    if (!path.startsWith(QLatin1Char('/')))
        return -1;
    // Slashes are simply counted: "/tmp" gives 0, "/tmp/a" gives 1 and "/tmp/a/b" gives 2. A
    // relative path gives -1 and so fails the depth tests of the deleting functions.
    return int(path.count(QLatin1Char('/'))) - 1;
}

bool QuyDirExists(const QString& folder)
{
    return !folder.isEmpty() && QFileInfo(QuyIncludeBackslash(folder)).isDir();
}

FileCheck QuyCheckDirExists(const QString& folder)
{
    return QuyDirExists(folder) ? FileCheck::passed()
                                : FileCheck::failed(QuyDirNotFoundText(folder));
}

FileCheck QuyCheckWriteToDir(const QString& folder)
{
    // Creates a missing folder as a side effect. The reason of the inner check is replaced by the
    // "not found" text.
    if (!QuyCheckForceDir(folder).ok())
        return FileCheck::failed(QuyDirNotFoundText(folder));
    const QString probe = QuyIncludeBackslash(folder) +
                          QuyNewTempFileName(folder, QStringLiteral(".tmp")) +
                          QStringLiteral(".tmp");
    QFile file(probe);
    // NewOnly makes sure that the probe is a new file, so no existing one is opened and then
    // deleted.
    const bool written = file.open(QIODevice::NewOnly | QIODevice::WriteOnly);
    file.close();
    // Deleting the probe is part of the test; a folder where that fails does not pass.
    if (written && file.remove())
        return FileCheck::passed();
    return FileCheck::failed(QStringLiteral("Sie haben keine Schreibrechte für das Verzeichnis\r") +
                             folder);
}

FileCheck QuyCheckForceDir(const QString& folder)
{
    const QString path = folder.trimmed();
    if (path.isEmpty())
        return FileCheck::failed(QString());
    if (QuyDirExists(path))
        return FileCheck::passed();
    QDir().mkpath(path);
    // Looks again instead of trusting the result of mkpath(), so a folder that another process
    // made meanwhile counts as success.
    if (QuyDirExists(path))
        return FileCheck::passed();
    return FileCheck::failed(QStringLiteral("Das Verzeichnis\r") + path +
                                 QStringLiteral("\rkonnte nicht erstellt werden."),
                             FileCheck::Box::Information);
}

bool QuyForceFileDir(const QString& fileName)
{
    // A bare file name gives the folder ".", so nothing has to be created.
    return QuyCheckForceDir(QFileInfo(fileName).path()).ok();
}

bool QuyRemoveEmptyDir(const QString& folder)
{
    const QString path = withoutSlash(folder);
    if (!pathExists(path))
        return true;
    // rmdir() removes empty folders only; a filled one stays and the result is false.
    QDir().rmdir(path);
    return !pathExists(path);
}

bool QuyIsProtectedFolder(const QString& folder)
{
    const QString path = ownPath(folder);
    if (path == QLatin1String("/"))
        return true;
    for (const QString& root : protectedRoots()) {
        // Protects each root and the folders above it, not those below: with the root "/home/x",
        // "/home" is protected and "/home/x/docs" is not, unless it is a root itself. The added
        // slash keeps "/home/ab" from passing as a parent of "/home/abc".
        if (root == path || root.startsWith(path + QLatin1Char('/')))
            return true;
    }
    return false;
}

bool QuyDeleteFolderTree(const QString& folder)
{
    // Tested before anything is removed; absolute paths directly below a top-level folder, such as
    // "/tmp/a", are refused by their depth of 1.
    if (QuyPathDepth(folder) <= 1 || QuyIsProtectedFolder(folder))
        return false;
    const QString path = withoutSlash(folder);
    if (pathExists(path))
        removeTree(path);
    // A folder that was missing from the start counts as deleted; one removed in part does not.
    return !pathExists(path);
}

bool QuyClearFolder(const QString& folder)
{
    // One level less than for deleting is enough, since the folder itself remains.
    if (QuyPathDepth(folder) <= 0 || QuyIsProtectedFolder(folder))
        return false;
    const QString path = withoutSlash(folder);
    const QFileInfo info(path);
    if (info.isDir() && !info.isSymLink()) {
        // Only the content goes, so the folder keeps its owner and mode (the private
        // temporary folder stays 0700).
        const QFileInfoList entries = QDir(path).entryInfoList(
            QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
        for (const QFileInfo& entry : entries)
            removeTree(entry.filePath());
    } else if (pathExists(path)) {
        // A file or a link in the folder's place is removed itself, and the check below then
        // creates a real folder there.
        removeTree(path);
    }
    return QuyCheckForceDir(folder).ok();
}

void DateienRekursivToItems(const QString& folder, const QString& mask, QStringList& list,
                            bool clearFirst)
{
    if (clearFirst)
        list.clear();
    collectFiles(folder, mask, list, true, false);
}

void QuyDateienRekursivOhneSvn(const QString& folder, const QString& mask, QStringList& list,
                               bool clearFirst)
{
    if (clearFirst)
        list.clear();
    collectFiles(folder, mask, list, true, true);
}

void DateienMitPfadToItems(const QString& folder, const QString& mask, QStringList& list)
{
    collectFiles(folder, mask, list, false, false);
}

QString QuyLastFileName(const QString& folder, const QString& mask, bool recursive)
{
    QStringList files;
    collectFiles(folder, mask, files, recursive, false);
    if (files.isEmpty())
        return {};
    // collectFiles sorts within each folder only, so the whole list is sorted again. Full paths
    // are compared, so with subfolders "/a/z/1.txt" comes after "/a/b.txt".
    std::sort(files.begin(), files.end(), [](const QString& a, const QString& b) {
        return a.compare(b, Qt::CaseInsensitive) < 0;
    });
    return files.last();
}
