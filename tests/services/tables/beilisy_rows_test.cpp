/*
 * Inserts, updates and deletes positions through the row class and compares the table as text
 * after each stage. The conditional calls take a piece of SQL that refers to the table as Y, along
 * with a list of named parameters. One position from an input and one from a contract are carried
 * through the test, and each condition is chosen to hit just one of them. The user set on the
 * database module ends up in the rows as their author.
 */
#include "base/db/db_transactions.h"
#include "services/tables/beilisy_rows.h"
#include "tests/services/services_database_fixture.h"

#include <gtest/gtest.h>

using namespace vt::test;

namespace {

class BeilisyRowsTest : public ServicesDatabaseTest
{
protected:
    void SetUp() override
    {
        db.execute("INSERT INTO VQ_ADR (ID, ART, KURZ, MITAKTIV) VALUES (7, 'B', 'Anna', 'J')");
        db.execute("INSERT INTO VQ_ADR (ID, KURZ, NAM) VALUES (10, 'Mutter', 'Mutter')");
        db.execute("INSERT INTO VQ_ELTERN (ID, KURZ, EB1ID) VALUES (1, 'Familie', 10)");
        // The child needs its family and the entry needs both, so the rows are created in this
        // order.
        db.execute("INSERT INTO VQ_KIND (ID, KURZ, NAM, VOR, ELT_ID, GEB) VALUES (100, 'Kind', "
                   "'Muster', 'Mia', 1, '2019-05-15')");
        db.execute("INSERT INTO VQ_BEILIS (ID, KIND_ID, ELT_ID, DATUM) VALUES (500, 100, 1, "
                   "'2024-03-01')");
        // The inserts name no author; this ID is where the 7 in the expected rows comes from.
        datenbank.BearbeiterID = 7;
    }

    QStringList positions()
    {
        // The writes happen on another connection than the read below, which sees them only after
        // a commit. The retaining form keeps the transaction usable.
        QuyCommitRetaining(&tr);
        // The time stamp differs from run to run, so only its presence is shown, as "mit" or
        // "ohne".
        return db.rows("SELECT ID, BEILIS_ID, ELT_ID, POSART, UPOSART, BETRAG, DATUM, BEZ, BEM, "
                       "QUELLE, QUELLE_ID, ERFASSTVON, IIF(ERFASSTAM IS NULL, 'ohne', 'mit') "
                       "FROM VQ_BEILISY ORDER BY ID");
    }

    fb::Transaction tr{&datenbank.dbMandant};
    BeilisyRows rows{tr};
};

TEST_F(BeilisyRowsTest, WritesPositionsWithIdsStampsAndNulls)
{
    const TDateTime march = TDateTime::encodeDate(2024, 3, 1);
    // Fields that are not named keep their defaults, and these are not all stored alike: UPOSART
    // becomes 0, but QUELLE_ID becomes null.
    const int meal = rows.insert({.BEILIS_ID = 500,
                                  .KIND_ID = 100,
                                  .ELT_ID = 1,
                                  .POSART = QStringLiteral("V"),
                                  .BETRAG = Currency(35),
                                  .DATUM = march,
                                  .BEZ = QStringLiteral("Essengeld aus Eingabe"),
                                  .QUELLE = QStringLiteral("E")});
    // Without a family the column is null, and the blank text is stored as null as well.
    const int contract = rows.insert({.BEILIS_ID = 500,
                                      .KIND_ID = 100,
                                      .POSART = QStringLiteral("W"),
                                      .UPOSART = 2,
                                      .BETRAG = Currency::fromDouble(12.34),
                                      .DATUM = march,
                                      .BEZ = QStringLiteral("  "),
                                      .QUELLE = QStringLiteral("W"),
                                      .QUELLE_ID = 3});
    // Later inserts get higher IDs, which the expected order of the rows depends on.
    EXPECT_GT(contract, meal);
    EXPECT_EQ(
        positions(),
        (QStringList{QStringLiteral("%1|500|1|V|0|35|01.03.2024|Essengeld aus Eingabe|<null>|E|"
                                    "<null>|7|mit")
                         .arg(meal),
                     QStringLiteral("%1|500|<null>|W|2|12,34|01.03.2024|<null>|<null>|W|3|7|mit")
                         .arg(contract)}));

    // A zero amount is stored as 0 and not as null; the last deletion relies on this difference.
    rows.update(meal, Currency(0), QStringLiteral("Essengeld aus Anwesenheit"));
    // Without a value the amount is set to null. Only the contract position has source W, so the
    // meal position keeps its 0.
    rows.setBetragWhere(
        std::nullopt, QStringLiteral("Y.QUELLE = :QUELLE AND DATUM >= :START"),
        {{QStringLiteral("QUELLE"), fb::Value("W")}, {QStringLiteral("START"), fb::Value(march)}});
    EXPECT_EQ(
        positions(),
        (QStringList{QStringLiteral("%1|500|1|V|0|0|01.03.2024|Essengeld aus Anwesenheit|<null>|E|"
                                    "<null>|7|mit")
                         .arg(meal),
                     QStringLiteral("%1|500|<null>|W|2|<null>|01.03.2024|<null>|<null>|W|3|7|mit")
                         .arg(contract)}));

    // Finds the contract position by the null written just before and needs no parameters.
    rows.setBetragWhere(Currency(5), QStringLiteral("Y.BETRAG IS NULL"), {});
    // Both positions belong to child 100, so the amount decides: the meal position with 0 goes,
    // the contract position with 5 stays.
    rows.removeWhere(QStringLiteral("Y.KIND_ID = :KIND_ID AND Y.BETRAG = 0"),
                     {{QStringLiteral("KIND_ID"), fb::Value(100)}});
    EXPECT_EQ(positions(),
              QStringList{QStringLiteral("%1|500|<null>|W|2|5|01.03.2024|<null>|<null>|W|3|7|mit")
                              .arg(contract)});
}

} // namespace
