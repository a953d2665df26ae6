/*
 * Runs the database module's services against a real database and checks their effect in the
 * tables, in return values and in recorded messages. SetUp() chooses the template database and
 * connects; a test then prepares rows through execute(), calls the service and reads the result
 * back with scalar() or count(). Command-line arguments, environment variables and hooks are
 * process-wide, so tests set them right before the call that depends on them.
 */
#include "base/command_line.h"
#include "base/errors.h"
#include "database/startup_hooks.h"
#include "tests/support/recording_message_sink.h"
#include "tests/support/start_environment.h"
#include "tests/support/temp_dir.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace vt::test {
namespace {

// The module's services on a connected full-schema database.
class DatenbankServices : public StartEnvironment
{
protected:
    void SetUp() override
    {
        StartEnvironment::SetUp();
        // The template has to be chosen before connect(), which opens the database.
        useTemplateDatabase();
        connect();
    }

    void execute(const QString& sql)
    {
        fb::Query query(&db().trMandant);
        query.setSql(sql);
        query.execute();
        // Commits the change but keeps the transaction context open, so the following statements
        // can go on without starting a new one.
        db().trMandant.commitRetaining();
    }
};

TEST_F(DatenbankServices, NextIdKeepsToTheMinimumInOneStep)
{
    // The generator stands at 5, below the minimum of 1000. The first call returns 1000 itself,
    // not 6, and moves the generator there, so the second returns 1001.
    execute(QStringLiteral("SET GENERATOR VQ_AUTOBVAKTENZ TO 5"));
    EXPECT_EQ(db().NextId(QStringLiteral("VQ_AUTOBVAKTENZ"), 1000), 1000);
    EXPECT_EQ(db().NextId(QStringLiteral("VQ_AUTOBVAKTENZ"), 1000), 1001);

    // With a minimum of 0 the call is a plain step from 41 to 42. GEN_ID with step 0 reads the
    // value without moving it.
    execute(QStringLiteral("SET GENERATOR VQ_PAR TO 41"));
    EXPECT_EQ(db().NextId(QStringLiteral("VQ_PAR"), 0), 42);
    EXPECT_EQ(scalar(QStringLiteral("SELECT GEN_ID(VQ_PAR, 0) FROM RDB$DATABASE")),
              QStringLiteral("42"));

    // Counters beyond 32 bits are read whole and refused, not cut.
    execute(QStringLiteral("SET GENERATOR VQ_ADR TO 4294967300"));
    // 4294967300 is 2^32 + 4. Cut to 32 bits, the next number would be 5, which looks valid and
    // could meet an existing ID.
    EXPECT_THROW(db().NextId(QStringLiteral("VQ_ADR"), 0), QuyException);
    // Only generator names reach the statement.
    EXPECT_THROW(db().NextId(QStringLiteral("VQ_PAR, 1) FROM RDB$DATABASE --"), 0), QuyException);

    // The statement kept for a generator outlives a new connection.
    db().dbMandant.Close();
    db().dbMandant.Open();
    // The refused call with the manipulated name did not move VQ_PAR: it still stood at 42 and now
    // gives 43.
    EXPECT_EQ(db().NextId(QStringLiteral("VQ_PAR"), 0), 43);
}

TEST_F(DatenbankServices, WriteLogbuchInsertsOrUpdatesByKind)
{
    db().SetBearbeiterID(7);
    const QString longText(200, u'x');
    const int first = db().WriteLogbuchNow(5, longText, 0);
    // Kind 0 adds a row per call, so the same category gives a different ID.
    EXPECT_NE(db().WriteLogbuchNow(5, QStringLiteral("zweite"), 0), first);
    // 200 characters went in and 128 are stored: a long message is cut, not refused.
    EXPECT_EQ(scalar(QStringLiteral("SELECT MELDUNG FROM VQ_LOGBUCH WHERE ID=%1").arg(first)),
              QString(128, u'x'));
    EXPECT_EQ(scalar(QStringLiteral("SELECT BEARBEITER_ID FROM VQ_LOGBUCH WHERE ID=%1").arg(first)),
              QStringLiteral("7"));

    // Kind 4 takes the row of its category with kind 4 or none, and inserts only without one.
    const int kind4 = db().WriteLogbuchNow(6, QStringLiteral("eins"), 4);
    EXPECT_EQ(db().WriteLogbuchNow(6, QStringLiteral("zwei"), 4), kind4);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM VQ_LOGBUCH WHERE KATEGORIE=6")), 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT MELDUNG FROM VQ_LOGBUCH WHERE ID=%1").arg(kind4)),
              QStringLiteral("zwei"));
    // NULL never equals 4 in SQL, so a search for ART_ID=4 alone would miss this row and insert a
    // second one.
    execute(QStringLiteral("UPDATE VQ_LOGBUCH SET ART_ID=NULL WHERE ID=%1").arg(kind4));
    EXPECT_EQ(db().WriteLogbuchNow(6, QStringLiteral("drei"), 4), kind4);
}

TEST_F(DatenbankServices, SetAktKitaByTheNumberOfInstitutions)
{
    // With no institution or just one, the module works in single mode: the filter is 0 whatever
    // ID is passed, and EinzelKitaID is the one row's ID, or 0 without a row. From two rows on the
    // passed 9 becomes the filter, although no row has that ID.
    db().SetAktKita(9);
    EXPECT_TRUE(db().EinzelKita);
    EXPECT_EQ(db().EinzelKitaID, 0);
    EXPECT_EQ(db().KitaFilter, 0);

    execute(QStringLiteral("INSERT INTO VQ_KITA (ID, KURZ) VALUES (12, 'Sonnenschein')"));
    db().SetAktKita(9);
    EXPECT_TRUE(db().EinzelKita);
    EXPECT_EQ(db().EinzelKitaID, 12);
    EXPECT_EQ(db().KitaFilter, 0);

    execute(QStringLiteral("INSERT INTO VQ_KITA (ID, KURZ) VALUES (13, 'Regenbogen')"));
    db().SetAktKita(9);
    EXPECT_FALSE(db().EinzelKita);
    EXPECT_EQ(db().EinzelKitaID, 0);
    EXPECT_EQ(db().KitaFilter, 9);
    EXPECT_EQ(db().AktKita, 9);
}

TEST_F(DatenbankServices, UserFromTheCommandLine)
{
    execute(QStringLiteral("INSERT INTO VQ_ADR (ID, ART, KURZ) VALUES (8, 'B', 'Meier')"));
    // The inserted user has ID 8, so 7 finds nobody; that is a plain false, not an error.
    setCommandLineArguments({QStringLiteral("/BEARB_ID=7")});
    EXPECT_FALSE(db().SelectBearbeiterFromParam(false));
    EXPECT_EQ(db().BearbeiterID, 0);

    // The option name is matched in either letter case, and the blank before the number is
    // accepted.
    setCommandLineArguments({QStringLiteral("/bearb_id= 8")});
    EXPECT_TRUE(db().SelectBearbeiterFromParam(false));
    EXPECT_EQ(db().BearbeiterID, 8);

    // A value that is not a number aborts after a message that quotes the argument, unlike an
    // unknown ID.
    setCommandLineArguments({QStringLiteral("/BEARB_ID=abc")});
    EXPECT_THROW(db().SelectBearbeiterFromParam(false), QuyAbort);
    EXPECT_EQ(recordedMessages().last().text(),
              QStringLiteral("Falscher Startparameter \r/BEARB_ID=abc"));

    // With rights management the user's password is needed, from the option or the environment.
    db().SetBearbeiterID(0);
    // The hook accepts user 8 with one password only, so the result shows which password reached
    // it.
    databaseHooks().checkPasswort = [](int id, const QString& password) {
        return id == 8 && password == u"richtig";
    };
    const struct
    {
        QStringList arguments;
        QByteArray environment;
        bool chosen;
    } cases[] = {
        {{QStringLiteral("/BEARB_ID=8")}, QByteArray(), false},
        {{QStringLiteral("/BEARB_ID=8"), QStringLiteral("/PASSWORT=falsch")}, QByteArray(), false},
        {{QStringLiteral("/BEARB_ID=8"), QStringLiteral("/PASSWORT=richtig")}, QByteArray(), true},
        {{QStringLiteral("/BEARB_ID=8")}, QByteArray("richtig"), true},
    };
    for (const auto& c : cases) {
        // Without this reset the 8 chosen in the third round would still stand in the fourth and
        // satisfy its check.
        db().SetBearbeiterID(0);
        setCommandLineArguments(c.arguments);
        // An empty value means that the variable is removed, not set to an empty text, so no
        // earlier value can supply the password.
        if (c.environment.isEmpty())
            qunsetenv("VAXO_PASSWORT");
        else
            qputenv("VAXO_PASSWORT", c.environment);
        EXPECT_EQ(db().SelectBearbeiterFromParam(true), c.chosen)
            << qPrintable(c.arguments.join(u' '));
        EXPECT_EQ(db().BearbeiterID, c.chosen ? 8 : 0);
    }
}

TEST_F(DatenbankServices, MessagesToTheMainWindowOnlyWhileItExists)
{
    // No hook is set yet. Both calls must return quietly, and the list below shows that they are
    // not delivered later either.
    db().PostJump(21, 5);
    db().PostRefresh();

    QList<QList<qintptr>> posted;
    databaseHooks().postMainWindowMessage = [&](int message, qintptr w, qintptr l) {
        posted << QList<qintptr>{message, w, l};
    };
    db().PostJump(21, 5);
    db().PostStartPage();
    db().PostDataChanged(3);
    db().PostRefresh();
    // The start page travels as jump 1 under the same message number as PostJump(), and the order
    // of the calls is kept.
    EXPECT_EQ(posted, (QList<QList<qintptr>>{
                          {0x8010, 21, 5}, {0x8010, 1, 0}, {0x8011, 3, 0}, {0x8012, 0, 0}}));
}

TEST_F(DatenbankServices, RepairGeneratorsRaisesAndReports)
{
    // The IDs are given by hand, so a generator can lag behind the highest ID in its table and
    // would later hand out numbers already in use.
    execute(QStringLiteral("INSERT INTO VQ_KITA (ID, KURZ) VALUES (50, 'Sonnenschein')"));
    execute(QStringLiteral("INSERT INTO VQ_ADR (ID, ART, KURZ) VALUES (40, 'B', 'Meier')"));
    execute(QStringLiteral("INSERT INTO VQ_PAR (ID, NAME, WERT) VALUES (30, 'X', 'Y')"));
    db().RepairGenerators(nullptr);
    EXPECT_EQ(scalar(QStringLiteral("SELECT GEN_ID(VQ_KITA, 0) FROM RDB$DATABASE")),
              QStringLiteral("50"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT GEN_ID(VQ_ADR, 0) FROM RDB$DATABASE")),
              QStringLiteral("40"));
    ASSERT_EQ(recordedMessages().count(), 1);
    EXPECT_EQ(recordedMessages().last().text(),
              QStringLiteral("Folgende Generatoren wurden repariert:\rVQ_PAR, VQ_ADR"));

    // The second run finds nothing left to raise and stays silent, so the count remains 1.
    db().RepairGenerators(nullptr);
    EXPECT_EQ(recordedMessages().count(), 1);
}

TEST_F(DatenbankServices, ClearAllTablesEmptiesEveryTable)
{
    execute(QStringLiteral("INSERT INTO VQ_KITA (ID, KURZ) VALUES (50, 'Sonnenschein')"));
    execute(QStringLiteral("INSERT INTO VQ_PAR (ID, NAME, WERT) VALUES (30, 'X', 'Y')"));
    // The service runs on the query passed in; the commit is done here before the tables are
    // counted.
    db().ClearAllTables(db().qu);
    db().trMandant.commit();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM VQ_KITA")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM VQ_PAR")), 0);
}

TEST_F(DatenbankServices, DatabaseNamesAndKunde)
{
    // A bare name replaces just the file name and keeps host, folder and extension: srv:Alt.fdb
    // becomes srv:Muster.fdb. A name with a path replaces the whole text. In the last case the dot
    // belongs to the folder Da.ten, so the file has no extension and none is added.
    const struct
    {
        QString kunde;
        QString database;
        QString result;
    } cases[] = {
        {QString(), QStringLiteral("/daten/Alt.fdb"), QStringLiteral("/daten/Alt.fdb")},
        {QStringLiteral("Muster"), QStringLiteral("/daten/Alt.fdb"),
         QStringLiteral("/daten/Muster.fdb")},
        {QStringLiteral("/x/Neu.fdb"), QStringLiteral("/daten/Alt.fdb"),
         QStringLiteral("/x/Neu.fdb")},
        {QStringLiteral("Muster"), QStringLiteral("Alt.fdb"), QStringLiteral("Muster.fdb")},
        {QStringLiteral("Muster"), QStringLiteral("srv:C:\\Daten\\Alt.fdb"),
         QStringLiteral("srv:C:\\Daten\\Muster.fdb")},
        {QStringLiteral("Muster"), QStringLiteral("srv:Alt.fdb"), QStringLiteral("srv:Muster.fdb")},
        {QStringLiteral("Muster"), QStringLiteral("C:\\Da.ten\\Alt"),
         QStringLiteral("C:\\Da.ten\\Muster")},
    };
    for (const auto& c : cases) {
        setCommandLineArguments(
            c.kunde.isEmpty() ? QStringList() : QStringList{QStringLiteral("/Kunde=") + c.kunde});
        EXPECT_EQ(TDatenbank::ApplyKunde(c.database), c.result) << qPrintable(c.kunde);
    }

    setCommandLineArguments({});
    // The key is found in lower case too, and host and path are joined with a colon.
    db().sl_IBConf = {QStringLiteral("server=db01"), QStringLiteral("DATABASE=/daten/kasse.fdb")};
    EXPECT_EQ(db().GetServerDatabaseName(), QStringLiteral("db01:/daten/kasse.fdb"));
    // The leading # makes the line a comment, so no host is put before the path.
    db().sl_IBConf = {QStringLiteral("#SERVER=db01"), QStringLiteral("DATABASE=/daten/kasse.fdb")};
    EXPECT_EQ(db().GetServerDatabaseName(), QStringLiteral("/daten/kasse.fdb"));
}

TEST_F(DatenbankServices, DataSubFoldersOnlyBelowTheDataFolder)
{
    db().DatenPfad = dir_.path() + QStringLiteral("daten/");
    EXPECT_TRUE(db().ForceDataSubDir(db().DatenPfad + QStringLiteral("a/b")));
    EXPECT_TRUE(QDir(db().DatenPfad + QStringLiteral("a/b")).exists());
    EXPECT_FALSE(db().ForceDataSubDir(dir_.path() + QStringLiteral("anderswo")));
    EXPECT_FALSE(QDir(dir_.path() + QStringLiteral("anderswo")).exists());
    EXPECT_EQ(db().GetPdfExportDir(), db().DatenPfad + QStringLiteral("PDF_Export/"));
    // The test never creates this folder, so asking for the path has to create it.
    EXPECT_TRUE(QDir(db().GetPdfExportDir()).exists());

    // Text that starts with the data folder but leads out of it.
    TempDir outside;
    // raus lies in the data folder by name but links to another folder, so raus/neu would be
    // created outside. By contrast, a/../../anderswo climbs out by its dots: from daten/a two
    // steps up, landing beside daten.
    ASSERT_TRUE(QFile::link(outside.path(), db().DatenPfad + QStringLiteral("raus")));
    for (const QString& folder : {db().DatenPfad + QStringLiteral("../anderswo"),
                                  db().DatenPfad + QStringLiteral("a/../../anderswo"),
                                  db().DatenPfad + QStringLiteral("raus/neu")}) {
        EXPECT_FALSE(db().ForceDataSubDir(folder)) << qPrintable(folder);
    }
    // A false result alone would not show that nothing was created before the refusal.
    EXPECT_FALSE(QDir(dir_.path() + QStringLiteral("anderswo")).exists());
    EXPECT_FALSE(QDir(outside.path() + QStringLiteral("neu")).exists());
}

// The client library shown is the one this process loaded, whatever the connection file names.
TEST_F(DatenbankServices, ClientLibraryIsTheLoadedOne)
{
    // Without FIREBIRD=JA the file names the old client "gds32.dll".
    const QString text = db().GetClientLibrary();
    // The text has the form "path (version)". Without a match indexOf() gives -1, and left(-1)
    // would return the whole text, so the ASSERT stops first.
    const qsizetype open = text.indexOf(QStringLiteral(" ("));
    ASSERT_GT(open, 0) << qPrintable(text);
    const QFileInfo library(text.left(open));
    EXPECT_TRUE(library.isAbsolute() && library.exists()) << qPrintable(text);
    EXPECT_TRUE(library.fileName().startsWith(QStringLiteral("libfbclient"))) << qPrintable(text);
    EXPECT_TRUE(text.contains(QStringLiteral("Firebird 3"))) << qPrintable(text);
    EXPECT_FALSE(text.contains(QStringLiteral("gds32")));
}

} // namespace
} // namespace vt::test
