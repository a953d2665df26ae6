/*
 * Exercises the daily refresh of TdmInit against a test database and judges it by the rows it
 * leaves in VQ_LOGBUCH, VQ_PAR and the user tables. A test prepares rows or command line
 * arguments, calls refresh() and then queries through the fixture. The command line is shared by
 * the whole process, so it is reset after each test.
 */
#include "base/command_line.h"
#include "database/dm_init.h"
#include "tests/database/datenbank_fixture.h"

#include <gtest/gtest.h>

using vt::test::DatenbankFixture;

namespace {

class RefreshTest : public ::testing::Test
{
protected:
    void TearDown() override { resetCommandLineArguments(); }

    // Passes true, which makes the daily part depend on the stored AKTTAEGLICH date, and commits
    // so that a second call meets that date as a later program start would.
    void refresh()
    {
        init.Aktualisieren(f.tr(), true, 10);
        f.tr().commit();
    }
    int logbookRows() { return f.count("SELECT COUNT(*) FROM VQ_LOGBUCH"); }

    DatenbankFixture f;
    TdmInit init;
};

TEST_F(RefreshTest, RunsOncePerProgramDate)
{
    refresh();
    EXPECT_FALSE(f.value("SELECT WERT FROM VQ_PAR WHERE NAME='AKTTAEGLICH'").isEmpty());
    EXPECT_EQ(f.count("SELECT COUNT(*) FROM VQ_LOGBUCH WHERE KATEGORIE=3"), 1);
    EXPECT_EQ(f.value("SELECT MELDUNG FROM VQ_LOGBUCH WHERE KATEGORIE=13"),
              f.db().GetServerVersion());

    // The first run has already logged, so the checks compare with this count: a repeated run adds
    // nothing, a forced one adds two rows.
    const int rows = logbookRows();
    refresh();
    EXPECT_EQ(logbookRows(), rows);

    // Not when due, but asked for explicitly.
    init.Aktualisieren(f.tr(), false, 10);
    EXPECT_EQ(logbookRows(), rows + 2);
}

TEST_F(RefreshTest, StoredDateAfterTheProgramDateSkipsTheDailyPart)
{
    // A date in 2999 lies after the program date, so nothing is due, and the stored value must not
    // be set back to an earlier one.
    f.exec("INSERT INTO VQ_PAR (ID, NAME, WERT) VALUES (99, 'AKTTAEGLICH', '01.01.2999')");
    refresh();
    EXPECT_EQ(logbookRows(), 0);
    EXPECT_EQ(f.value("SELECT WERT FROM VQ_PAR WHERE NAME='AKTTAEGLICH'"), "01.01.2999");
}

TEST_F(RefreshTest, CallIsLoggedWithoutPasswords)
{
    setCommandLineArguments({"/PASSWORT=geheim", "/admin=Chef", "/Kunde=Mein Kunde"});
    refresh();
    const QString text = f.value("SELECT MELDUNG FROM VQ_LOGBUCH WHERE KATEGORIE=3");
    EXPECT_TRUE(text.startsWith("Aufruf mit ")) << text.toStdString();
    // The option names stay and only their values are cut. An argument with a space is quoted as a
    // whole. The text before these arguments is left unchecked.
    EXPECT_TRUE(text.endsWith(" /PASSWORT= /admin= \"/Kunde=Mein Kunde\"")) << text.toStdString();
    EXPECT_FALSE(text.contains("geheim"));
    EXPECT_FALSE(text.contains("Chef"));
}

TEST_F(RefreshTest, PlaceholderUserTracesAreRemoved)
{
    f.exec("INSERT INTO VQ_ADR (ID, ART, KURZ) VALUES (0, 'B', 'Platzhalter')");
    f.exec("INSERT INTO VQ_ADR (ID, ART, KURZ) VALUES (7, 'B', 'Echt')");
    // Row 1 points to placeholder user 0 and row 2 to the real user 7. After the refresh user 0 is
    // gone and row 1 holds NULL, while row 2 is unchanged.
    f.exec("INSERT INTO VQ_ELTERN (ID, KURZ, BEARBEITER) VALUES (1, 'A', 0)");
    f.exec("INSERT INTO VQ_ELTERN (ID, KURZ, BEARBEITER) VALUES (2, 'B', 7)");
    refresh();
    EXPECT_EQ(f.rows("SELECT ID FROM VQ_ADR ORDER BY ID"), (QList<QStringList>{{"7"}}));
    EXPECT_EQ(f.rows("SELECT BEARBEITER FROM VQ_ELTERN ORDER BY ID"),
              (QList<QStringList>{{"<null>"}, {"7"}}));
}

} // namespace
