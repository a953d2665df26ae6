#include "base/fb/transaction.h"
#include "payments/booking/dm_bezahlung.h"
#include "tests/payments/payments_fixture.h"

#include <gtest/gtest.h>

namespace vt::test {
namespace {

Currency c(const char* text)
{
    return *Currency::fromPlainText(QLatin1String(text));
}

// Every row of the rule table of a payment against one item, first matching row deciding.
TEST(ApplyAmount, TheFirstMatchingRowDecides)
{
    const struct
    {
        const char *soll, *ist, *rest;
        const char *newIst, *applied, *restAfter;
    } cases[] = {
        {"50", "50", "20", "50", "0", "20"},    // nothing open
        {"50", "10", "0", "10", "0", "0"},      // nothing to pay with
        {"50", "10", "40", "50", "40", "0"},    // exactly the open amount
        {"50", "70", "20", "70", "0", "20"},    // over-paid item
        {"50", "10", "15", "25", "15", "0"},    // less than open
        {"50", "10", "100", "50", "40", "60"},  // more than open
        {"-30", "0", "-30", "-30", "-30", "0"}, // a reversal of the whole due value
        {"50", "0", "-20", "0", "0", "-20"},    // nothing paid to take back
        {"50", "20", "-20", "0", "-20", "0"},   // exactly what was paid
        {"50", "20", "-35", "0", "-20", "-15"}, // more than was paid
        {"50", "20", "-5", "15", "-5", "0"},    // less than was paid
    };
    for (const auto& t : cases) {
        SCOPED_TRACE(QStringLiteral("%1/%2/%3").arg(t.soll, t.ist, t.rest).toStdString());
        Currency rest = c(t.rest);
        const TdmBezahlung::Applied a = TdmBezahlung::ApplyAmount(c(t.soll), c(t.ist), rest);
        EXPECT_EQ(a.NewIst, c(t.newIst));
        EXPECT_EQ(a.Amount, c(t.applied));
        EXPECT_EQ(rest, c(t.restAfter));
    }
}

class BezahlungTest : public PaymentsTest
{
protected:
    Currency book(int zahlerId, int kindId)
    {
        const int eltId =
            value(QStringLiteral("SELECT ELT_ID FROM VQ_KIND WHERE ID = %1").arg(kindId)).toInt();
        fb::Transaction tr(&db.database());
        const Currency booked = dmBezahlung()->BookPayment(tr, zahlerId, dezemberEnde(), heute(),
                                                           eltId, kindId, "Zahlung", "Auszug 12");
        tr.commit();
        return booked;
    }
};

// Payer 50 pays for Max: November is paid, an over-paid meal item and a dunning item that
// names another payer's fee lower nothing and take nothing; December's fee and meals are paid
// in the order of their months and ids.
TEST_F(BezahlungTest, APaymentPaysWhatIsOpenOldestFirstAndTheFeeListsFollow)
{
    position(KindMax, november(), "V", "10", "30");
    const int mahnung = position(KindMax, november(), "M", "5");
    db.execute(QStringLiteral("INSERT INTO VQ_MAHNG (ID, ZAHLER_ID, SOLL) VALUES (%1, %2, 5)")
                   .arg(mahnung)
                   .arg(ZahlerBeispiel));

    // Due 180 + 10 + 5 + 180 + 45, paid 180 + 30.
    EXPECT_EQ(book(ZahlerMuster, KindMax), Currency(210));
    EXPECT_EQ(rows("SELECT ZAHLER_ID, KIND_ID, BETRAG, REST, BEZ, BELEG FROM VQ_BEILISE"),
              QStringList({"50|1|210|0|Zahlung|Auszug 12"}));
    EXPECT_EQ(rows("SELECT P.POSART, P.BETRAG FROM VQ_BEILISEX P ORDER BY P.ID"),
              QStringList({"B|180", "V|30"}));
    // Every visited item is stamped, also those that took nothing; the skipped one is not.
    EXPECT_EQ(rows("SELECT POSART, SOLL, IST, IIF(BEZ_AM IS NULL, '-', 'gestempelt') FROM "
                   "VQ_BEILISX WHERE KIND_ID = 1 ORDER BY DATUM, ID"),
              QStringList({"B|180|180|gestempelt", "V|10|30|gestempelt", "M|5|<null>|-",
                           "B|180|180|gestempelt", "V|45|30|gestempelt"}));
    EXPECT_EQ(rows(QStringLiteral("SELECT IST, BEZ_AM FROM VQ_MAHNG WHERE ID = %1").arg(mahnung)),
              QStringList({"<null>|<null>"}));
    EXPECT_EQ(rows("SELECT L.BEZAHLT - (SELECT SUM(X.IST) FROM VQ_BEILISX X WHERE X.BEILIS_ID = "
                   "L.ID) FROM VQ_BEILIS L WHERE L.KIND_ID = 1"),
              QStringList({"0", "0"}));

    // Nothing is open any more: nothing is written.
    EXPECT_EQ(book(ZahlerMuster, KindMax), Currency());
    EXPECT_EQ(value("SELECT COUNT(*) FROM VQ_BEILISE"), "1");
}

// A payer whose items are all over-paid has nothing to pay.
TEST_F(BezahlungTest, OverPaidItemsBookNothing)
{
    EXPECT_EQ(book(ZahlerBeispiel, KindBen), Currency());
    EXPECT_EQ(value("SELECT COUNT(*) FROM VQ_BEILISE"), "0");
    EXPECT_EQ(value("SELECT COUNT(*) FROM VQ_BEILISX WHERE BEZ_AM IS NOT NULL"), "0");
}

} // namespace
} // namespace vt::test
