/*
 * Rebuilds the fee target of one child for the year 2024 and compares the positions per month. A
 * test first writes the fee place and the contract, then calls start(), which loads the lookup
 * cache and wires the modules, and only then rebuild(). Reading the positions commits the module's
 * work first, as the test looks through its own connection.
 */
#include "base/errors.h"
#include "tests/services/fees/child_fee_fixture.h"

#include <gtest/gtest.h>

namespace vt::test {
namespace {

TDateTime day(int y, int m, int d)
{
    return TDateTime::encodeDate(y, m, d);
}

// Institution 5 in fee area 7 with a fee place that takes the contract's own fee.
class FeeTargetTest : public ChildFeeTest
{
protected:
    // Area 7 links the institution to the place that feePlace() adds, and the contract refers to
    // institution 5 and fee kind 20.
    FeeTargetTest()
    {
        db.execute(
            QStringLiteral("INSERT INTO VQ_KITA (ID, KURZ, BEITABORT) VALUES (5, 'Kita', 7)"));
        db.execute(QStringLiteral("INSERT INTO VQ_BEITRAG (ID, ART, BEZ, BETREUUNG) VALUES (20, "
                                  "'KG', 'Kindergarten', 'K')"));
    }
    void feePlace(int modus)
    {
        db.execute(QStringLiteral("INSERT INTO VQ_BEIORT (ID, ORT_ID, VON, BV_MODUS, OHNEBEITRAG, "
                                  "OHNEELTHIS, PROGVERSION) VALUES (8, 7, '2020-01-01', %1, 'J', "
                                  "'J', 2300)")
                       .arg(modus));
    }
    // A contract and the deregistration that ends it the day before.
    void vertrag(const char* von, const char* abmeldung, int personenAnz = 0)
    {
        // The amounts 150 and 40 stand in the contract itself and come back unchanged as the B and
        // V positions of each month.
        db.execute(
            QStringLiteral("INSERT INTO VQ_KINDHIS (ID, ELT_ID, KIND_ID, STATUS, DATUM, "
                           "NACHKITA, NACHART, BEITRAG, ESSENGELD, ELTHISPERSONENANZ) VALUES "
                           "(1, 1, 100, 'A', '%1', 5, 20, 150, 40, %2)")
                .arg(QLatin1String(von))
                .arg(personenAnz));
        db.execute(QStringLiteral("INSERT INTO VQ_KINDHIS (ID, ELT_ID, KIND_ID, STATUS, DATUM) "
                                  "VALUES (2, 1, 100, 'Z', '%1')")
                       .arg(QLatin1String(abmeldung)));
    }
    bool rebuild()
    {
        // The end of the period is passed before its start.
        return ot.CreateKindJahressoll(dataSet, query, day(2024, 12, 31), day(2024, 1, 1), 100);
    }
    QStringList positions()
    {
        commit();
        return rows(QStringLiteral("SELECT Y.DATUM, Y.POSART, Y.BETRAG FROM VQ_BEILISY Y ORDER BY "
                                   "Y.DATUM, Y.POSART"));
    }
};

TEST_F(FeeTargetTest, ChildWithoutContractsOnlyResetsTheFlag)
{
    start();
    EXPECT_TRUE(rebuild());
    commit();
    EXPECT_EQ(stored(QStringLiteral("OHNE_VQ_BEILIS_ZUS")), QStringLiteral("0"));
    EXPECT_EQ(db.count(QStringLiteral("SELECT * FROM VQ_BEILIS")), 0);
}

TEST_F(FeeTargetTest, WholeMonthsOfTheContractAndNoneAfterItIsShortened)
{
    feePlace(2);
    vertrag("2024-08-01", "2024-11-01");
    start();
    ASSERT_TRUE(rebuild());
    EXPECT_EQ(positions(), (QStringList{"01.08.2024|B|150", "01.08.2024|V|40", "01.09.2024|B|150",
                                        "01.09.2024|V|40", "01.10.2024|B|150", "01.10.2024|V|40"}));

    // Moving the end from 1 November to 1 October takes October out of the contract. The rebuild
    // must remove that month's positions and its list as well, which leaves two lists. The changed
    // row is found without another start().
    db.execute(QStringLiteral("UPDATE VQ_KINDHIS SET DATUM = '2024-10-01' WHERE ID = 2"));
    ASSERT_TRUE(rebuild());
    EXPECT_EQ(positions(), (QStringList{"01.08.2024|B|150", "01.08.2024|V|40", "01.09.2024|B|150",
                                        "01.09.2024|V|40"}));
    EXPECT_EQ(db.count(QStringLiteral("SELECT * FROM VQ_BEILIS")), 2);
}

TEST_F(FeeTargetTest, ModeZeroSkipsAMonthThatDoesNotStartOnTheFirst)
{
    feePlace(0);
    // August begins on the 15th and gets no position at all, not even a part of the amount.
    // September is the first month charged.
    vertrag("2024-08-15", "2024-10-01");
    start();
    ASSERT_TRUE(rebuild());
    EXPECT_EQ(positions(), (QStringList{"01.09.2024|B|150", "01.09.2024|V|40"}));
}

TEST_F(FeeTargetTest, FeeStepOfAnotherAreaWithoutTwinStopsWithItsText)
{
    feePlace(2);
    db.execute(QStringLiteral("INSERT INTO VQ_BEISTUFE_S (ID, ORT_ID, KURZ) VALUES (3, 99, '4P')"));
    // The place reads the income data of the contract, not of the household history.
    db.execute(QStringLiteral("UPDATE VQ_BEIORT SET OHNEBEITRAG = 'N' WHERE ID = 8"));
    // The 3 equals the id of the fee step above, which belongs to area 99, while the contract's
    // institution lies in area 7.
    vertrag("2024-08-01", "2024-09-01", 3);
    start();
    // The error is caught by hand because its text is checked too: it names the child and the
    // first month that failed. FAIL() reports a rebuild that ends without an exception.
    try {
        rebuild();
        FAIL() << "no error";
    } catch (const QuyException& error) {
        EXPECT_EQ(error.message(), QStringLiteral("Jahressoll Fehler [Kind]\rKeine gültige "
                                                  "Personenanzahl/Beitragstufe zum 01.08.2024"));
    }
}

} // namespace
} // namespace vt::test
