/*
 * Fills a ZipLibrary with libzip's functions from a shared library opened at run time:
 * LoadZipLibrary supplies the library name and the single opening per process, and OpenZipLibrary
 * supplies the table that pairs each symbol with its member.
 */
#include "base/zip_library.h"

#include "base/dynamic_library.h"

std::unique_ptr<ZipLibrary> OpenZipLibrary(const QString& fileName, QString* error)
{
    return OpenDynamicLibrary<ZipLibrary>(
        fileName, QStringLiteral("Die ZIP-Bibliothek %1").arg(fileName), error,
        [](DynamicLibrary& library, ZipLibrary& zip) {
            // The symbol in the string must be the function whose type the member takes by
            // decltype. A further zip_* function needs both a member in ZipLibrary and a line
            // here, otherwise its pointer stays nullptr and a call through it crashes.
            library.resolve("zip_open", zip.open)
                .resolve("zip_close", zip.close)
                .resolve("zip_discard", zip.discard)
                .resolve("zip_get_error", zip.getError)
                .resolve("zip_error_code_zip", zip.errorCodeZip)
                .resolve("zip_error_init_with_code", zip.errorInitWithCode)
                .resolve("zip_error_strerror", zip.errorStrError)
                .resolve("zip_error_fini", zip.errorFini)
                .resolve("zip_set_default_password", zip.setDefaultPassword)
                .resolve("zip_set_archive_comment", zip.setArchiveComment)
                .resolve("zip_get_num_entries", zip.getNumEntries)
                .resolve("zip_get_name", zip.getName)
                .resolve("zip_stat_init", zip.statInit)
                .resolve("zip_stat_index", zip.statIndex)
                .resolve("zip_file_get_external_attributes", zip.fileGetExternalAttributes)
                .resolve("zip_fopen_index", zip.fileOpenIndex)
                .resolve("zip_fread", zip.fileRead)
                .resolve("zip_fclose", zip.fileClose)
                .resolve("zip_source_file", zip.sourceFile)
                .resolve("zip_source_free", zip.sourceFree)
                .resolve("zip_file_add", zip.fileAdd)
                .resolve("zip_set_file_compression", zip.setFileCompression);
        });
}

const ZipLibrary* LoadZipLibrary(QString* error)
{
    // The 4 in the name is libzip's ABI number; the function types come from the zip.h the program
    // is built with, so the two have to match.
    return LoadDynamicLibraryOnce<&OpenZipLibrary>("libzip.so.4", error);
}
