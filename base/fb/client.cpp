#include "base/fb/client_p.h"
#include "base/fb/error.h"
#include "base/fb/status_p.h"

#include <QDir>
#include <QFile>
#include <QtGlobal>
#include <cstdlib>
#include <ibase.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fb {

namespace {

// The engine keeps its lock files in /tmp/firebird, which Debian's server package creates for
// its own user and group; every Firebird tool of the machine meets there. It is used when the
// system made it and this user may write it; otherwise each user gets a folder of his own.
bool systemLockFolderUsable()
{
    const QByteArray shared("/tmp/firebird");
    struct stat info = {};
    if (::lstat(shared.constData(), &info) != 0 || !S_ISDIR(info.st_mode))
        return false;
    const passwd* firebird = ::getpwnam("firebird");
    const bool system = info.st_uid == 0 || (firebird && info.st_uid == firebird->pw_uid);
    return system && ::access(shared.constData(), W_OK | X_OK) == 0;
}

void prepareLockFolder()
{
    if (qEnvironmentVariableIsSet("FIREBIRD_LOCK") || systemLockFolderUsable())
        return;
    const QString own = QDir::tempPath() + QStringLiteral("/firebird-%1").arg(getuid());
    checkOwnLockFolder(own);
    qputenv("FIREBIRD_LOCK", QFile::encodeName(own));
}

// Without an orderly shutdown the embedded engine's threads may outlive the program's statics.
void shutdownAtExit()
{
    fb_shutdown(0, fb_shutrsn_exit_called);
}

struct Client
{
    Client()
    {
        prepareLockFolder();
        master = Firebird::fb_get_master_interface();
        util = master->getUtilInterface();
        provider = master->getDispatcher();
        std::atexit(shutdownAtExit);
    }

    Firebird::IMaster* master = nullptr;
    Firebird::IUtil* util = nullptr;
    Firebird::IProvider* provider = nullptr;
};

Client& client()
{
    static Client instance;
    return instance;
}

} // namespace

void checkOwnLockFolder(const QString& path)
{
    const QByteArray native = QFile::encodeName(path);
    ::mkdir(native.constData(), 0700);
    struct stat info = {};
    if (::lstat(native.constData(), &info) != 0 || !S_ISDIR(info.st_mode) ||
        info.st_uid != getuid() || (info.st_mode & 0777) != 0700)
        throw Error(QStringLiteral("Das Sperrverzeichnis der Datenbank\r%1\rgehört nicht diesem "
                                   "Benutzer oder ist nicht nur für ihn zugänglich (0700).\r"
                                   "Bitte löschen Sie es.")
                        .arg(path));
}

Firebird::IMaster* master()
{
    return client().master;
}

Firebird::IUtil* util()
{
    return client().util;
}

Firebird::IProvider* dispatcher()
{
    return client().provider;
}

} // namespace fb

namespace fb {

QString clientVersion()
{
    const unsigned version = util()->getClientVersion();
    return QStringLiteral("%1.%2").arg(version >> 8).arg(version & 0xFF);
}

void initClient()
{
    // A connect to no database fails at once, after the set-up.
    Status status;
    if (Firebird::IAttachment* attachment =
            dispatcher()->attachDatabase(status.get(), "", 0, nullptr))
        attachment->detach(status.get());
}

} // namespace fb
