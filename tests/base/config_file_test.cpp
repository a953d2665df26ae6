/*
 * Writes files of chosen sizes into a temporary directory and reads them back, to pin the size
 * limit as inclusive and the content as unchanged.
 */
#include "base/config_file.h"
#include "base/errors.h"
#include "tests/support/temp_dir.h"

#include <QFile>
#include <gtest/gtest.h>

TEST(ConfigFile, ReadsWholeFilesUpToTheLimitAndRefusesLarger)
{
    vt::test::TempDir dir;
    const QString name = dir.file(QStringLiteral("prog.ini"));
    const struct
    {
        qint64 size;
        bool read;
    } cases[] = {{0, true},
                 {1, true},
                 {40000, true}, // several pieces
                 {kMaxConfigFileSize, true},
                 {kMaxConfigFileSize + 1, false},
                 {3 * kMaxConfigFileSize, false}};
    for (const auto& c : cases) {
        QByteArray data(c.size, 'x');
        // Letters at intervals of 997 bytes make the content depend on the position, so a piece
        // that is lost, repeated or swapped changes the comparison: offset 0 holds 'a', offset 997
        // holds 'j'.
        for (qint64 i = 0; i < c.size; i += 997)
            data[i] = char('a' + i % 26);
        QFile file(name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(data);
        file.close();
        if (c.read)
            EXPECT_EQ(QuyReadConfigFile(name), data) << c.size;
        else
            EXPECT_THROW(QuyReadConfigFile(name), QuyException) << c.size;
    }
    // A file that does not exist yields an empty optional, not an exception, and so differs from
    // an empty file, which yields an empty value.
    EXPECT_FALSE(QuyReadConfigFile(dir.file(QStringLiteral("fehlt.ini"))).has_value());
    // A device without a size is stopped after the limit too.
    EXPECT_THROW(QuyReadConfigFile(QStringLiteral("/dev/zero")), QuyException);
}
