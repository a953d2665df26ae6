/*
 * Checks how connection settings are read from .ibconf files, handed on as lines, and turned into
 * a server, a database URL and a login. Most tests write small files into a temporary folder that
 * stands in for the program folder, load them through TZymIBConfigFile and compare the getters.
 * The last test goes one level up, to TZymFIBDatabase, which parses the settings again at each
 * PrepareConnect. Program folder and command line are global state, so the fixture resets both
 * after each test.
 */
#include "base/command_line.h"
#include "base/program_folders.h"
#include "database/fib_database.h"
#include "database/ib_config_file.h"
#include "tests/support/temp_dir.h"

#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

class IBConfigFileTest : public ::testing::Test
{
protected:
    void SetUp() override { SetProgramFolder(dir_.path()); }
    void TearDown() override
    {
        SetProgramFolder(QString());
        resetCommandLineArguments();
    }

    // Takes raw bytes, so a test controls encoding and line ends exactly. A failed assertion in
    // here leaves only this helper, not the calling test, which then fails at its own load.
    void write(const QString& name, const QByteArray& content)
    {
        QFile file(dir_.file(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    }

    vt::test::TempDir dir_;
};

} // namespace

TEST_F(IBConfigFileTest, ReadsKeysWithoutRegardToCase)
{
    // The two escaped bytes are ü and ß in Latin-1, so the path is only right if the file is not
    // read as UTF-8. The first DATABASE line is commented out and must not win over the second.
    write(QStringLiteral("Kasse.IBConf"),
          "server=db01\r\n#DATABASE=/x.fdb\r\nDATABASE=/srv/Gr\xFC\xDF.fdb\r\nUSER_NAME=anna\r\n"
          "PASSWORD= geheim\r\nFIREBIRD=ja\r\n");
    TZymIBConfigFile conf;
    // Differs from the written file in folder and in case, and must still find it in the program
    // folder.
    conf.ConfigFile = QStringLiteral("/elsewhere/kasse.ibconf"); // only the name counts
    // Added to the default options; user and password are taken only on request, as the second
    // object below shows.
    conf.Options |= TConfigFileOption::cfoUseUser | TConfigFileOption::cfoUsePassword;
    ASSERT_TRUE(conf.LoadFromFile());
    EXPECT_EQ(conf.Server(), QStringLiteral("db01"));
    EXPECT_EQ(conf.GetDB_URL(), QStringLiteral("db01:/srv/Grüß.fdb"));
    EXPECT_EQ(conf.UserName(), QStringLiteral("anna"));
    EXPECT_EQ(conf.Password(), QStringLiteral(" geheim")); // values are not trimmed
    EXPECT_NE(conf.ClientLibrary(), QStringLiteral("gds32.dll"));

    // Without cfoUseUser neither user nor password is taken.
    TZymIBConfigFile plain;
    plain.ConfigFile = QStringLiteral("kasse.ibconf");
    ASSERT_TRUE(plain.LoadFromFile());
    EXPECT_EQ(plain.UserName(), QString());
    EXPECT_EQ(plain.Password(), QString());
}

TEST_F(IBConfigFileTest, CommentedServerOpensLocallyAndScrambledPasswordDecodes)
{
    // Scrambled at run time, so the test needs no fixed encoded text. The same key held a plain
    // password in the test above, so the reader must tell the two forms apart.
    const QString scrambled = ScramblePassword(QStringLiteral("s3cret"));
    write(QStringLiteral("a.ibconf"), "#SERVER=localhost\r\nDATABASE=/d/a.fdb\r\nPASSWORD=" +
                                          scrambled.toLatin1() + "\r\nisKey=JA\r\n");
    TZymIBConfigFile conf;
    conf.ConfigFile = QStringLiteral("a.ibconf");
    conf.Options |= TConfigFileOption::cfoUseUser | TConfigFileOption::cfoUsePassword;
    ASSERT_TRUE(conf.LoadFromFile());
    // Without a server there is no host part before the path, not even the commented localhost.
    EXPECT_EQ(conf.GetDB_URL(), QStringLiteral("/d/a.fdb"));
    EXPECT_EQ(conf.Password(), QStringLiteral("s3cret"));
    EXPECT_EQ(conf.ClientLibrary(), QStringLiteral("gds32.dll"));
}

TEST_F(IBConfigFileTest, InstancePortComesFromItsFirebirdConf)
{
    const QString instanceDir = dir_.path() + QStringLiteral("fb/");
    // The folder must exist first, because QFile creates files but not the directories above them.
    QDir().mkpath(instanceDir);
    // The port is found in three steps: INSTANCE=zym names a key in this ini file, the key gives a
    // folder, and the firebird.conf there holds RemoteServicePort. The commented port 1 is
    // skipped, so the URL gets db01/3051 before the colon.
    write(QStringLiteral("Vaxo_Installation.ini"),
          "[Firebird-Instanzen]\nzym=" + instanceDir.toUtf8() + "\n");
    write(QStringLiteral("fb/firebird.conf"), "#RemoteServicePort=1\nRemoteServicePort=3051\n");
    TZymIBConfigFile conf;
    conf.LoadFromList({QStringLiteral("SERVER=db01"), QStringLiteral("INSTANCE=zym"),
                       QStringLiteral("DATABASE=/d/x.fdb")});
    EXPECT_EQ(conf.GetDB_URL(), QStringLiteral("db01/3051:/d/x.fdb"));

    // Now the port line has blanks around its equals sign and the list names no database; the
    // server URL expected is the bare db01.
    write(QStringLiteral("fb/firebird.conf"), "RemoteServicePort = 3051\n");
    conf.LoadFromList({QStringLiteral("SERVER=db01"), QStringLiteral("INSTANCE=zym")});
    EXPECT_EQ(conf.GetDBServer_URL(), QStringLiteral("db01"));
}

TEST_F(IBConfigFileTest, DefaultFileIsWrittenOnceAndReadBack)
{
    const QString database = dir_.path() + QStringLiteral("daten/neu/Quy_Qiv.fdb");
    const QString name = dir_.file(QStringLiteral("Quy_Qiv.exe"));
    // The program's name is enough: its ending is swapped for .IBConf, and the missing folders for
    // the database are created on the way.
    ASSERT_TRUE(QuyWriteIBConfFile(name, database));
    const QString written = dir_.file(QStringLiteral("Quy_Qiv.IBConf"));
    EXPECT_TRUE(QFileInfo(dir_.path() + QStringLiteral("daten/neu")).isDir());
    // In QFileDevice's permission bits 0x0070 stands for the group and 0x0007 for others, so the
    // file, which may come to hold a password, must be closed to both.
    EXPECT_EQ(QFileInfo(written).permissions() & QFileDevice::Permissions(0x0077), 0);
    const QStringList lines = ReadIBConfLines(written);
    EXPECT_EQ(lines.first(),
              QStringLiteral("# Bitte passen Sie diese Datei an Ihren Datenbankserver an"));
    EXPECT_EQ(IBConfValue(lines, QStringLiteral("database")), database);
    // SERVER and PASSWORD yield no value in the default file, so a fresh setup opens the database
    // locally.
    EXPECT_EQ(IBConfValue(lines, QStringLiteral("SERVER")), QString());
    EXPECT_EQ(IBConfValue(lines, QStringLiteral("PASSWORD")), QString());

    // An existing file is never overwritten, whatever its case or content.
    QFile::remove(written);
    write(QStringLiteral("quy_qiv.ibconf"), "x");
    // Leaving an existing file alone still counts as success.
    EXPECT_TRUE(QuyWriteIBConfFile(name, database));
    EXPECT_EQ(ReadIBConfLines(dir_.file(QStringLiteral("quy_qiv.ibconf"))), QStringList{"x"});
}

TEST_F(IBConfigFileTest, CommandParameterNamesAnotherFile)
{
    setCommandLineArguments({QStringLiteral("-IBCONF"), QStringLiteral("Test")});
    TZymIBConfigFile conf;
    conf.ConfigFile = QStringLiteral("/p/Quy_Qiv.ibconf");
    // The switch is on the command line, but without cfoCommandParameter it is ignored and the
    // name stays as it was.
    EXPECT_FALSE(conf.ApplyCommandParameter());
    conf.Options |= TConfigFileOption::cfoCommandParameter;
    EXPECT_TRUE(conf.ApplyCommandParameter());
    // Only the base name changes; folder and ending are kept.
    EXPECT_EQ(conf.ConfigFile, QStringLiteral("/p/Test.ibconf"));
}

// A start reads the file once and hands the lines on; every later connect parses those lines, so a
// file changed or removed meanwhile does not matter, and the file name hook sees the lines' name
// each time instead of its own earlier result.
TEST_F(IBConfigFileTest, LinesHandedOnAreUsedAtEveryConnectInsteadOfTheFile)
{
    // Holds a different server and path from the lines below, so any fallback to the file would
    // show up in the checks.
    write(QStringLiteral("Kasse.IBConf"), "SERVER=other\r\nDATABASE=/file.fdb\r\n");
    TZymFIBDatabase database;
    database.ConfigFile.Options = TConfigFileOption::cfoUseUser | TConfigFileOption::cfoUsePassword;
    database.ConfigFile.ConfigFile = dir_.file(QStringLiteral("Kasse.IBConf"));
    database.ConfigFile.LoadFromList({QStringLiteral("SERVER=db01"),
                                      QStringLiteral("DATABASE=/srv/kasse.fdb"),
                                      QStringLiteral("USER_NAME=anna")});
    int calls = 0;
    database.OnChangeDatabaseName = [&](TZymFIBDatabase&, QString& name) {
        ++calls;
        // Makes a repeated use visible: if the second connect started from the first result, the
        // name would end in .x.x.
        name += QStringLiteral(".x");
    };

    for (int connect = 0; connect < 2; ++connect) {
        database.PrepareConnect();
        EXPECT_EQ(database.Server(), QStringLiteral("db01"));
        EXPECT_EQ(database.DatabaseFile(), QStringLiteral("/srv/kasse.fdb.x"));
        EXPECT_EQ(database.UserName(), QStringLiteral("anna"));
        // Gone after the first round, so the second has only the lines to work with. Removing it
        // again then fails, which does no harm.
        QFile::remove(dir_.file(QStringLiteral("Kasse.IBConf")));
    }
    EXPECT_EQ(calls, 2);
}
