#pragma once

#include "base/ini_file.h"
#include "tests/support/temp_dir.h"

#include <QFile>
#include <gtest/gtest.h>

namespace vt::test {

// Points the program's data folders into a temporary folder, so the program ini of a test
// starts empty and is gone afterwards.
class ProgramIniTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        saved_ = qgetenv("XDG_DATA_HOME");
        qputenv("XDG_DATA_HOME", QFile::encodeName(dir_.path()));
        ReleaseProgramIni();
    }
    void TearDown() override
    {
        qputenv("XDG_DATA_HOME", saved_);
        ReleaseProgramIni();
    }

    TempDir dir_;

private:
    QByteArray saved_;
};

} // namespace vt::test
