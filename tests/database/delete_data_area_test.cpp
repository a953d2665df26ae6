/*
 * Checks the deletion routines of TdmDelete against a test database that the fixture supplies.
 * Each test puts in a few rows or moves a few generators, calls del inside the fixture's
 * transaction, and then compares the rows and generator values left behind. Emptying comes before
 * resetting, because ResetGenerators refuses a table that still has rows.
 */
#include "database/dm_delete.h"
#include "database/dm_init.h"
#include "tests/database/datenbank_fixture.h"
#include "tests/support/recording_message_sink.h"

#include <gtest/gtest.h>

using vt::test::DatenbankFixture;

namespace {

class DeleteTest : public ::testing::Test
{
protected:
    // Adding 0 reads the generator without moving it, so a check does not disturb the next one.
    // The name is pasted into the SQL because an identifier cannot be a bound parameter.
    QString generator(const QString& name)
    {
        return f.value(QStringLiteral("SELECT GEN_ID(%1, 0) FROM RDB$DATABASE").arg(name));
    }

    DatenbankFixture f;
    TdmDelete del;
};

TEST_F(DeleteTest, ClearUserReferencesOfZeroLeavesRealUsersAndTheirPayments)
{
    f.exec("INSERT INTO VQ_ADR (ID, ART, KURZ) VALUES (0, 'B', 'Platzhalter')");
    f.exec("INSERT INTO VQ_ADR (ID, ART, KURZ) VALUES (5, 'B', 'Echt')");
    f.exec("INSERT INTO VQ_ADR (ID, ART, KURZ) VALUES (6, 'Z', 'Mitglied')");
    f.exec("INSERT INTO VQ_VVWKASSIERUNG (ID, ADR_ID, ERFASST_VON, BEZAHLT_VON) "
           "VALUES (1, 6, 0, 5)");
    f.exec("INSERT INTO VQ_VVWKASSIERUNG (ID, ADR_ID, ERFASST_VON, BEZAHLT_VON) "
           "VALUES (2, 5, 5, 0)");
    f.exec("INSERT INTO VQ_VVWKASSIERUNG (ID, ADR_ID, ERFASST_VON, BEZAHLT_VON) "
           "VALUES (3, 0, 5, 5)");

    // The two user columns and ADR_ID are treated differently. Payments 1 and 2 stay and only
    // their reference to user 0 turns null, while payment 3, which belongs to address 0 itself,
    // goes together with that address.
    EXPECT_TRUE(del.ClearUserReferences(f.tr(), 0));

    EXPECT_EQ(f.rows("SELECT ID FROM VQ_ADR ORDER BY ID"), (QList<QStringList>{{"5"}, {"6"}}));
    EXPECT_EQ(f.rows("SELECT ID, ADR_ID, ERFASST_VON, BEZAHLT_VON FROM VQ_VVWKASSIERUNG "
                     "ORDER BY ID"),
              (QList<QStringList>{{"1", "6", "<null>", "5"}, {"2", "5", "5", "<null>"}}));
}

TEST_F(DeleteTest, DeleteAllDataThenResetGeneratorsStartsIdsAgain)
{
    TdmInit init;
    ASSERT_TRUE(init.InitNeueDatenbankFuerBundesland(f.tr(), 10));
    f.exec("INSERT INTO VQ_QIV (ID, KURZ, ART) VALUES (3, 'Kasse', 'K')");
    // Moves two generators off zero, so that the zero and the fresh id 1 expected below can only
    // come from the reset.
    f.db().NextId("VQ_KIND", 0);
    f.db().NextId("VQ_AUTOBVAKTENZ", 0);

    EXPECT_TRUE(del.DeleteAllData(f.tr()));
    del.ResetGenerators(f.tr());

    EXPECT_EQ(f.count("SELECT COUNT(*) FROM VQ_UNIVERS"), 0);
    EXPECT_EQ(f.count("SELECT COUNT(*) FROM VQ_ROLLEX"), 0);
    EXPECT_EQ(f.count("SELECT COUNT(*) FROM VQ_BEOB"), 0);
    EXPECT_EQ(generator("VQ_AUTOBVAKTENZ"), "0");
    EXPECT_EQ(generator("VQ_QIV"), "0");
    EXPECT_EQ(f.db().NextId("VQ_KIND", 0), 1);
}

TEST_F(DeleteTest, ResetGeneratorsStopsAtTheFirstTableWithRows)
{
    f.exec("INSERT INTO VQ_PAR (ID, NAME, WERT) VALUES (1, 'X', 'Y')");
    f.db().NextId("VQ_ADR", 50);
    f.db().NextId("VQ_STATUS", 50);
    // Generators lie outside transaction control in Firebird, so a reset done before the exception
    // stays done.
    EXPECT_THROW(del.ResetGenerators(f.tr()), std::exception);
    EXPECT_TRUE(vt::test::recordedMessages().last().text().contains(
        "Die Tabelle VQ_PAR ist nicht leer.\rDeshalb kann der Generator nicht gelöscht werden."));
    EXPECT_EQ(generator("VQ_ADR"), "0");     // listed before VQ_PAR
    EXPECT_EQ(generator("VQ_STATUS"), "50"); // listed after it
}

TEST_F(DeleteTest, SmallDeletions)
{
    f.exec("INSERT INTO VQ_DRUCKV (ID, ART, PFAD, DATEINAME) VALUES (1, 'V', "
           "'PLANER_JAHRESLISTE', 'a.txt')");
    f.exec("INSERT INTO VQ_DRUCKV (ID, ART, PFAD, DATEINAME) VALUES (2, 'V', 'ANDERE', 'b.txt')");
    f.exec("INSERT INTO VQ_BLZ (ID, BLZ, KURZ) VALUES (1, '10000000', 'A')");
    f.exec("INSERT INTO VQ_BLZ (ID, BLZ, KURZ) VALUES (2, '20000000', 'B')");
    f.db().NextId("VQ_QIVEA", 9);

    // The stored path is in capitals, so this match must ignore case.
    EXPECT_TRUE(del.DeleteDruckvorlagenPfad(f.tr(), "Planer_Jahresliste"));
    // The 2 is the row's ID, not a bank code.
    EXPECT_TRUE(del.DeleteBLZ(f.tr(), 2));
    EXPECT_TRUE(del.DeleteQivDaten(f.tr()));

    EXPECT_EQ(f.rows("SELECT ID FROM VQ_DRUCKV"), (QList<QStringList>{{"2"}}));
    EXPECT_EQ(f.rows("SELECT ID FROM VQ_BLZ"), (QList<QStringList>{{"1"}}));
    EXPECT_EQ(generator("VQ_QIVEA"), "0");
}

} // namespace
