#pragma once

#include <QString>
#include <memory>
#include <zip.h>

// libzip, opened on the first archive read or written instead of linked to the program: it
// pulls in bzip2 and libcrypto, which a start without archives would load for nothing. The
// library is opened once and kept for the process; callers call its functions through these
// pointers in place of the zip_* functions.
struct ZipLibrary
{
    decltype(&zip_open) open = nullptr;
    decltype(&zip_close) close = nullptr;
    decltype(&zip_discard) discard = nullptr;
    decltype(&zip_get_error) getError = nullptr;
    decltype(&zip_error_code_zip) errorCodeZip = nullptr;
    decltype(&zip_error_init_with_code) errorInitWithCode = nullptr;
    decltype(&zip_error_strerror) errorStrError = nullptr;
    decltype(&zip_error_fini) errorFini = nullptr;
    decltype(&zip_set_default_password) setDefaultPassword = nullptr;
    decltype(&zip_set_archive_comment) setArchiveComment = nullptr;
    decltype(&zip_get_num_entries) getNumEntries = nullptr;
    decltype(&zip_get_name) getName = nullptr;
    decltype(&zip_stat_init) statInit = nullptr;
    decltype(&zip_stat_index) statIndex = nullptr;
    decltype(&zip_file_get_external_attributes) fileGetExternalAttributes = nullptr;
    decltype(&zip_fopen_index) fileOpenIndex = nullptr;
    decltype(&zip_fread) fileRead = nullptr;
    decltype(&zip_fclose) fileClose = nullptr;
    decltype(&zip_source_file) sourceFile = nullptr;
    decltype(&zip_source_free) sourceFree = nullptr;
    decltype(&zip_file_add) fileAdd = nullptr;
    decltype(&zip_set_file_compression) setFileCompression = nullptr;
};

// The process's libzip, opened on the first call. nullptr when it cannot be opened or lacks a
// function; error then gets a German text naming the library.
const ZipLibrary* LoadZipLibrary(QString* error);

// Opens the given library file as libzip (LoadZipLibrary opens libzip.so.4 through it).
std::unique_ptr<ZipLibrary> OpenZipLibrary(const QString& fileName, QString* error);
