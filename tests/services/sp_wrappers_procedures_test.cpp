/*
 * Calls routines that hand out numbers, write a position or read history, and checks their results
 * against a full-schema database. The query and the data set run in the same transaction, so each
 * sees what the other has written before a commit. Two tests commit before they look at the stored
 * values through the database object.
 */
#include "base/dates/date_time.h"
#include "services/sp_wrappers.h"
#include "tests/services/services_database_fixture.h"

namespace {

class SpWrappersTest : public vt::test::ServicesDatabaseTest
{
protected:
    // Both objects are bound to the transaction of the base class, which is already built at this
    // point.
    SpWrappersTest() : query(&db.transaction()), dataSet(&db.transaction()) {}

    fb::Query query;
    fb::DataSet dataSet;
};

TEST_F(SpWrappersTest, RegistrationNumbersCountPerYear)
{
    // An empty date has no year to count in, so the number stays empty.
    EXPECT_EQ(GetAnmeldNummer(query, TDateTime()), "");
    EXPECT_EQ(GetAnmeldNummer(query, TDateTime::encodeDate(2024, 3, 5)), "2024/0001");
    // The counter depends on the year alone: a later month continues with 0002, while 2025 starts
    // again at 0001.
    EXPECT_EQ(GetAnmeldNummer(query, TDateTime::encodeDate(2024, 11, 30)), "2024/0002");
    EXPECT_EQ(GetAnmeldNummer(query, TDateTime::encodeDate(2025, 1, 1)), "2025/0001");
    db.transaction().commit();
    // Each year has its own row, which holds the last number handed out, here 2.
    EXPECT_EQ(db.value("SELECT WERT FROM VQ_PAR WHERE NAME='ANMELDNUM_2024'"), "2");
}

TEST_F(SpWrappersTest, ContributionKindIdWithoutTextLeavesTheQueryAlone)
{
    // Puts a known statement into the query. If it is unchanged after the call, the empty text was
    // answered without any SQL.
    query.setSql("SELECT 1 FROM RDB$DATABASE");
    EXPECT_EQ(GetBeitragId(query, 1, ""), 0);
    EXPECT_EQ(query.sql(), "SELECT 1 FROM RDB$DATABASE");
    EXPECT_EQ(GetBeitragId(query, 1, "gibt es nicht"), 0);
}

TEST_F(SpWrappersTest, PayerPositionIsDatedOnTheFirstOfTheMonth)
{
    // The position hangs on a chain: family 1, child 2 of that family, payer 3 and entry 4 of the
    // child.
    db.execute("INSERT INTO VQ_ELTERN (ID, KURZ) VALUES (1, 'Haus')");
    db.execute("INSERT INTO VQ_KIND (ID, ELT_ID, KURZ) VALUES (2, 1, 'Kind')");
    db.execute("INSERT INTO VQ_ADR (ID, ART, KURZ) VALUES (3, 'Z', 'Zahler')");
    db.execute("INSERT INTO VQ_BEILIS (ID, KIND_ID, DATUM) VALUES (4, 2, '2024-05-01')");

    // The 17th of May is passed on purpose, as the stored date has to be moved back to the 1st.
    const int id = BeiLisXEintragX(query, 4, 3, 1, 2, TDateTime::encodeDate(2024, 5, 17), "B", 0,
                                   Currency::fromDouble(12.5));
    EXPECT_GT(id, 0);
    db.transaction().commit();
    EXPECT_EQ(db.value(QStringLiteral("SELECT CAST(DATUM AS VARCHAR(10)) || ' ' || SOLL FROM "
                                      "VQ_BEILISX WHERE ID=%1")
                           .arg(id)),
              "2024-05-01 12.50");
}

TEST_F(SpWrappersTest, ReadersGiveZeroWithoutData)
{
    const EltHis his = GetEltHis(dataSet, 77, TDateTime::encodeDate(2024, 1, 1), 1);
    EXPECT_EQ(his.einkommen, Currency());
    EXPECT_EQ(his.personenAnz, 0);
    EXPECT_EQ(OpenKindHisAt(dataSet, 77, TDateTime::encodeDate(2024, 1, 1)), 0);
    // Zero does not mean closed: the data set stays open without rows, so a caller can still work
    // with it.
    EXPECT_TRUE(dataSet.active());
    EXPECT_TRUE(dataSet.isEmpty());
    BeitragResult beitrag;
    // A missing contribution is reported by the return value, not by an exception.
    EXPECT_FALSE(GetBeitragV(dataSet, 77, 1, 1, TDateTime::encodeDate(2024, 1, 1), beitrag));
}

} // namespace
