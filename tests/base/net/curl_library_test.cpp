/*
 * Checks that opening libcurl by file name fails with a null result and an error text naming the
 * file, and that the process-wide loader hands out one shared function table.
 */
#include "base/net/curl_library.h"

#include <gtest/gtest.h>

// A library that is not there, or is not libcurl, gives the caller a German text, never a crash.
TEST(CurlLibrary, RefusesMissingAndForeignLibraries)
{
    struct Case
    {
        const char* file;
        const char* error;
    };
    // The second file has to exist on the test machine: it loads, but lacks the functions of
    // libcurl.
    const Case cases[] = {
        {"libcurl-nicht-da.so.4", "kann nicht geladen werden"},
        {"libz.so.1", "ist unvollständig"},
    };
    for (const Case& c : cases) {
        QString error;
        EXPECT_EQ(OpenCurlLibrary(QString::fromUtf8(c.file), &error), nullptr) << c.file;
        EXPECT_TRUE(error.contains(QString::fromUtf8(c.error))) << error.toStdString();
        EXPECT_TRUE(error.contains(QString::fromUtf8(c.file))) << error.toStdString();
    }
}

TEST(CurlLibrary, LoadsTheSystemLibraryOnceForTheProcess)
{
    QString error;
    const CurlLibrary* curl = LoadCurlLibrary(&error);
    ASSERT_NE(curl, nullptr) << error.toStdString();
    // A null error pointer is allowed, and the same table comes back.
    EXPECT_EQ(LoadCurlLibrary(nullptr), curl);
    CURL* handle = curl->easyInit();
    ASSERT_NE(handle, nullptr);
    curl->easyCleanup(handle);
}
