#pragma once

#include "base/program_folders.h"
#include "database/ib_config_file.h"
#include "tests/support/recording_message_sink.h"
#include "tests/support/temp_dir.h"

#include <QFile>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace vt::test {

// A program folder of the editor in a temporary folder: the defaults file naming "Kasse.IBConf"
// and the installation settings.
class EditorFolder : public ::testing::Test
{
protected:
    void SetUp() override
    {
        SetProgramFolder(dir.path());
        writeDefaults(R"(<Default/>)");
        // An installation with a default database password and, as yet, no scrambler key.
        writeFile(QStringLiteral("Vaxo_Installation.ini"),
                  "[Installation]\nStandardDatenbankPasswort=Vorgabe1\n");
    }
    void TearDown() override { SetProgramFolder(QString()); }

    // The defaults file with the given "Default" element.
    void writeDefaults(const QByteArray& defaultElement)
    {
        writeFile(QStringLiteral("ZymRUZiriRodoru.dat"),
                  "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<ZymRUZiriRodoru "
                  "Name=\"Kasse.IBConf\">" +
                      defaultElement + "</ZymRUZiriRodoru>\r\n");
    }
    void writeFile(const QString& name, const QByteArray& content)
    {
        QFile file(dir.file(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    QString confFile() const { return dir.file(QStringLiteral("Kasse.IBConf")); }
    QStringList confLines() const { return ReadIBConfLines(confFile()); }
    QString conf(const QString& key) const { return IBConfValue(confLines(), key); }
    // The permission bits of the connection file.
    int confMode() const
    {
        struct stat info = {};
        return ::stat(QFile::encodeName(confFile()).constData(), &info) == 0 ? info.st_mode & 0777
                                                                             : -1;
    }

    TempDir dir;
};

} // namespace vt::test
