#pragma once

#include <QString>
#include <curl/curl.h>
#include <memory>

// libcurl, opened on the first transfer instead of linked to the program: it pulls in two dozen
// libraries of its own (TLS, Kerberos, LDAP, SSH, ...) that a start without mail or download
// would load for nothing. The library is opened and initialised once and kept for the process;
// callers call its functions through these pointers in place of the curl_* functions.
struct CurlLibrary
{
    decltype(&curl_easy_init) easyInit = nullptr;
    decltype(&curl_easy_setopt) easySetOpt = nullptr;
    decltype(&curl_easy_perform) easyPerform = nullptr;
    decltype(&curl_easy_getinfo) easyGetInfo = nullptr;
    decltype(&curl_easy_strerror) easyStrError = nullptr;
    decltype(&curl_easy_cleanup) easyCleanup = nullptr;
    decltype(&curl_slist_append) slistAppend = nullptr;
    decltype(&curl_slist_free_all) slistFreeAll = nullptr;
};

// The process's libcurl, opened on the first call. nullptr when it cannot be opened, lacks a
// function or fails to start; error then gets a German text naming the library.
const CurlLibrary* LoadCurlLibrary(QString* error);

// Opens the given library file as libcurl (LoadCurlLibrary opens libcurl.so.4 through it).
std::unique_ptr<CurlLibrary> OpenCurlLibrary(const QString& fileName, QString* error);
