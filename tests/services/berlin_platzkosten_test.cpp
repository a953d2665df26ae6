/*
 * Checks the Berlin place costs: a standard table written for one BEIORT row, and the amounts
 * picked from it by location, age, care type and kind of disability. The fixture inserts BEIORT 4,
 * and the tests of the amounts run WriteBeiOrtVStandard for it first. The last test covers the
 * start date that the municipal share needs.
 */
#include "base/errors.h"
#include "tests/services/records_fixture.h"

using namespace vt::test;

namespace {

class BerlinPlatzkostenTest : public RecordsTest
{
protected:
    BerlinPlatzkostenTest() { db.execute("INSERT INTO VQ_BEIORT (ID) VALUES (4)"); }
};

TEST_F(BerlinPlatzkostenTest, StandardTableIsWrittenThenUpdated)
{
    // Id 0 names no row, so nothing may be written.
    ot.WriteBeiOrtVStandard(query, 0);
    commit();
    EXPECT_EQ(db.count("SELECT * FROM VQ_BEIORTV"), 0);

    ot.WriteBeiOrtVStandard(query, 4);
    commit();
    EXPECT_EQ(db.count("SELECT * FROM VQ_BEIORTV WHERE BEIORT_ID = 4"), 33);
    EXPECT_EQ(db.value("SELECT BETRAG FROM VQ_BEIORTV WHERE ART_ID = 16104"), "741");
    EXPECT_EQ(db.value("SELECT BETRAG FROM VQ_BEIORTV WHERE ART_ID = 16202"), "1764");
    EXPECT_EQ(db.value("SELECT BETRAG FROM VQ_BEIORTV WHERE ART_ID = 16117"), "69,9");

    // Spoiling the amounts shows that the second write updates the 33 rows in place: no row is
    // added and none keeps the 1.
    db.execute("UPDATE VQ_BEIORTV SET BETRAG = 1");
    ot.WriteBeiOrtVStandard(query, 4);
    commit();
    EXPECT_EQ(db.count("SELECT * FROM VQ_BEIORTV"), 33);
    EXPECT_EQ(db.count("SELECT * FROM VQ_BEIORTV WHERE BETRAG = 1"), 0);
}

TEST_F(BerlinPlatzkostenTest, KindIdsByCode)
{
    // Blanks around the code and its case do not matter, but the code must match as a whole:
    // PLATZKOSTEN_BO_0 is just the beginning of a known one and throws.
    EXPECT_EQ(ot.PlatzkostenArtId(" platzkosten_bo_0ge "), 16104);
    EXPECT_EQ(ot.PlatzkostenArtId("PLATZKOSTEN_BW_HORT"), 16216);
    EXPECT_EQ(ot.PlatzkostenArtId("PLATZKOSTEN_BW_QM"), 16203);
    EXPECT_THROW(ot.PlatzkostenArtId("PLATZKOSTEN_BO_0"), QuyException);
}

TEST_F(BerlinPlatzkostenTest, CareCostsByLocationAgeAndCareType)
{
    ot.WriteBeiOrtVStandard(query, 4);
    const TDateTime month = TDateTime::encodeDate(2024, 3, 1);
    struct Case
    {
        QString lage;
        TDateTime geburt;
        int care;
        QString expected;
    };
    // Age counts to the first of the month asked for. A child born later in that month has no age
    // yet and falls into the youngest group.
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
    // The child's BEHINDERUNG is 11. The first two calls pass 11 as one of their two kinds and get
    // an amount; 12 and 13 leave it out and give zero.
    EXPECT_EQ(ot.GetPlatzkostenIntegration(query, 4, 12, 11, false, "O", 1, month), Currency(847));
    EXPECT_EQ(ot.GetPlatzkostenIntegration(query, 4, 11, 12, false, "W", 1, month), Currency(1764));
    EXPECT_EQ(ot.GetPlatzkostenIntegration(query, 4, 12, 13, false, "O", 1, month), Currency());
    // With the history, the row valid in the month counts.
    EXPECT_EQ(ot.GetPlatzkostenIntegration(query, 4, 12, 11, true, "O", 1, month), Currency());
}

TEST_F(BerlinPlatzkostenTest, MunicipalShareWithoutStartDateStops)
{
    recordedMessages().clear();
    EXPECT_NO_THROW(ot.CheckKommunalanteilBeginn(false, TDateTime(0)));
    EXPECT_NO_THROW(ot.CheckKommunalanteilBeginn(true, TDateTime::encodeDate(2024, 1, 1)));
    EXPECT_EQ(recordedMessages().count(), 0);
    // TDateTime(0) stands for a missing date. It matters once the share is switched on, and the
    // message is out before the abort ends the call.
    EXPECT_THROW(ot.CheckKommunalanteilBeginn(true, TDateTime(0)), QuyAbort);
    EXPECT_TRUE(recordedMessages().last().text().startsWith("Um den Kommunalanteil"));
}

} // namespace
