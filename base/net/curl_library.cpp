#include "base/net/curl_library.h"

#include <QLibrary>

namespace {

template <typename Function> bool resolve(QLibrary& library, const char* name, Function& function)
{
    function = reinterpret_cast<Function>(library.resolve(name));
    return function != nullptr;
}

void setError(QString* error, const QString& text)
{
    if (error)
        *error = text;
}

} // namespace

std::unique_ptr<CurlLibrary> OpenCurlLibrary(const QString& fileName, QString* error)
{
    // Never unloaded: QLibrary leaves the library loaded when the object goes.
    QLibrary library(fileName);
    if (!library.load()) {
        setError(error, QStringLiteral("Die Netzwerkbibliothek %1 kann nicht geladen werden: %2")
                            .arg(fileName, library.errorString()));
        return nullptr;
    }
    auto curl = std::make_unique<CurlLibrary>();
    decltype(&curl_global_init) globalInit = nullptr;
    const bool complete = resolve(library, "curl_global_init", globalInit) &&
                          resolve(library, "curl_easy_init", curl->easyInit) &&
                          resolve(library, "curl_easy_setopt", curl->easySetOpt) &&
                          resolve(library, "curl_easy_perform", curl->easyPerform) &&
                          resolve(library, "curl_easy_getinfo", curl->easyGetInfo) &&
                          resolve(library, "curl_easy_strerror", curl->easyStrError) &&
                          resolve(library, "curl_easy_cleanup", curl->easyCleanup) &&
                          resolve(library, "curl_slist_append", curl->slistAppend) &&
                          resolve(library, "curl_slist_free_all", curl->slistFreeAll);
    if (!complete) {
        setError(error, QStringLiteral("Die Netzwerkbibliothek %1 ist unvollständig: %2")
                            .arg(fileName, library.errorString()));
        return nullptr;
    }
    if (globalInit(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
        setError(
            error,
            QStringLiteral("Die Netzwerkbibliothek %1 kann nicht gestartet werden.").arg(fileName));
        return nullptr;
    }
    return curl;
}

const CurlLibrary* LoadCurlLibrary(QString* error)
{
    static QString loadError;
    static const std::unique_ptr<CurlLibrary> curl =
        OpenCurlLibrary(QStringLiteral("libcurl.so.4"), &loadError);
    if (!curl)
        setError(error, loadError);
    return curl.get();
}
