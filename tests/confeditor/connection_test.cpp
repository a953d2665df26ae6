#include "confeditor/zym_ibc_connection.h"
#include "tests/confeditor/editor_fixture.h"
#include "tests/support/temp_database.h"

namespace vt::test {
namespace {

using confeditor::TZymIBCConnection;

// Two embedded databases and a connection file naming the first one.
class IBCConnection : public EditorFolder
{
protected:
    void SetUp() override
    {
        EditorFolder::SetUp();
        writeFile(QStringLiteral("Kasse.IBConf"),
                  "DATABASE=" + first.path().toUtf8() + "\r\nUSER_NAME=anna\r\n");
        db.ConfigFile.ConfigFile = QStringLiteral("Kasse.IBConf");
        db.ConfigFile.Options |= TConfigFileOption::cfoUseUser;
    }

    TempDatabase first;
    TempDatabase second;
    TZymIBCConnection db;
};

TEST_F(IBCConnection, EveryConnectReadsTheFileAgainUnlessAListWasLoaded)
{
    db.Connect();
    EXPECT_TRUE(db.connected());
    EXPECT_EQ(db.params().database, first.path());
    EXPECT_EQ(db.params().user, QStringLiteral("anna"));
    db.Disconnect();

    // The lines of a list are used as they are, without reading the file.
    db.ConfigFile.LoadFromList({"DATABASE=" + second.path()});
    db.Connect();
    EXPECT_EQ(db.params().database, second.path());
    db.Disconnect();
    db.Connect();
    EXPECT_EQ(db.params().database, second.path());
    db.Disconnect();

    // Once the file was read, every connect reads it again.
    db.ConfigFile.LoadFromFile();
    writeFile(QStringLiteral("Kasse.IBConf"), "DATABASE=" + second.path().toUtf8() + "\r\n");
    db.Connect();
    EXPECT_EQ(db.params().database, second.path());
    // A file without USER_NAME keeps the user set on the connection.
    EXPECT_EQ(db.params().user, QStringLiteral("anna"));
}

TEST_F(IBCConnection, TheDatabaseNameHandlerDecidesWhereToConnect)
{
    QString seen;
    db.OnChangeDatabaseName = [&](TZymIBCConnection&, QString& name) {
        seen = name;
        name = second.path();
    };
    db.Connect();
    EXPECT_EQ(seen, first.path());
    EXPECT_EQ(db.params().database, second.path());
    EXPECT_EQ(db.ConfigFile.Database(), second.path());
}

TEST_F(IBCConnection, WithoutTheFileOptionTheOwnValuesCount)
{
    db.ConfigFile.Options |= TConfigFileOption::cfoNotConfigFile;
    db.SetDatabaseName(second.path());
    db.SetServer(QString());
    db.Connect();
    EXPECT_EQ(db.params().database, second.path());
}

} // namespace
} // namespace vt::test
