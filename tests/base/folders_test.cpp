/*
 * Checks where the program looks for its ini, data and temporary folders and how paths are stored
 * with placeholders. The fixture redirects the environment before each test and puts it back
 * afterwards, so the expected paths can be built from the temporary folder. Some answers are kept
 * between calls, such as the roaming marker and the program ini, so the order of steps within a
 * test matters.
 */
#include "base/ini_file.h"
#include "base/program_folders.h"
#include "tests/support/temp_dir.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

// Points the XDG folders, HOME and TMPDIR into a temporary folder for one test.
class FoldersTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // qgetenv gives a null array for a variable that is not set and an empty one for a
        // variable set to nothing; TearDown tells the two apart by isNull.
        for (const char* name : kVariables)
            saved_.append(qgetenv(name));
        for (const char* sub : {"data", "config", "home", "tmp", "sys"})
            QDir().mkpath(dir_.path() + QLatin1String(sub));
        setVariable("XDG_DATA_HOME", path("data"));
        setVariable("XDG_CONFIG_HOME", path("config"));
        setVariable("HOME", path("home"));
        setVariable("TMPDIR", path("tmp"));
        // The first entry is a folder that is not created, so a lookup has to pass over it to
        // reach sys.
        setVariable("XDG_DATA_DIRS", path("missing") + QLatin1Char(':') + path("sys"));
        QDir().mkpath(path("program"));
        SetProgramFolder(path("program"));
        // Drops the ini kept from earlier, so that the next ProgramIni call opens one in the
        // folders set above.
        ReleaseProgramIni();
    }

    void TearDown() override
    {
        for (int i = 0; i < saved_.size(); ++i) {
            if (saved_.at(i).isNull())
                qunsetenv(kVariables[i]);
            else
                qputenv(kVariables[i], saved_.at(i));
        }
        SetProgramFolder(QString());
        ReleaseProgramIni();
    }

    QString path(const char* sub) const { return dir_.path() + QLatin1String(sub); }
    static void setVariable(const char* name, const QString& value)
    {
        qputenv(name, value.toUtf8());
    }
    QString markerFile() const { return path("program") + QLatin1Char('/') + kRoamingMarkerName; }

    // saved_ holds the old values at the same indexes, so TearDown can pair them by position.
    static constexpr const char* kVariables[] = {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "HOME",
                                                 "TMPDIR", "XDG_DATA_DIRS"};
    vt::test::TempDir dir_;
    QList<QByteArray> saved_;
};

} // namespace

TEST_F(FoldersTest, IniFolderIsLocalUnlessTheRoamingMarkerLiesBesideTheProgram)
{
    const QString local = path("data") + QStringLiteral("/Tolvance/");
    EXPECT_EQ(GetIniFolder(), local);
    EXPECT_TRUE(QFileInfo(local).isDir());
    // The mask keeps the owner, group and other bits and leaves out Qt's separate bits for the
    // current user. What remains must be read, write and execute for the owner alone, 0700 in Unix
    // terms.
    EXPECT_EQ(QFileInfo(local).permissions() & QFileDevice::Permissions(0x7077),
              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    const QString iniName = QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName() +
                            QStringLiteral(".ini");
    // This first call fixes the path of the program ini; the last check of the test depends on it
    // having happened before the switch to roaming.
    EXPECT_EQ(ProgramIni().FileName(), local + iniName);

    // The marker is looked at once; the kept answer holds until it is tested again.
    QFile marker(markerFile());
    ASSERT_TRUE(marker.open(QIODevice::WriteOnly));
    marker.close();
    EXPECT_FALSE(UseRoamingFolder());
    RetestRoamingMarker();
    EXPECT_TRUE(UseRoamingFolder());
    EXPECT_EQ(GetIniFolder(), path("config") + QStringLiteral("/Tolvance/"));
    // The program ini keeps the path it was opened with.
    EXPECT_EQ(ProgramIni().FileName(), local + iniName);
}

TEST_F(FoldersTest, DataFolders)
{
    // The top folder comes first in the path although it is the second argument.
    EXPECT_EQ(GetUserDataFolder(QStringLiteral("LogFiles"), QStringLiteral("Tolvance")),
              path("data") + QStringLiteral("/Tolvance/LogFiles/"));
    // Without a top folder the base is returned as it is, and nothing is created.
    EXPECT_EQ(GetUserDataFolder(QStringLiteral("Sub"), QString()), path("data") + QLatin1Char('/'));
    EXPECT_FALSE(QFileInfo::exists(path("data") + QStringLiteral("/Sub")));
    // The common folder lies in the first system data folder that can be written.
    EXPECT_EQ(GetDataFolder(true, QString(), QStringLiteral("Tolvance")),
              path("sys") + QStringLiteral("/Tolvance/"));
    setVariable("XDG_DATA_DIRS", path("missing"));
    // With no usable system folder left, the program's own folder is the fallback.
    EXPECT_EQ(GetDataFolder(true, QString(), QStringLiteral("Tolvance")), ProgramFolder());

    QString documents;
    EXPECT_TRUE(GetPersonalFolder(documents));
    EXPECT_TRUE(documents.endsWith(QLatin1Char('/')));
    EXPECT_EQ(GetTempFolder(), path("tmp") + QLatin1Char('/'));
    // Blanks and tabs at both ends go and a closing slash is added where it is missing. Blank text
    // stays empty; with a slash added it would name the root folder.
    EXPECT_EQ(TrimPath(QStringLiteral(" /a/b \t")), QStringLiteral("/a/b/"));
    EXPECT_EQ(TrimPath(QStringLiteral("/a/")), QStringLiteral("/a/"));
    EXPECT_EQ(TrimPath(QStringLiteral("  ")), QString());
}

TEST_F(FoldersTest, EnvironmentVariablesInPaths)
{
    qputenv("VT_TEST_FOLDER", "/srv/vt");
    struct Case
    {
        QString path;
        QString stored;
    };
    // Each pair is checked in both directions. /srv/vt/a stays as it is although VT_TEST_FOLDER
    // holds /srv/vt: shortening does not pick up that variable, while expanding does, as shown
    // further down.
    const Case cases[] = {
        {path("config") + QStringLiteral("/Vaxo"), QStringLiteral("%APPDATA%/Vaxo")},
        {path("data") + QStringLiteral("/x.ini"), QStringLiteral("%LOCALAPPDATA%/x.ini")},
        {path("sys") + QStringLiteral("/Tolvance/"), QStringLiteral("%ALLUSERSPROFILE%/Tolvance/")},
        {path("tmp"), QStringLiteral("%TEMP%")},
        {path("home") + QStringLiteral("/Dokumente"), QStringLiteral("%USERPROFILE%/Dokumente")},
        // Only whole folder names, and paths are case-sensitive here.
        {path("home") + QStringLiteral("2/a"), path("home") + QStringLiteral("2/a")},
        {path("HOME") + QStringLiteral("/a"), path("HOME") + QStringLiteral("/a")},
        {QStringLiteral("/srv/vt/a"), QStringLiteral("/srv/vt/a")},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PathToEnvVars(c.path), c.stored) << qPrintable(c.path);
        EXPECT_EQ(ExpandEnvStr(c.stored), c.path) << qPrintable(c.stored);
    }
    // Variable names are case-sensitive here. The lower-case name is not found and stays in the
    // text, as do the unknown name and the single percent sign.
    EXPECT_EQ(ExpandEnvStr(QStringLiteral("%vt_test_folder%/a %NO_SUCH_VT_VAR%/b 100%")),
              QStringLiteral("%vt_test_folder%/a %NO_SUCH_VT_VAR%/b 100%"));
    EXPECT_EQ(ExpandEnvStr(QStringLiteral("%VT_TEST_FOLDER%/a %NO_SUCH_VT_VAR%/b 100%")),
              QStringLiteral("/srv/vt/a %NO_SUCH_VT_VAR%/b 100%"));
    // This variable is not in kVariables, so TearDown would leave it set.
    qunsetenv("VT_TEST_FOLDER");
}
