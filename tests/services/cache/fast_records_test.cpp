/*
 * Checks the cache's lookups of single records on a small household: a parents' row that points to
 * two addresses, and a child that points to the parents. SetUp ends with a load, so rows a test
 * adds later show which lookups reach the database on demand and which need another load(). Where
 * it matters whether a statement ran, a test sets the last SQL text to a marker and looks whether
 * it is still there.
 */
#include "base/db/db_last_sql.h"
#include "base/fb/error.h"
#include "tests/services/cache/fast_fixture.h"

#include <gtest/gtest.h>

using namespace vt::test;

namespace {

class FastRecordsTest : public FastTest
{
protected:
    void SetUp() override
    {
        db.execute("INSERT INTO VQ_ADR (ID, ART, KURZ, NAM, VOR, ZAHLART, KONTOINHABER) VALUES "
                   "(501, '1', 'Muster, Eva', 'Muster', 'Eva', 'L', 'Eva Muster')");
        db.execute("INSERT INTO VQ_ADR (ID, ART, KURZ, NAM, VOR, ZAHLART) VALUES "
                   "(502, '2', 'Muster, Max', 'Muster', 'Max', 'B')");
        db.execute("INSERT INTO VQ_ADR (ID, ART, KURZ, NAM) VALUES (503, 'Z', 'Jugendamt', 'Amt')");
        db.execute(
            "INSERT INTO VQ_ELTERN (ID, KURZ, EB1ID, EB2ID) VALUES (60, 'Muster', 501, 502)");
        db.execute("INSERT INTO VQ_KIND (ID, ELT_ID, KURZ, VOR, NAM) VALUES "
                   "(70, 60, 'Muster, Tim', 'Tim', 'Muster')");
        load();
    }
};

TEST_F(FastRecordsTest, AddressesAreReadOnceAndAnEmptyRequestEmptiesTheRecord)
{
    EXPECT_EQ(fast->GetAdresseKontoinhaber(501), "Eva Muster");
    EXPECT_EQ(fast->GetAdresseName(501), "Muster, Eva");
    // The name comes from KURZ, 'Jugendamt', and not from NAM, which is 'Amt'.
    EXPECT_EQ(fast->GetAdresseName(503), "Jugendamt");

    // If the marker survives the next lookup, no statement was run and the record came from
    // memory.
    QuySetLastSql("none");
    EXPECT_EQ(fast->GetAdresse(501).ZAHLART, "L");
    EXPECT_EQ(QuyLastSql(), "none");

    // Taken as a copy, and after a filled record was returned, so values left over from 501 would
    // show up here.
    const TAdressRecord empty = fast->GetAdresse(0);
    EXPECT_EQ(empty.ID, 0);
    EXPECT_TRUE(empty.KONTOINHABER.isEmpty());
    EXPECT_TRUE(empty.ART.isNull());

    // An unknown id is asked for again every time.
    fast->GetAdresse(999);
    QuySetLastSql("none");
    EXPECT_EQ(fast->GetAdresse(999).ID, 0);
    EXPECT_NE(QuyLastSql(), "none");
}

TEST_F(FastRecordsTest, ChildBringsItsHouseholdWithThePaymentKindsOfBothParents)
{
    const TKindRecord kind = fast->GetKind(70);
    EXPECT_EQ(kind.KURZ, "Muster, Tim");
    EXPECT_EQ(kind.ELT_ID, 60);
    const TElternRecord eltern = fast->GetEltern(60);
    // Both parents have the surname Muster, so the suffix tells them apart. The payment kinds
    // below come from ZAHLART of addresses 501 and 502.
    EXPECT_EQ(eltern.Name1, "Muster (1.EB)");
    EXPECT_EQ(eltern.Name2, "Muster (2.EB)");
    EXPECT_EQ(eltern.Zahlart1, "L");
    EXPECT_EQ(eltern.Zahlart2, "B");

    EXPECT_TRUE(fast->GetKind(0).KURZ.isEmpty());
    EXPECT_EQ(fast->GetEltern(0).ID, 0);
    EXPECT_EQ(fast->GetKindKurz(70), "Muster, Tim");
}

TEST_F(FastRecordsTest, ContributionKindsAndAFailedReadLeavesNoWrongEntry)
{
    db.execute(
        "INSERT INTO VQ_BEITRAG (ID, ART, BEZ, BETREUUNG) VALUES (80, 'K1', 'Ganztags', 'K')");
    // Id 0 has a fixed text and needs no row in VQ_BEITRAG.
    EXPECT_EQ(fast->GetBeitragArtBez(0), "abgemeldet");

    // The division fails only when a row is read, so adding the column works and the lookup of 80
    // throws. Asking for 80 again afterwards would give empty texts if the failed read had left an
    // entry behind.
    db.execute("ALTER TABLE VQ_BEITRAG ADD KAPUTT COMPUTED BY (1 / 0)");
    EXPECT_THROW(fast->GetBeitrag(80), std::exception);
    db.execute("ALTER TABLE VQ_BEITRAG DROP KAPUTT");
    EXPECT_EQ(fast->GetBeitragArtBez(80), "K1 - Ganztags");
    EXPECT_EQ(fast->GetBeitragBetreuung(80), "K");

    // An unknown kind is asked for once and then kept empty.
    EXPECT_TRUE(fast->GetBeitragBez(81).isEmpty());
    db.execute("INSERT INTO VQ_BEITRAG (ID, ART, BEZ) VALUES (81, 'X', 'Neu')");
    EXPECT_TRUE(fast->GetBeitragBez(81).isEmpty());
    load();
    EXPECT_EQ(fast->GetBeitragBez(81), "Neu");
}

TEST_F(FastRecordsTest, InstitutionDisplayNamesFollowTheDisplayMode)
{
    db.execute("INSERT INTO VQ_KITA (ID, KURZ) VALUES (7, 'Sonnenschein')");
    db.execute("INSERT INTO VQ_KITA (ID, KURZ) VALUES (4711, 'Regenbogen')");
    load();
    EXPECT_EQ(fast->GetKitaBez(7), "Sonnenschein");
    setPar("KITAANZEIGEMODUS", "3");
    load();
    // Mode 3 puts the id in front, filled up to three digits: 7 becomes 007, while 4711 is longer
    // and stays whole.
    EXPECT_EQ(fast->GetKitaBez(7), "007 - Sonnenschein");
    EXPECT_EQ(fast->GetKitaBez(4711), "4711 - Regenbogen");
    EXPECT_EQ(fast->GetKitaBezAlle(7), "007 - Sonnenschein");
    EXPECT_TRUE(fast->GetKitaBez(8).isEmpty());
}

TEST_F(FastRecordsTest, StaffMemberAddedAfterTheFirstReadIsFound)
{
    db.execute("INSERT INTO VQ_ADR (ID, ART, KURZ) VALUES (601, 'M', 'Erzieherin A')");
    EXPECT_EQ(fast->GetMitarbeiterKurz(601), "Erzieherin A");
    // Inserted after the lookup of 601 has already read staff data, and with no load() in between;
    // a miss must therefore go back to the database.
    db.execute("INSERT INTO VQ_ADR (ID, ART, KURZ) VALUES (602, 'M', 'Erzieher B')");
    EXPECT_EQ(fast->GetMitarbeiterKurz(602), "Erzieher B");
    EXPECT_TRUE(fast->GetMitarbeiterKurz(0).isEmpty());
}

TEST_F(FastRecordsTest, DatedSettingsAndDistricts)
{
    // The table's trigger ends each period the day before the next one starts.
    db.execute("INSERT INTO VQ_PARHIS (ID, ART, INTWERT, VON) VALUES (1, 1, 5, '2024-01-01')");
    db.execute("INSERT INTO VQ_PARHIS (ID, ART, INTWERT, VON) VALUES (2, 1, 3, '2024-08-01')");
    db.execute("INSERT INTO VQ_ADR (ID, ART, KURZ) VALUES (701, 'C', 'Kreis Nord')");
    db.execute("INSERT INTO VQ_ADR (ID, ART, KURZ, LANDKREIS_ID) VALUES (702, 'G', 'Dorf', 701)");
    load();
    // Row 1 ends on 2024-07-31, so 1 March and 31 July both give 5. The day before the first
    // period gives 0, and the last period has no end, so 2030 gives 3. ART 2 has no rows and gives
    // 0.
    EXPECT_EQ(fast->GetParHisInt(1, TDateTime::encodeDate(2024, 3, 1)), 5);
    EXPECT_TRUE(fast->IstEssengeldKinderAusAnwesenheit(TDateTime::encodeDate(2024, 3, 1)));
    EXPECT_EQ(fast->GetParHisInt(1, TDateTime::encodeDate(2024, 7, 31)), 5);
    EXPECT_EQ(fast->GetParHisInt(1, TDateTime::encodeDate(2023, 12, 31)), 0);
    EXPECT_EQ(fast->GetParHisInt(1, TDateTime::encodeDate(2030, 1, 1)), 3);
    EXPECT_EQ(fast->GetParHisInt(2, TDateTime::encodeDate(2024, 3, 1)), 0);

    EXPECT_EQ(fast->GetKommuneKurz(702), "Dorf");
    // Goes from address 702 through its LANDKREIS_ID to the name of 701.
    EXPECT_EQ(fast->GetKommuneLandkreisKurz(702), "Kreis Nord");
    EXPECT_TRUE(fast->GetLandkreisKurz(0).isEmpty());
}

TEST_F(FastRecordsTest, FeeParametersAreKeptForTheirPeriod)
{
    // The cache is handed the address of this local object, so lookups that need it must stay
    // inside the test body.
    TdmBeitrag beitrag(&datenbank.dbMandant);
    fast->SetFeeModule(&beitrag);
    db.execute("INSERT INTO VQ_KITA (ID, KURZ) VALUES (9, 'Ohne Ort')");
    const TBeiTabOrtRecord record = fast->GetBeiTabOrt(9, TDateTime::encodeDate(2024, 5, 1));
    EXPECT_EQ(record.KitaID, 9);
    // The institution was stored with just an id and a short name. The record still carries the id
    // asked for, but is marked as not found.
    EXPECT_FALSE(record.Gefunden);
}

} // namespace
