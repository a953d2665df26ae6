/*
 * Tests the Berlin place costs of TdmOT, from the stored amounts to the positions on a child's fee
 * list. WriteBeiOrtVStandard fills VQ_BEIORTV for one fee place, so it has to run before the
 * lookups by care type, integration and QM, which read those amounts. The first fixture needs
 * little more than the place row, while the second builds a whole child with contract and list.
 * The modules write in their own transaction, so a commit comes before the test reads through db.
 */
#include "base/errors.h"
#include "tests/services/records_fixture.h"

using namespace vt::test;

namespace {

class BerlinPlatzkostenTest : public RecordsTest
{
protected:
    // Only the bare place is needed here. BerlinPositionenTest inserts its own row 4 with area and
    // validity dates, so it starts from RecordsTest and not from this class.
    BerlinPlatzkostenTest() { db.execute("INSERT INTO VQ_BEIORT (ID) VALUES (4)"); }
};

TEST_F(BerlinPlatzkostenTest, StandardTableIsWrittenThenUpdated)
{
    // Place id 0 is accepted without an error and writes no rows.
    ot.WriteBeiOrtVStandard(query, 0);
    commit();
    EXPECT_EQ(db.count("SELECT * FROM VQ_BEIORTV"), 0);

    ot.WriteBeiOrtVStandard(query, 4);
    commit();
    EXPECT_EQ(db.count("SELECT * FROM VQ_BEIORTV WHERE BEIORT_ID = 4"), 33);
    EXPECT_EQ(db.value("SELECT BETRAG FROM VQ_BEIORTV WHERE ART_ID = 16104"), "741");
    EXPECT_EQ(db.value("SELECT BETRAG FROM VQ_BEIORTV WHERE ART_ID = 16202"), "1764");
    // The amount is read back as text with a decimal comma and without a trailing zero, so 69.90
    // appears as 69,9.
    EXPECT_EQ(db.value("SELECT BETRAG FROM VQ_BEIORTV WHERE ART_ID = 16117"), "69,9");

    // Spoils the stored amounts so that the second write shows its effect: still 33 rows means it
    // updated instead of inserting, and no amount left at 1 means it reached each row.
    db.execute("UPDATE VQ_BEIORTV SET BETRAG = 1");
    ot.WriteBeiOrtVStandard(query, 4);
    commit();
    EXPECT_EQ(db.count("SELECT * FROM VQ_BEIORTV"), 33);
    EXPECT_EQ(db.count("SELECT * FROM VQ_BEIORTV WHERE BETRAG = 1"), 0);
}

TEST_F(BerlinPlatzkostenTest, KindIdsByCode)
{
    // Blanks around the code and lower case make no difference to the lookup.
    EXPECT_EQ(ot.PlatzkostenArtId(" platzkosten_bo_0ge "), 16104);
    EXPECT_EQ(ot.PlatzkostenArtId("PLATZKOSTEN_BW_HORT"), 16216);
    EXPECT_EQ(ot.PlatzkostenArtId("PLATZKOSTEN_BW_QM"), 16203);
    // This is only the beginning of the code in the first check. A partial code raises an error
    // instead of finding a near match.
    EXPECT_THROW(ot.PlatzkostenArtId("PLATZKOSTEN_BO_0"), QuyException);
}

TEST_F(BerlinPlatzkostenTest, CareCostsByLocationAgeAndCareType)
{
    // No commit is needed here, because the lookups read through the same query and therefore see
    // the uncommitted rows.
    ot.WriteBeiOrtVStandard(query, 4);
    const TDateTime month = TDateTime::encodeDate(2024, 3, 1);
    struct Case
    {
        QString lage;
        TDateTime geburt;
        int care;
        QString expected;
    };
    // Age is measured at the start of the month, 1 March 2024. A child born on 1 March 2022 is
    // exactly 24 months old and still costs 741, one born a day earlier costs 672. A birth later
    // in the month counts as the youngest age and is no error.
    const Case cases[] = {
        {"O", TDateTime::encodeDate(2024, 3, 20), 1, "741,00"}, // born in the month
        {"O", TDateTime::encodeDate(2022, 3, 1), 1, "741,00"},  // exactly 24 months
        {"O", TDateTime::encodeDate(2022, 2, 28), 1, "672,00"}, // one day earlier
        {"O", TDateTime::encodeDate(2021, 3, 1), 2, "630,00"},
        {"O", TDateTime::encodeDate(2021, 2, 28), 3, "457,00"},
        {"", TDateTime::encodeDate(2020, 1, 1), 5, "424,00"}, // no location: west
        {"W", TDateTime::encodeDate(2016, 1, 1), 7, "339,00"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(
            ot.GetPlatzkostenBetreuung(query, 4, c.lage, c.geburt, c.care, month).toPlainText(),
            c.expected)
            << c.geburt.toQDate().toString().toStdString();
    // Care type 0 has no place costs, and the method throws rather than returning zero.
    EXPECT_THROW(
        ot.GetPlatzkostenBetreuung(query, 4, "O", TDateTime::encodeDate(2020, 1, 1), 0, month),
        QuyException);
    EXPECT_EQ(ot.GetPlatzkostenQM(query, 4, "O"), Currency(32));
}

TEST_F(BerlinPlatzkostenTest, IntegrationByDisabilityKind)
{
    ot.WriteBeiOrtVStandard(query, 4);
    commit();
    db.execute("INSERT INTO VQ_ELTERN (ID) VALUES (7)");
    db.execute("INSERT INTO VQ_KIND (ID, ELT_ID, KURZ, BEHINDERUNG) VALUES (1, 7, 'K', 11)");
    const TDateTime month = TDateTime::encodeDate(2024, 3, 1);
    // The child's stored kind is 11, and the result depends on which of the two ids passed equals
    // it: the second gives 847 in the east, the first 1764 in the west, neither gives zero. The
    // last call asks for the history, of which this test writes none, so the 11 in VQ_KIND does
    // not count there.
    EXPECT_EQ(ot.GetPlatzkostenIntegration(query, 4, 12, 11, false, "O", 1, month), Currency(847));
    EXPECT_EQ(ot.GetPlatzkostenIntegration(query, 4, 11, 12, false, "W", 1, month), Currency(1764));
    EXPECT_EQ(ot.GetPlatzkostenIntegration(query, 4, 12, 13, false, "O", 1, month), Currency());
    // With the history, the row valid in the month counts.
    EXPECT_EQ(ot.GetPlatzkostenIntegration(query, 4, 12, 11, true, "O", 1, month), Currency());
}

TEST_F(BerlinPlatzkostenTest, MunicipalShareWithoutStartDateStops)
{
    // The list of recorded messages is emptied first, so the count of 0 below speaks for these two
    // calls alone.
    recordedMessages().clear();
    EXPECT_NO_THROW(ot.CheckKommunalanteilBeginn(false, TDateTime(0)));
    EXPECT_NO_THROW(ot.CheckKommunalanteilBeginn(true, TDateTime::encodeDate(2024, 1, 1)));
    EXPECT_EQ(recordedMessages().count(), 0);
    // Date 0 stands for a missing start date. It matters only when the share is switched on, and
    // then the message is recorded before the abort.
    EXPECT_THROW(ot.CheckKommunalanteilBeginn(true, TDateTime(0)), QuyAbort);
    EXPECT_TRUE(recordedMessages().last().text().startsWith("Um den Kommunalanteil"));
}

} // namespace

namespace {

// One child in the east of Berlin with a hot-spot mark, a contract and an empty fee list.
class BerlinPositionenTest : public RecordsTest
{
protected:
    // The rows form a chain: contract 10 names institution 1 and fee kind 2, the kind names area
    // 3, and place 4 covers that area from 2020 to 2030. Address 500 is the child's municipality
    // and turns up as payer of the positions.
    BerlinPositionenTest()
    {
        for (const char* sql :
             {"INSERT INTO VQ_PAR (ID, NAME, WERT) VALUES (1, 'BV_MITKOMMUNALANTEIL', 'J')",
              "INSERT INTO VQ_PAR (ID, NAME, WERT) VALUES (2, "
              "'BV_MITKOMMUNALANTEIL_BEGINNTAM', '01.01.2024')",
              "INSERT INTO VQ_PAR (ID, NAME, WERT) VALUES (3, 'BRENNPUNKTMODUS', '1')",
              "INSERT INTO VQ_KITA (ID, KURZ) VALUES (1, 'Kita')",
              "INSERT INTO VQ_KITA_V (KITA_ID, ART_ID, BEZ) VALUES (1, 901, 'O')",
              "INSERT INTO VQ_ADR (ID, ART, KURZ) VALUES (500, 'G', 'Bezirk')",
              "INSERT INTO VQ_ELTERN (ID) VALUES (7)",
              "INSERT INTO VQ_KIND (ID, ELT_ID, KURZ, GEB, BV_KOMMUNE, BRENNPUNKT) VALUES (1, "
              "7, 'Kind', '2024-01-15', 500, 'J')",
              "INSERT INTO VQ_BEITRAG (ID, ORT_ID, STA_BERLIN) VALUES (2, 3, 1)",
              "INSERT INTO VQ_BEIORT (ID, ORT_ID, VON, BIS) VALUES (4, 3, '2020-01-01', "
              "'2030-12-31')",
              "INSERT INTO VQ_KINDHIS (ID, KIND_ID, ELT_ID, NACHKITA, NACHART, DATUM) VALUES "
              "(10, 1, 7, 1, 2, '2024-01-01')",
              "INSERT INTO VQ_BEILIS (ID, KIND_ID) VALUES (20, 1)"})
            db.execute(sql);
        ot.WriteBeiOrtVStandard(query, 4);
        commit();
    }
    QString positions()
    {
        // LIST has no order of its own, so the inner select sorts by ID to give the order of
        // writing. The cast fixes two decimals.
        return db.value("SELECT LIST(POSART || '=' || CAST(SOLL AS NUMERIC(10,2)) || '@' || "
                        "ZAHLER_ID) FROM (SELECT * FROM VQ_BEILISX WHERE BEILIS_ID = 20 ORDER BY "
                        "ID)");
    }
};

TEST_F(BerlinPositionenTest, MunicipalityPaysShareAndHotSpot)
{
    const TDateTime march = TDateTime::encodeDate(2024, 3, 1);
    // The child is under 24 months and lives in the east, so the place costs 741. Less the fee of
    // 800 this leaves -59, and the hot-spot amount of 32 is added as a position of its own.
    ot.WriteBerlinPositionen(query, 10, 20, 31, 0, 0, false, Currency(800), march);
    commit();
    // The share may be negative: the fee lies above the place costs.
    EXPECT_EQ(positions(), "K=-59.00@500,Q=32.00@500");
}

TEST_F(BerlinPositionenTest, PartMonthsAreProratedAndEarlyMonthsSkipped)
{
    // Ten days count as 10/30 of the month, even in March: 741 * 10 / 30 = 247, less the unreduced
    // fee of 100, gives 147. The 10.70 fits a day rate of 32 / 30 rounded to 1.07, whereas
    // rounding once at the end would give 10.67.
    ot.WriteBerlinPositionen(query, 10, 20, 10, 0, 0, false, Currency(100),
                             TDateTime::encodeDate(2024, 3, 1));
    // December 2023 lies before the start date in the settings, 01.01.2024, so neither position is
    // added to the list.
    ot.WriteBerlinPositionen(query, 10, 20, 31, 0, 0, false, Currency(100),
                             TDateTime::encodeDate(2023, 12, 1));
    commit();
    EXPECT_EQ(positions(), "K=147.00@500,Q=10.70@500");
}

} // namespace
