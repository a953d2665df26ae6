/*
 * Checks how TdmInit fills an empty database with its starting data: roles, fixed tables, code
 * lists that depend on the federal state, settings, the own address and a standard user.
 * InitNeueDatenbank finds out the state first, from the chooser hook or from an install switch,
 * while InitNeueDatenbankFuerBundesland is told it directly. InitBundesland can be run again on a
 * filled database and must then respect what users changed. The expected counts are those of the
 * seed data, so a change to that data has to be followed here.
 */
#include "base/command_line.h"
#include "base/developer_flag.h"
#include "base/errors.h"
#include "database/dm_init.h"
#include "database/startup_hooks.h"
#include "tests/database/datenbank_fixture.h"
#include "tests/support/neutral_database_hooks.h"

#include <QDir>
#include <gtest/gtest.h>

using vt::test::DatenbankFixture;

namespace {

// Answers the region chooser with a given state and counts how often it was asked.
class InitTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Pins a global flag and clears the command line, so that each test starts from the same
        // state whatever ran before.
        QuySetMeinComputer(false);
        setCommandLineArguments({});
        // Replaces the dialog that would otherwise wait for a user. It captures this, so it reads
        // the current answer at each call and a test may change it after SetUp.
        databaseHooks().selectBundesland = [this] {
            ++asked;
            return answer;
        };
    }
    void TearDown() override
    {
        // Needed before the test object dies, because the global hook still points into it.
        vt::test::installNeutralDatabaseHooks();
        resetCommandLineArguments();
    }

    // Gives an empty text when the setting does not exist. The name goes into the SQL unescaped,
    // so it must not contain a quote.
    QString par(const QString& name)
    {
        return f.value(QStringLiteral("SELECT WERT FROM VQ_PAR WHERE NAME='%1'").arg(name));
    }
    // Looks up the id by list and short name, since ids are handed out while seeding and should
    // not be written into a test.
    QString universId(int titel, const QString& kurz)
    {
        return f.value(QStringLiteral("SELECT ID FROM VQ_UNIVERS WHERE TITEL_ID=%1 AND KURZ='%2'")
                           .arg(titel)
                           .arg(kurz));
    }
    // Runs the full start sequence and commits, as a later call must find the data in place. When
    // the choice is cancelled the exception passes through and the commit is skipped.
    bool seed(int& bundesland)
    {
        TdmInit init;
        const bool isNew = init.InitNeueDatenbank(f.tr(), bundesland);
        f.tr().commit();
        return isNew;
    }

    DatenbankFixture f;
    int answer = 10;
    int asked = 0;
};

TEST_F(InitTest, NewDatabaseForNordrheinWestfalenGetsTheStateRolesAndFixedTables)
{
    // Neither a state nor the 0 for no state, so the 10 below must have been written by the call.
    int bundesland = -1;
    EXPECT_TRUE(seed(bundesland));
    EXPECT_EQ(bundesland, 10);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(par("BUNDESLAND"), "NW");

    const QList<QStringList> roles{{"1", "Superuser(in)"},
                                   {"2", "Bearbeiter(in) Kita"},
                                   {"3", "Bearbeiter(in) Beitragsverwaltung"},
                                   {"4", "Leiter(in) einer Einrichtung"},
                                   {"5", "Gruppenleiter(in)"},
                                   {"6", "inaktiv (ohne Rechte)"}};
    EXPECT_EQ(f.rows("SELECT ID, KURZ FROM VQ_ROLLE ORDER BY ID"), roles);
    // Only role 1 starts with rights; the other five have to be given theirs later.
    EXPECT_EQ(f.count("SELECT COUNT(*) FROM VQ_ROLLEX WHERE ROLLE_ID=1"), 67);
    EXPECT_EQ(f.count("SELECT COUNT(*) FROM VQ_ROLLEX WHERE ROLLE_ID<>1"), 0);

    EXPECT_EQ(f.count("SELECT COUNT(*) FROM VQ_KALSTA"), 19);
    EXPECT_EQ(f.rows("SELECT KURZ, FARBE, AUSWERTEN FROM VQ_KALSTA WHERE STATUS='UL'"),
              (QList<QStringList>{{"Urlaub (geschlossen)", "16711935", "J"}}));
    EXPECT_EQ(f.count("SELECT COUNT(*) FROM VQ_IMPFUNG"), 18);
    // The age is kept in months alone: 15 months is stored as 0 and 15, not as 1 year and 3
    // months.
    EXPECT_EQ(f.rows("SELECT ABJAHR, ABMONAT FROM VQ_IMPFUNG WHERE IMPFUNG='1. Masern, Mumps, "
                     "Röteln'"),
              (QList<QStringList>{{"0", "15"}}));
    EXPECT_EQ(f.rows("SELECT KRANKHEIT, ATTESTNOTW FROM VQ_KRANKHEIT ORDER BY ID"),
              (QList<QStringList>{{"Masern", "J"},
                                  {"Keuchhusten", "J"},
                                  {"Mumps", "J"},
                                  {"Röteln", "J"},
                                  {"Windpocken", "J"},
                                  {"Hepatitis A", "J"},
                                  {"Scharlach", "J"}}));

    EXPECT_EQ(f.count("SELECT COUNT(*) FROM VQ_BEOB WHERE BOGEN_ID=1"), 193);
    // Sorted by column, the first five rows are columns 0 to 4; mid(5) drops them and leaves
    // exactly columns 5 and 6.
    EXPECT_EQ(f.rows("SELECT SPALTE, SOLL_ALTER, STICHWORT FROM VQ_BEOB WHERE ZEILE=8 ORDER BY "
                     "SPALTE")
                  .mid(5),
              (QList<QStringList>{{"5", "72", "Zeigt Ellbogen, Knie, Ferse"},
                                  {"6", "72", "Sagt \"Sie\" zu Erwachsenen"}}));
    // The fixture writes a null as <null>, so these cells are shown to be null and not merely
    // empty.
    EXPECT_EQ(f.rows("SELECT SOLL_ALTER, STICHWORT FROM VQ_BEOB WHERE ZEILE=0 AND SPALTE IN (0,1) "
                     "ORDER BY SPALTE"),
              (QList<QStringList>{{"<null>", "<null>"}, {"<null>", "A Optische Wahrnehmung"}}));
    // Cells after one with a keyword keep theirs empty.
    EXPECT_EQ(f.count("SELECT COUNT(*) FROM VQ_BEOB WHERE ZEILE=1 AND SPALTE>0 AND STICHWORT IS "
                      "NULL AND SOLL_ALTER=90"),
              6);
    EXPECT_EQ(f.count("SELECT COUNT(*) FROM VQ_BEOB WHERE ZEILE=5"), 1);
    EXPECT_EQ(f.count("SELECT COUNT(*) FROM VQ_BEOB WHERE ZEILE=29"), 7);

    // Lists that only North Rhine-Westphalia gets, and the settings that point into lists.
    EXPECT_EQ(f.count("SELECT COUNT(*) FROM VQ_UNIVERS WHERE TITEL_ID=41"), 22);
    EXPECT_EQ(f.count("SELECT COUNT(*) FROM VQ_UNIVERS WHERE TITEL_ID=65"), 5);
    // A setting that can point to several codes puts a semicolon after each id, the last one
    // included. KINDKONFESSION below holds a single id and has none.
    EXPECT_EQ(par("MB_ALLEINSTEHEND"), universId(4, "A") + ";");
    EXPECT_EQ(par("MITKRAFTARTEN_P"),
              universId(28, "P") + ";" + universId(28, "A") + ";" + universId(28, "Z") + ";");
    EXPECT_EQ(par("KINDKONFESSION"), universId(5, "ohne"));
    EXPECT_EQ(par("UEBERGANGMONATE"), "36");
    // The cast turns the date into text on the server, so the comparison does not depend on how
    // the program displays dates.
    EXPECT_EQ(f.rows("SELECT ART, INTWERT, CAST(VON AS VARCHAR(10)) FROM VQ_PARHIS ORDER BY ART"),
              (QList<QStringList>{{"1", "3", "1990-01-01"}, {"2", "4", "1990-01-01"}}));

    // Own address and standard user with the defaults of a new address.
    EXPECT_EQ(f.rows("SELECT ART, KURZ, MITAKTIV, ZAHLART, MAHNSTOP FROM VQ_ADR ORDER BY ID"),
              (QList<QStringList>{{"0", "Eigene Adresse", "J", "B", "N"},
                                  {"B", "Standardbearbeiter", "J", "B", "N"}}));

    // The folder is expected both as a setting, with its closing slash, and on disk.
    const QString kinder = f.dataDir().path() + "Kinderdaten/";
    EXPECT_EQ(par("KINDERDATENGRUNDVERZEICHNIS"), kinder);
    EXPECT_TRUE(QDir(kinder).exists());
}

TEST_F(InitTest, FilledDatabaseIsNotSeededAgain)
{
    int bundesland = 0;
    ASSERT_TRUE(seed(bundesland));
    const int rows = f.count("SELECT COUNT(*) FROM VQ_UNIVERS");
    // The first seeding asked once; counting from zero shows that the second does not ask at all.
    asked = 0;
    EXPECT_FALSE(seed(bundesland));
    EXPECT_EQ(asked, 0);
    EXPECT_EQ(f.count("SELECT COUNT(*) FROM VQ_UNIVERS"), rows);
    // One code left is a filled database too.
    f.exec("DELETE FROM VQ_UNIVERS WHERE ID <> (SELECT MAX(ID) FROM VQ_UNIVERS)");
    // What counts is whether VQ_UNIVERS has any row, not whether it is complete, so the lists are
    // not refilled.
    EXPECT_FALSE(seed(bundesland));
    EXPECT_EQ(f.count("SELECT COUNT(*) FROM VQ_UNIVERS"), 1);
}

TEST_F(InitTest, InstallSwitchesSkipTheChooserAndSeedWithoutState)
{
    // The switch only suppresses the question. Its BY does not select a state: the call gives back
    // 0, the setting becomes SN, and list 41 stays empty.
    setCommandLineArguments({"/InstallDemo=BY"});
    int bundesland = -1;
    EXPECT_TRUE(seed(bundesland));
    EXPECT_EQ(asked, 0);
    EXPECT_EQ(bundesland, 0);
    EXPECT_EQ(par("BUNDESLAND"), "SN");
    EXPECT_EQ(f.count("SELECT COUNT(*) FROM VQ_UNIVERS WHERE TITEL_ID=41"), 0);
}

// A cancelled choice ends the start before anything is seeded.
TEST_F(InitTest, CancelledChoiceSeedsNothing)
{
    // The chooser reports a cancel as 0.
    answer = 0;
    int bundesland = -1;
    EXPECT_THROW(seed(bundesland), QuyAbort);
    EXPECT_EQ(f.count("SELECT COUNT(*) FROM VQ_UNIVERS"), 0);
    EXPECT_EQ(par("BUNDESLAND"), "");
}

TEST_F(InitTest, MecklenburgVorpommernGetsItsQualificationKeys)
{
    TdmInit init;
    // The state is passed in, so the chooser must stay silent.
    EXPECT_TRUE(init.InitNeueDatenbankFuerBundesland(f.tr(), 8));
    EXPECT_EQ(asked, 0);
    EXPECT_EQ(par("BUNDESLAND"), "MV");
    EXPECT_EQ(f.count("SELECT COUNT(*) FROM VQ_UNIVERS WHERE TITEL_ID=29"), 23 + 3);
    // List 29 differs by state: code 302 must be missing here and 620 present.
    EXPECT_EQ(universId(29, "302"), "");
    EXPECT_NE(universId(29, "620"), "");
    EXPECT_EQ(f.rows("SELECT KURZ FROM VQ_UNIVERS WHERE TITEL_ID=42 ORDER BY ID"),
              (QList<QStringList>{{"L"}, {"S"}, {"G"}}));
    EXPECT_EQ(f.count("SELECT COUNT(*) FROM VQ_UNIVERS WHERE TITEL_ID=41"), 0);
}

TEST_F(InitTest, ReseedingKeepsUserCaptionsButRestoresProgramOwnedOnes)
{
    TdmInit init;
    ASSERT_TRUE(init.InitNeueDatenbankFuerBundesland(f.tr(), 10));
    // The edits that follow cover three kinds of list: captions a user may change, a formula text
    // that belongs to the program, and lists with deleted codes.
    f.exec("UPDATE VQ_STATUS SET BEZ='Vormittag' WHERE TITEL_ID=18 AND STATUS='V'");
    f.exec("UPDATE VQ_STATUS SET BEZ='Eigene Formel' WHERE TITEL_ID=38 AND STATUS='A'");
    f.exec("UPDATE VQ_UNIVERS SET BEZ='Gruppe klein' WHERE TITEL_ID=41 AND KURZ='501'");
    f.exec("DELETE FROM VQ_UNIVERS WHERE TITEL_ID=41 AND KURZ='502'");
    f.exec("UPDATE VQ_UNIVERS SET BEZ='Ganztags lang' WHERE TITEL_ID=44 AND KURZ='1'");
    f.exec("DELETE FROM VQ_UNIVERS WHERE TITEL_ID=44 AND KURZ IN ('14','15')");
    f.exec("DELETE FROM VQ_UNIVERS WHERE TITEL_ID=4 AND KURZ='W'");

    // Called by itself on the filled database, so this is the repeat run and not a first seeding.
    init.InitBundesland(f.tr(), 10);

    EXPECT_EQ(f.value("SELECT BEZ FROM VQ_STATUS WHERE TITEL_ID=18 AND STATUS='V'"), "Vormittag");
    // The text describes a calculation built into the program, so the user's wording is replaced,
    // whereas the caption in list 18 above is kept.
    EXPECT_EQ(f.value("SELECT BEZ FROM VQ_STATUS WHERE TITEL_ID=38 AND STATUS='A'"),
              "A = Fixbetrag + Einkommen * Faktor / 100 gerundet auf Euro");
    EXPECT_EQ(f.value("SELECT BEZ FROM VQ_UNIVERS WHERE TITEL_ID=41 AND KURZ='501'"),
              "Gruppe klein");
    // The deleted 502 is back, as the count is again the 22 of a new database, although the edited
    // caption of 501 was left alone.
    EXPECT_EQ(f.count("SELECT COUNT(*) FROM VQ_UNIVERS WHERE TITEL_ID=41"), 22);
    EXPECT_EQ(f.count("SELECT COUNT(*) FROM VQ_UNIVERS WHERE TITEL_ID=44"), 13);
    EXPECT_EQ(f.value("SELECT BEZ FROM VQ_UNIVERS WHERE TITEL_ID=44 AND KURZ='1'"),
              "Ganztags lang");
    // A list that is only filled while empty keeps the user's deletion.
    EXPECT_EQ(f.count("SELECT COUNT(*) FROM VQ_UNIVERS WHERE TITEL_ID=4"), 4);
    // Nothing doubled: status codes are matched case-insensitively.
    EXPECT_EQ(f.count("SELECT COUNT(*) FROM VQ_STATUS WHERE TITEL_ID=14"), 21);
    EXPECT_EQ(f.count("SELECT COUNT(*) FROM VQ_ROLLE"), 6);
    EXPECT_EQ(f.count("SELECT COUNT(*) FROM VQ_BEOB"), 193);
}

// Seeded in a transaction of its own, as the demo generator does, and committed in steps: the
// next role a user makes still gets an id of its own.
TEST_F(InitTest, TheRolesLeaveTheirGeneratorBehindThem)
{
    fb::Transaction own(&f.db().dbMandant);
    TdmInit init;
    ASSERT_TRUE(init.InitNeueDatenbankFuerBundesland(own, 10));
    // Keeps the transaction going with its work saved; the commit after it ends it. Other
    // transactions can see the rows only once they are committed, so both come before the count.
    own.commitRetaining();
    own.commit();
    EXPECT_EQ(f.count("SELECT COUNT(*) FROM VQ_ROLLE"), 6);
    // Adding 1 moves the generator and returns the new value. With roles 1 to 6 in place it must
    // give 7; a generator left at 0 would give 1 and collide with the first role.
    EXPECT_EQ(f.value("SELECT GEN_ID(VQ_ROLLE, 1) FROM RDB$DATABASE"), "7");
}

TEST_F(InitTest, StandardUserIsTheLowestUserAddress)
{
    TdmInit init;
    bool created = false;
    // No user address exists yet, so this call has to create one and say so through the flag.
    const int first = init.GetStandardBearbeiter(f.tr(), &created);
    EXPECT_TRUE(created);
    EXPECT_EQ(init.GetStandardBearbeiter(f.tr(), &created), first);
    // The flag must be set back to false when a user was found, not just left untouched.
    EXPECT_FALSE(created);
    f.exec("INSERT INTO VQ_ADR (ID, ART, KURZ) VALUES (900, 'B', 'Zweiter')");
    // The new user has the higher id 900, so the first one remains the standard. The flag can be
    // left out.
    EXPECT_EQ(init.GetStandardBearbeiter(f.tr()), first);
    // One user created by the first call and one inserted by hand: the later calls added none.
    EXPECT_EQ(f.count("SELECT COUNT(*) FROM VQ_ADR WHERE ART='B'"), 2);
}

} // namespace
