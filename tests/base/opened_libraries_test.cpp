/*
 * Runs the ZIP, Excel and encryption libraries through the same checks: opening a wrong file must
 * fail with a text that names the library, and loading the system's copy must give one shared
 * object.
 */
#include "base/crypto_library.h"
#include "base/xlsx_library.h"
#include "base/zip_library.h"

#include <functional>
#include <gtest/gtest.h>

// Each library opened on first use names itself in the German text when its file is missing or
// is another library; the callers show that text on their usual error path.
TEST(OpenedLibraries, RefuseMissingAndForeignFilesWithTheirName)
{
    struct Case
    {
        const char* kind;
        // The Open functions return different types, so each is wrapped to report just success or
        // failure; what was opened is dropped at once.
        std::function<bool(const QString&, QString*)> open;
    };
    const Case libraries[] = {
        {"ZIP-Bibliothek",
         [](const QString& file, QString* error) { return !!OpenZipLibrary(file, error); }},
        {"Excel-Bibliothek",
         [](const QString& file, QString* error) { return !!OpenXlsxLibrary(file, error); }},
        {"Verschlüsselungsbibliothek",
         [](const QString& file, QString* error) { return !!OpenCryptoLibrary(file, error); }},
    };
    // Both files are tried with each of the three libraries, six cases in all. The second one can
    // be loaded but lacks the functions looked for, so the ZIP row expects a text starting with
    // "Die ZIP-Bibliothek libz.so.1 ist unvollständig".
    const std::pair<const char*, const char*> files[] = {
        {"libnicht-da.so.1", "kann nicht geladen werden"},
        {"libz.so.1", "ist unvollständig"},
    };
    for (const Case& library : libraries) {
        for (const auto& [file, text] : files) {
            QString error;
            EXPECT_FALSE(library.open(QString::fromUtf8(file), &error)) << file;
            EXPECT_TRUE(
                error.startsWith(QStringLiteral("Die %1 %2 %3")
                                     .arg(QString::fromUtf8(library.kind), QString::fromUtf8(file),
                                          QString::fromUtf8(text))))
                << error.toStdString();
        }
    }
}

TEST(OpenedLibraries, SystemLibrariesOpenCompletelyOnceForTheProcess)
{
    QString error;
    const ZipLibrary* zip = LoadZipLibrary(&error);
    // The second load is tried only if the first succeeded; it passes no error pointer and must
    // return the same object.
    EXPECT_TRUE(zip && LoadZipLibrary(nullptr) == zip) << error.toStdString();
    const XlsxLibrary* xlsx = LoadXlsxLibrary(&error);
    EXPECT_TRUE(xlsx && LoadXlsxLibrary(nullptr) == xlsx) << error.toStdString();
    const CryptoLibrary* crypto = LoadCryptoLibrary(&error);
    EXPECT_TRUE(crypto && LoadCryptoLibrary(nullptr) == crypto) << error.toStdString();
}
