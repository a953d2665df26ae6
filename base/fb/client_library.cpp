/*
 * Finds the loaded library by asking the dynamic linker which file holds one of its functions, and
 * takes the version from the library itself.
 */
#include "base/fb/client_library.h"

#include <QFile>
#include <QFileInfo>
#include <dlfcn.h>
#include <firebird/Interface.h>
#include <ibase.h>

namespace fb {

QString clientLibraryFile()
{
    Dl_info info{};
    if (dladdr(reinterpret_cast<void*>(&Firebird::fb_get_master_interface), &info) == 0 ||
        !info.dli_fname)
        return QString();
    // canonicalFilePath() resolves symbolic links and gives an empty string for a missing file.
    return QFileInfo(QFile::decodeName(info.dli_fname)).canonicalFilePath();
}

QString clientLibraryVersion()
{
    char text[256] = {};
    isc_get_client_version(text);
    return QString::fromLatin1(text).trimmed();
}

} // namespace fb
