/*
 * Turns the items of a child's additional contract into positions on its monthly lists. The
 * fixture supplies lists for August and September 2024 and a contract with three items, and
 * CalcZusatzvertraege works on whatever contracts are stored when it runs. Repeated runs also
 * clear away what a deleted contract left behind.
 */
#include "tests/services/fees/child_fee_fixture.h"

#include <gtest/gtest.h>

namespace vt::test {
namespace {

class MealMoneyContractsTest : public ChildFeeTest
{
protected:
    MealMoneyContractsTest()
    {
        db.execute(QStringLiteral("INSERT INTO VQ_KINDHIS (ID, ELT_ID, KIND_ID, STATUS, DATUM) "
                                  "VALUES (1, 1, 100, 'B', '2024-01-01')"));
        beilis(500, "2024-08-01");
        beilis(501, "2024-09-01");
        // Price purposes 2 (supporting contribution) and 8 (meal flat rate).
        db.execute(QStringLiteral("INSERT INTO VQ_PREISE (ID, KURZ, VPREIS, WOFUER) VALUES (30, "
                                  "'FB', 0, 2)"));
        db.execute(QStringLiteral("INSERT INTO VQ_PREISE (ID, KURZ, VPREIS, WOFUER) VALUES (31, "
                                  "'VP', 0, 8)"));
        db.execute(QStringLiteral("INSERT INTO VQ_KINDZUS (ID, ELT_ID, KIND_ID, VON, BIS, BEZ) "
                                  "VALUES (1, 1, 100, '2024-08-01', '2024-08-31', 'Musikschule')"));
        // The purpose of the price decides the kind of position: 2 gives W, 8 gives H. Items of
        // one kind are added up, so 20 and 2.50 become a single W position of 22.50.
        for (const char* item : {"1, 1, 30, 20", "2, 1, 31, 5", "3, 1, 30, 2.5"})
            db.execute(QStringLiteral("INSERT INTO VQ_KINDZUSX (ID, ZUS_ID, PREIS_ID, BETRAG) "
                                      "VALUES (%1)")
                           .arg(QLatin1String(item)));
    }
    QStringList positions()
    {
        commit();
        return rows(QStringLiteral("SELECT DATUM, POSART, BETRAG, QUELLE, QUELLE_ID, BEZ FROM "
                                   "VQ_BEILISY ORDER BY DATUM, POSART"));
    }
};

TEST_F(MealMoneyContractsTest, ItemsBecomePositionsOfTheirKindAndGoWithTheContract)
{
    start();
    EXPECT_TRUE(preise->CalcZusatzvertraege(query, 100));
    EXPECT_EQ(positions(),
              (QStringList{"01.08.2024|H|5|W|1|Musikschule", "01.08.2024|W|22,5|W|1|Musikschule"}));
    // The empty list of September is removed.
    EXPECT_EQ(db.count(QStringLiteral("SELECT * FROM VQ_BEILIS")), 1);

    // Without any contract the call still returns true and removes the positions of the earlier
    // run.
    db.execute(QStringLiteral("DELETE FROM VQ_KINDZUS WHERE ID = 1"));
    EXPECT_TRUE(preise->CalcZusatzvertraege(query, 100));
    EXPECT_EQ(positions(), QStringList());
}

TEST_F(MealMoneyContractsTest, AContractWithoutAnEndRunsFromItsStart)
{
    // An empty end date means the contract stays open. Starting in September, it must leave August
    // without positions.
    db.execute(QStringLiteral("UPDATE VQ_KINDZUS SET VON = '2024-09-01', BIS = NULL WHERE ID = 1"));
    start();
    EXPECT_TRUE(preise->CalcZusatzvertraege(query, 100));
    EXPECT_EQ(positions(),
              (QStringList{"01.09.2024|H|5|W|1|Musikschule", "01.09.2024|W|22,5|W|1|Musikschule"}));
}

} // namespace
} // namespace vt::test
