/*
 * Checks the connection file that ErstellenDefaultDefDatei writes from the defaults file: its
 * lines and their order, its permissions and what it keeps of an existing file. The fixture
 * supplies the program folder with a defaults file but no connection file, so each test starts
 * from that state and changes what it needs.
 */
#include "base/errors.h"
#include "confeditor/fm_main.h"
#include "database/installation_settings.h"
#include "tests/confeditor/editor_fixture.h"

#include <QFileInfo>

namespace vt::test {
namespace {

using confeditor::TfmMain;

using DefaultFile = EditorFolder;

struct DefaultCase
{
    const char* defaultElement;
    // The expected lines; "<folder>" stands for the program folder, "<default>" for the
    // installation's default password.
    QStringList lines;
};

TEST_F(DefaultFile, WritesTheDefaultsInTheEditorsOrder)
{
    const QList<DefaultCase> cases = {
        {R"(<Default/>)",
         {"SERVER=127.0.0.1", "DATABASE=<folder>Kasse.fdb", "USER_NAME=sysdba",
          "PASSWORD=<default>", "FIREBIRD=JA"}},
        {R"(<Default SERVER="dbhost" DATABASE="daten/kita.fdb" USER_NAME="kasse"/>)",
         {"SERVER=dbhost", "DATABASE=<folder>daten/kita.fdb", "USER_NAME=kasse",
          "PASSWORD=<default>", "FIREBIRD=JA"}},
        // Without a password of its own the built-in one is written in clear, so no isKey.
        {R"(<Default isKey="True" INSTANCE="zym"/>)",
         {"SERVER=127.0.0.1", "INSTANCE=zym", "DATABASE=<folder>Kasse.fdb", "USER_NAME=sysdba",
          "PASSWORD=<default>", "FIREBIRD=JA"}},
        {R"(<Default isKey="True" PASSWORD="00AB"/>)",
         {"SERVER=127.0.0.1", "DATABASE=<folder>Kasse.fdb", "USER_NAME=sysdba", "isKey=JA",
          "PASSWORD=00AB", "FIREBIRD=JA"}},
    };
    for (const DefaultCase& c : cases) {
        SCOPED_TRACE(c.defaultElement);
        // Lines of an existing file can survive the writing, so each case begins without one.
        QFile::remove(confFile());
        writeDefaults(c.defaultElement);
        TfmMain::ErstellenDefaultDefDatei();
        QStringList expected = c.lines;
        // The folder's path ends with a separator, so "<folder>daten/kita.fdb" shows a relative
        // DATABASE being placed below the program folder.
        expected.replaceInStrings(QStringLiteral("<folder>"), dir.path());
        expected.replaceInStrings(QStringLiteral("<default>"),
                                  installation::DefaultDatabasePassword());
        EXPECT_EQ(confLines(), expected);
        // The file holds a password, so only its owner may read and write it.
        EXPECT_EQ(confMode(), 0600);
    }
}

TEST_F(DefaultFile, KeepsTheLinesTheEditorDoesNotOwn)
{
    writeFile(QStringLiteral("Kasse.IBConf"),
              "# Datenbank der Kasse\r\nSERVER=alt\r\nHINTERGRUNDFARBE=12632256\r\n"
              "#SERVER=localhost\r\nisKey=nein\r\n");
    TfmMain::ErstellenDefaultDefDatei();
    const QStringList lines = confLines();
    // Five default lines and three kept ones. The old SERVER and isKey lines are gone, while
    // "#SERVER" is a comment and stays.
    ASSERT_EQ(lines.size(), 8);
    EXPECT_EQ(lines[0], QStringLiteral("SERVER=127.0.0.1"));
    EXPECT_EQ(lines.mid(5), (QStringList{"# Datenbank der Kasse", "HINTERGRUNDFARBE=12632256",
                                         "#SERVER=localhost"}));
}

TEST_F(DefaultFile, WithoutTheDefaultsFileNothingIsWritten)
{
    QFile::remove(dir.file(QStringLiteral("ZymRUZiriRodoru.dat")));
    EXPECT_THROW(TfmMain::ErstellenDefaultDefDatei(), QuyException);
    EXPECT_FALSE(QFileInfo::exists(confFile()));
}

} // namespace
} // namespace vt::test
