#include "base/fb/client_p.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtGlobal>
#include <cstdlib>
#include <ibase.h>
#include <unistd.h>

namespace fb {

namespace {

// The engine keeps its lock files in /tmp/firebird, which Debian's server package creates for
// its own user and group. A process that may not write there gets a lock folder of its own.
void prepareLockFolder()
{
    if (qEnvironmentVariableIsSet("FIREBIRD_LOCK"))
        return;
    const QFileInfo shared(QStringLiteral("/tmp/firebird"));
    if (!shared.exists() || (shared.isDir() && shared.isWritable()))
        return;
    const QString own = QDir::tempPath() + QStringLiteral("/firebird-%1").arg(getuid());
    QDir().mkpath(own);
    QFile::setPermissions(own, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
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

} // namespace fb
