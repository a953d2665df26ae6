/*
 * Fills a table of libcurl functions at run time and starts the library before anyone receives the
 * table. LoadCurlLibrary is the entry for normal use and OpenCurlLibrary does the work for a given
 * file.
 */
#include "base/net/curl_library.h"

#include "base/dynamic_library.h"

std::unique_ptr<CurlLibrary> OpenCurlLibrary(const QString& fileName, QString* error)
{
    // Needed only once, so it stays out of the table; the lambda captures it by reference because
    // it is called after the lambda has returned.
    decltype(&curl_global_init) globalInit = nullptr;
    auto curl = OpenDynamicLibrary<CurlLibrary>(
        fileName, QStringLiteral("Die Netzwerkbibliothek %1").arg(fileName), error,
        [&globalInit](DynamicLibrary& library, CurlLibrary& curl) {
            library.resolve("curl_global_init", globalInit)
                .resolve("curl_easy_init", curl.easyInit)
                .resolve("curl_easy_setopt", curl.easySetOpt)
                .resolve("curl_easy_perform", curl.easyPerform)
                .resolve("curl_easy_getinfo", curl.easyGetInfo)
                .resolve("curl_easy_strerror", curl.easyStrError)
                .resolve("curl_easy_cleanup", curl.easyCleanup)
                .resolve("curl_slist_append", curl.slistAppend)
                .resolve("curl_slist_free_all", curl.slistFreeAll);
        });
    if (!curl)
        return nullptr;
    // Global initialisation has to precede the easy functions. On failure the table is released,
    // and error may be null.
    if (globalInit(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
        if (error)
            *error = QStringLiteral("Die Netzwerkbibliothek %1 kann nicht gestartet werden.")
                         .arg(fileName);
        return nullptr;
    }
    return curl;
}

const CurlLibrary* LoadCurlLibrary(QString* error)
{
    return LoadDynamicLibraryOnce<&OpenCurlLibrary>("libcurl.so.4", error);
}
