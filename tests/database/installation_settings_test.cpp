/*
 * Checks the settings file of an installation: which defaults apply when values are missing, when
 * the file is written and which permissions it gets. The fixture points the program folder to a
 * temporary folder, and the file name, the settings and the password scrambling all follow from
 * that global setting. Reading leaves the file alone, whereas the first ScramblePassword creates
 * the key that later decoding needs.
 */
#include "base/errors.h"
#include "base/program_folders.h"
#include "database/ib_config_file.h"
#include "database/installation_settings.h"
#include "tests/support/temp_dir.h"

#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

class InstallationSettings : public ::testing::Test
{
protected:
    void SetUp() override { SetProgramFolder(dir_.path()); }
    void TearDown() override { SetProgramFolder(QString()); }

    QString fileName() const { return installation::SettingsFileName(); }
    // A missing file and an empty one both give an empty array, so tests that care check for
    // existence separately.
    QByteArray content() const
    {
        QFile file(fileName());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // The permissions are set after the file is closed, because a mode without write access would
    // otherwise get in the way of the writing. A failed ASSERT leaves only this helper, not the
    // calling test.
    void write(const QByteArray& text, QFile::Permissions permissions)
    {
        QFile file(fileName());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
        file.close();
        ASSERT_TRUE(file.setPermissions(permissions));
    }

    vt::test::TempDir dir_;
};

constexpr QFile::Permissions UserOnly = QFile::ReadOwner | QFile::WriteOwner;
constexpr QFile::Permissions UserAndGroup = UserOnly | QFile::ReadGroup;

// The mode bits as the system shows them.
int mode(const QString& path)
{
    // The mask drops the file type and keeps the nine permission bits, so a regular file of mode
    // 0100640 gives 0640. A failed stat gives -1, which no expected mode equals.
    struct stat info = {};
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? int(info.st_mode & 0777) : -1;
}

} // namespace

TEST_F(InstallationSettings, ReadingNeverWritesAndMissingValuesTakeDefaults)
{
    EXPECT_EQ(installation::ScramblerKey(), QString());
    EXPECT_EQ(installation::DefaultDatabasePassword(), QString());
    EXPECT_EQ(installation::LegacyAdminPassword(), QString());
    EXPECT_EQ(installation::FirebirdInstanceFolder(QString()), "/etc/firebird/3.0/");
    EXPECT_EQ(installation::FirebirdInstances(), QStringList{"DefaultInstance"});
    EXPECT_FALSE(QFileInfo::exists(fileName()));

    // A shared file the user may only read.
    const QByteArray shared = "[Installation]\nStandardDatenbankPasswort=s3rver\n";
    // The file holds a password but no scrambler key. The key must read as empty, and the bytes
    // must stay as they were.
    write(shared, QFile::ReadOwner | QFile::ReadGroup);
    EXPECT_EQ(installation::DefaultDatabasePassword(), "s3rver");
    EXPECT_EQ(installation::ScramblerKey(), QString());
    EXPECT_EQ(content(), shared);
}

TEST_F(InstallationSettings, TheFirstWriteMakesARandomScramblerKey)
{
    // Scrambling has to come first, since this call writes the file and its key. A file created
    // this way is readable by its owner only.
    const QString scrambled = ScramblePassword("geheim");
    const QString key = installation::ScramblerKey();
    EXPECT_EQ(key.size(), 11);
    EXPECT_EQ(mode(fileName()), 0600);
    EXPECT_EQ(ScrambledPasswordDecode(scrambled), "geheim");

    // Another installation gets another key; its group keeps reading the file.
    vt::test::TempDir other;
    SetProgramFolder(other.path());
    write("[Firebird-Instanzen]\nzym=/opt/fb\n", UserAndGroup);
    // Changing the folder is enough to change the key in use. This file holds no key yet, so the
    // foreign password cannot be decoded.
    EXPECT_THROW(ScrambledPasswordDecode(scrambled), QuyException);
    // Adds a key to a file that already exists. Its instance entry and its group read permission
    // must survive, hence 0640 here and not 0600.
    ScramblePassword("x");
    EXPECT_EQ(installation::ScramblerKey().size(), 11);
    EXPECT_NE(installation::ScramblerKey(), key);
    EXPECT_EQ(installation::FirebirdInstanceFolder("zym"), "/opt/fb/");
    EXPECT_EQ(mode(fileName()), 0640);
}
