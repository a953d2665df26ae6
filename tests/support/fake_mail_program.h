/*
 * Puts a shell script named xdg-email in a temporary folder and that folder first on PATH, so code
 * that looks the program up there runs the script. The object must live until that code has run,
 * since its end restores PATH.
 */
#pragma once

#include "tests/support/temp_dir.h"

#include <QFile>
#include <QStringList>
#include <gtest/gtest.h>

namespace vt::test {

// A fake mail program on PATH that notes its arguments, one a line, and exits with the code.
class FakeMailProgram
{
public:
    explicit FakeMailProgram(int exitCode)
    {
        QFile script(dir_.file("xdg-email"));
        EXPECT_TRUE(script.open(QIODevice::WriteOnly));
        script.write(QStringLiteral("#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > "
                                    "'%1'\nexit %2\n")
                         .arg(dir_.file("args"))
                         .arg(exitCode)
                         .toUtf8());
        // Closed before use, because Linux refuses to execute a file still open for writing.
        script.close();
        script.setPermissions(script.permissions() | QFile::ExeOwner);
        oldPath_ = qgetenv("PATH");
        qputenv("PATH", dir_.path().toUtf8() + ":" + oldPath_);
    }
    ~FakeMailProgram() { qputenv("PATH", oldPath_); }

    QStringList arguments() const
    {
        QFile file(dir_.file("args"));
        if (!file.open(QIODevice::ReadOnly))
            return {};
        // Each argument ends with a newline, so the split leaves one empty piece at the end.
        QStringList lines = QString::fromUtf8(file.readAll()).split('\n');
        lines.removeLast();
        return lines;
    }

private:
    TempDir dir_;
    QByteArray oldPath_;
};

} // namespace vt::test
