/*
 * Runs the opening of the database as a whole through start() and checks what it leaves behind:
 * connection file, database file, the fields of db(), log rows and recorded messages. A test first
 * arranges the files or leaves the folder empty, then sets members of databaseHooks() where it
 * wants to watch or steer the start, and calls start() last, with command line options if needed.
 * The hooks are called from within start(), so they must be in place before it, and the locals
 * they capture by reference must outlive the call.
 */
#include "base/developer_flag.h"
#include "base/fb/database.h"
#include "base/folder_utils.h"
#include "database/ib_config_file.h"
#include "database/startup_hooks.h"
#include "tests/support/recording_message_sink.h"
#include "tests/support/schema_template.h"
#include "tests/support/start_environment.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace vt::test {
namespace {

using OpenDatabaseStart = StartEnvironment;

// No file is prepared here, so the first start has to create both the connection file and the
// database on its own.
TEST_F(OpenDatabaseStart, FirstStartCreatesFileAndDatabaseSecondStartChangesNothing)
{
    // Captured by reference and filled by both starts; it is emptied between them.
    QStringList statuses;
    databaseHooks().setSplashStatus = [&statuses](const QString& text) { statuses << text; };

    ASSERT_TRUE(start());
    EXPECT_EQ(recordedMessages().count(), 0);

    // The default connection file: embedded, no password, readable by the owner only.
    ASSERT_TRUE(QFileInfo::exists(confFile()));
    const QStringList lines = ReadIBConfLines(confFile());
    EXPECT_EQ(IBConfValue(lines, QStringLiteral("DATABASE")), defaultDatabase());
    EXPECT_TRUE(IBConfValue(lines, QStringLiteral("SERVER")).isEmpty());
    EXPECT_TRUE(IBConfValue(lines, QStringLiteral("PASSWORD")).isEmpty());
    // In Qt's permission flags the mask 0x0077 covers group and others (ReadGroup is 0x0040,
    // ReadOther 0x0004). An empty result means neither has any right; the owner's bits are not
    // compared.
    EXPECT_EQ(QFile(confFile()).permissions() & 0x0077, QFileDevice::Permissions());
    EXPECT_TRUE(QFileInfo::exists(defaultDatabase()));

    EXPECT_EQ(db().ProgName, QCoreApplication::applicationName());
    // The last part of the version, 2536, is the build that the start also stores as PROJEKTBUILD.
    EXPECT_EQ(db().GetProgNameVersionBuild(), db().ProgName + QStringLiteral(" 5.2.2536"));
    EXPECT_EQ(db().StandardDatenbank, defaultDatabase());
    EXPECT_TRUE(QFileInfo(db().DatenPfad).isDir());
    EXPECT_TRUE(db().DatenPfad.startsWith(homeFolder()));
    EXPECT_EQ(db().sl_TableDescription.size(), 168);
    EXPECT_EQ(db().ServerVersion[0], 3);

    // The stored build is what the next start compares with; being equal then, it leads to "Keine
    // neue Programmversion 2536" below.
    EXPECT_EQ(scalar(QStringLiteral("SELECT WERT FROM VQ_PAR WHERE NAME='PROJEKTBUILD'")),
              QStringLiteral("2536"));
    // Creation is logged under category 1 and the update under category 2. A new database counts
    // as build 0, hence "von 0 nach 2536".
    EXPECT_EQ(scalar(QStringLiteral("SELECT MELDUNG FROM VQ_LOGBUCH WHERE KATEGORIE=1")),
              QStringLiteral("Datenbank erzeugt."));
    EXPECT_EQ(scalar(QStringLiteral("SELECT MELDUNG FROM VQ_LOGBUCH WHERE KATEGORIE=2")),
              QStringLiteral("Neue Programmversion: Update von 0 nach 2536"));
    // Only the connecting text has a fixed place, the first; the other is merely searched for.
    EXPECT_EQ(statuses.first(), QStringLiteral("Mit der Datenbank verbinden"));
    EXPECT_TRUE(statuses.contains(QStringLiteral("Rechteverwaltung ist nicht aktiv")));
    EXPECT_FALSE(db().HintergrundfarbeAktiv);
    EXPECT_EQ(db().Hintergrundfarbe, 255);

    // Emptied so that the text found below must come from the second start.
    statuses.clear();
    ASSERT_TRUE(start());
    // Still one row each: the second start logs neither a creation nor an update.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM VQ_LOGBUCH WHERE KATEGORIE=1")), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM VQ_LOGBUCH WHERE KATEGORIE=2")), 1);
    EXPECT_TRUE(statuses.contains(QStringLiteral("Keine neue Programmversion 2536")));
    EXPECT_EQ(recordedMessages().count(), 0);
}

// The hooks of the later subsystems are called in the order of the start.
TEST_F(OpenDatabaseStart, CallsTheHooksInOrder)
{
    // The template copy already exists; the initNeueDatenbank hook below decides that it is
    // handled as new.
    useTemplateDatabase();
    QStringList calls;
    DatabaseHooks& hooks = databaseHooks();
    hooks.showSplashProgress = [&] { calls << QStringLiteral("splash"); };
    hooks.closeSplash = [&] { calls << QStringLiteral("close"); };
    // The true in the result marks the database as new, which lets the demo data in.
    // DemoDataOnlyForANewDatabase leaves this hook alone and gets none.
    hooks.initNeueDatenbank = [&](fb::Transaction&) {
        calls << QStringLiteral("init");
        return DatabaseHooks::InitResult{true, 0};
    };
    // This 3 must arrive in db().BearbeiterID, even though the login is cancelled later.
    hooks.getStandardBearbeiter = [&](fb::Transaction&, bool&) { return 3; };
    // Records only the name of the setting, so the list below does not depend on the value
    // written.
    hooks.writePar = [&](fb::Transaction&, const QString& name, const QString&) { calls << name; };
    hooks.getDruckvorlagenPfad = [&] { return QString(); };
    // Records Demodaten as it stands during the installation. In "demo 13 0 1" the state 13 comes
    // from SN in the option, since getBundesland has not been called yet, and the final 1 shows
    // the flag set.
    hooks.installDemoData = [&](int state, bool zentrale) {
        calls << QStringLiteral("demo %1 %2 %3").arg(state).arg(zentrale).arg(db().Demodaten);
        return 1;
    };
    // The 13 returned here is the state that aktualisieren receives, as in "aktualisieren 1 13".
    hooks.getBundesland = [&] {
        calls << QStringLiteral("bundesland");
        return 13;
    };
    hooks.aktualisieren = [&](fb::Transaction&, bool due, int state) {
        calls << QStringLiteral("aktualisieren %1 %2").arg(due).arg(state);
    };
    hooks.rechteverwaltungAktiv = [] { return true; };
    // With rights management reported as active the login is asked for; false stands for a
    // cancelled one.
    hooks.splashLogin = [&] {
        calls << QStringLiteral("login");
        return false;
    };
    hooks.loadAll = [&] { calls << QStringLiteral("loadAll"); };

    // A cancelled login ends the start.
    EXPECT_FALSE(start({QStringLiteral("/InstallDemo=SN")}));
    // The whole list is compared, so an added, missing or moved call fails the test. The repeated
    // "bundesland" belongs to the expected sequence, and loadAll still follows the cancelled login
    // although start() returns false.
    EXPECT_EQ(
        calls,
        (QStringList{QStringLiteral("splash"), QStringLiteral("close"), QStringLiteral("splash"),
                     QStringLiteral("init"), QStringLiteral("DATENSICHERUNG_AM"),
                     QStringLiteral("demo 13 0 1"), QStringLiteral("bundesland"),
                     QStringLiteral("bundesland"), QStringLiteral("aktualisieren 1 13"),
                     QStringLiteral("close"), QStringLiteral("login"), QStringLiteral("loadAll")}));
    EXPECT_EQ(db().BearbeiterID, 3);
    // The flag was 1 inside installDemoData, so it is set for the installation only and taken back
    // afterwards.
    EXPECT_FALSE(db().Demodaten);
}

// Same option as in CallsTheHooksInOrder, but the template copy is not reported as new, so the
// option has no effect and the counter stays at 0.
TEST_F(OpenDatabaseStart, DemoDataOnlyForANewDatabase)
{
    useTemplateDatabase();
    int installed = 0;
    databaseHooks().installDemoData = [&](int, bool) { return ++installed; };
    ASSERT_TRUE(start({QStringLiteral("/InstallDemo=SN")}));
    EXPECT_EQ(installed, 0);
}

// A new database: the standard templates when their folder is marked, then the test data set.
TEST_F(OpenDatabaseStart, NewDatabaseGetsTemplatesAndTestData)
{
    useTemplateDatabase();
    const QString templates = dir_.path() + QStringLiteral("vorlagen/");
    QDir().mkpath(templates);
    // Creates an empty file; the temporary QFile closes it at the end of the statement. Its
    // presence marks the folder, so it must exist before start().
    QFile(templates + QStringLiteral("rd_manu.dat")).open(QIODevice::WriteOnly);
    QStringList calls;
    DatabaseHooks& hooks = databaseHooks();
    hooks.initNeueDatenbank = [](fb::Transaction&) { return DatabaseHooks::InitResult{true, 0}; };
    hooks.getDruckvorlagenPfad = [&] { return templates; };
    hooks.importStandardDruckvorlagen = [&](int flags) {
        calls << QStringLiteral("import %1").arg(flags);
        return 0;
    };
    // The name arrives in capitals: "Test_Velmar_Z" on the command line becomes "TEST_VELMAR_Z".
    // Demodaten is recorded as well and must be 1 during the call.
    hooks.installTestData = [&](const QString& name) {
        calls << name + QStringLiteral(" %1").arg(db().Demodaten);
        return 1;
    };
    ASSERT_TRUE(start({QStringLiteral("/InstallTest=Test_Velmar_Z")}));
    // The templates come first and the test data second.
    EXPECT_EQ(calls, (QStringList{QStringLiteral("import 0"), QStringLiteral("TEST_VELMAR_Z 1")}));
    EXPECT_FALSE(db().Demodaten);
}

TEST_F(OpenDatabaseStart, BackgroundColourFromTheConnectionFile)
{
    const QString path = useTemplateDatabase();
    // The text is RRGGBB with an optional #, while the number has red in its lowest byte: "0000ff"
    // is pure blue and gives 0xFF0000. Green sits in the middle and looks the same both ways. A
    // missing entry and an empty value both leave the colour inactive at 255.
    const struct
    {
        QString line;
        bool active;
        int colour;
    } cases[] = {
        {QString(), false, 255},
        {QStringLiteral("HINTERGRUNDFARBE="), false, 255},
        {QStringLiteral("HINTERGRUNDFARBE=#00FF00"), true, 0x00FF00},
        {QStringLiteral("HINTERGRUNDFARBE=0000ff"), true, 0xFF0000},
    };
    for (const auto& c : cases) {
        // Rewrites the connection file for the same database on every round; an empty line stands
        // for a file without the entry.
        writeConf(path, c.line.isEmpty() ? QStringList() : QStringList{c.line});
        ASSERT_TRUE(start()) << qPrintable(c.line);
        EXPECT_EQ(db().HintergrundfarbeAktiv, c.active) << qPrintable(c.line);
        EXPECT_EQ(db().Hintergrundfarbe, c.colour) << qPrintable(c.line);
    }
}

TEST_F(OpenDatabaseStart, ConnectionFileNamedOnTheCommandLine)
{
    const QString path = dir_.path() + QStringLiteral("muster.fdb");
    ASSERT_TRUE(CopySchemaTemplate(path));
    // Written by hand because it lies in the program folder under a name of its own, not at
    // confFile().
    QFile file(programFolder() + QStringLiteral("Test.IBConf"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(("USER_NAME=SYSDBA\r\nDATABASE=" + path + "\r\n").toUtf8());
    file.close();

    // Found without regard to the case of its name; the caption names it.
    ASSERT_TRUE(start({QStringLiteral("/Datenbank=test.ibconf")}));
    // The database comes from the named file, and the caption uses the spelling on disk, "Test",
    // not the "test" of the option.
    EXPECT_EQ(db().GetDBName(), path);
    EXPECT_EQ(db().GetIBConfCaption(), QStringLiteral(" [Test] "));
    // Naming a connection file keeps the default one from being created.
    EXPECT_FALSE(QFileInfo::exists(confFile()));
}

TEST_F(OpenDatabaseStart, KundeOptionChoosesTheDatabaseFile)
{
    const QString path = dir_.path() + QStringLiteral("Muster.fdb");
    ASSERT_TRUE(CopySchemaTemplate(path));
    // The connection file names Alt.fdb, which is never created; only its folder is of use here.
    writeConf(dir_.path() + QStringLiteral("Alt.fdb"));
    // Muster turns into Muster.fdb in the folder of the configured database.
    ASSERT_TRUE(start({QStringLiteral("/Kunde=Muster")}));
    EXPECT_EQ(db().GetDBName(), path);
    EXPECT_EQ(db().GetDatabaseFileName(), path);
    // The entries held in memory must follow the choice as well, not only the open connection.
    EXPECT_EQ(IBConfValue(db().sl_IBConf, QStringLiteral("DATABASE")), path);
    EXPECT_FALSE(QFileInfo::exists(dir_.path() + QStringLiteral("Alt.fdb")));
}

TEST_F(OpenDatabaseStart, TheDevelopersChangeScriptStaysInTheUsersTemporaryFolder)
{
    useTemplateDatabase();
    QuySetMeinComputer(true);
    // The result is kept instead of asserted at once: a failing ASSERT leaves the test immediately
    // and would leave the developer switch on for the tests after it.
    const bool started = start({QStringLiteral("/REORG")});
    QuySetMeinComputer(false);
    ASSERT_TRUE(started);
    const QString script = QuyUserTempDir() + QStringLiteral("update_sql.txt");
    ASSERT_TRUE(QFileInfo::exists(script));
    // Shows that the temporary folder lies inside the test's own folder, so the script does not
    // land in the real one.
    EXPECT_TRUE(script.startsWith(dir_.path()));
}

} // namespace
} // namespace vt::test
