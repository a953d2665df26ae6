/*
 * Tests the stored procedure VQ_DTAX_2009, which books one open position into a direct-debit run.
 * Each test creates positions, books them through book(), and then reads the tables the procedure
 * writes: the position itself, the run lines in VQ_DTAX, the payer totals in VQ_DTAY and the
 * payment entries in VQ_BEILISE and VQ_BEILISEX.
 */
#include "tests/payments/payments_fixture.h"

#include <gtest/gtest.h>

namespace vt::test {
namespace {

class Dtax2009Test : public PaymentsTest
{
protected:
    Dtax2009Test()
    {
        // The number 5 is also fixed in the SQL of book(), so the two must change together.
        db.execute(QStringLiteral("INSERT INTO VQ_DTA (ID, STATUS, DTAART) VALUES (5, 'A', 'L')"));
    }
    // ASUMME|BEILISE_ID of booking the position in run 5 under the cost centre.
    QString book(int positionId, int kostenstelle = 0)
    {
        // Reading from the procedure is what performs the booking, so each call changes the
        // database. Without a result row the answer is an empty string.
        return rows(QStringLiteral("SELECT ASUMME, BEILISE_ID FROM VQ_DTAX_2009(5, %1, %2, "
                                   "'Kind', 'Zweck 1', 'Zweck 2', 'SEPA Lauf 0005', 'Lauf')")
                        .arg(positionId)
                        .arg(kostenstelle))
            .value(0);
    }
};

TEST_F(Dtax2009Test, AnOverpaidPositionIsBookedWithItsNegativeAmount)
{
    // A target of 80 with 95 already paid leaves 80 - 95 = -15 to book, after which the paid
    // amount equals the target.
    const int x = position(KindBen, dezember(), "V", "80", "95");
    EXPECT_TRUE(book(x).startsWith(QStringLiteral("-15|")));
    EXPECT_EQ(value(QStringLiteral("SELECT IST FROM VQ_BEILISX WHERE ID = %1").arg(x)),
              QStringLiteral("80"));
    EXPECT_EQ(rows(QStringLiteral("SELECT ZAHLER_ID, BETRAG, POSART, DATUM FROM VQ_DTAX")),
              QStringList({"60|-15|V|01.12.2026"}));
    EXPECT_EQ(rows(QStringLiteral("SELECT BETRAG, VZWECK1, VZWECK2 FROM VQ_DTAY")),
              QStringList({"-15|Zweck 1|Zweck 2"}));
    EXPECT_EQ(rows(QStringLiteral("SELECT BEZAHLT FROM VQ_BEILIS L JOIN VQ_BEILISX X ON "
                                  "X.BEILIS_ID = L.ID WHERE X.ID = %1")
                       .arg(x)),
              QStringList({"245"})); // 165 + 95 paid before, 15 back
}

TEST_F(Dtax2009Test, OnePaymentEntryAndOneTotalPerRunPayerAndChild)
{
    const int fee = position(KindMia, november(), "B", "100");
    const int meals = position(KindMia, dezember(), "V", "20");
    // A total of 1 under cost centre 3 exists before the first booking. Both bookings below use
    // cost centre 0 and must add to it, 1 + 100 + 20 = 121, instead of opening a row of their own.
    db.execute(QStringLiteral("INSERT INTO VQ_DTAY (ID, DTA_ID, ZAHLER_ID, BETRAG, KOSTENST_ID) "
                              "VALUES (GEN_ID(VQ_DTAY, 1), 5, 50, 1, 3)"));
    const QString first = book(fee);
    const QString second = book(meals);
    // Everything after the first separator is the id of the payment entry; the amounts before it
    // differ.
    EXPECT_EQ(first.section(u'|', 1), second.section(u'|', 1)) << "the same payment entry";
    EXPECT_EQ(rows(QStringLiteral("SELECT ZAHLER_ID, KIND_ID, BETRAG, BELEG, BEZ FROM VQ_BEILISE")),
              QStringList({"50|2|120|SEPA Lauf 0005|Lauf"}));
    EXPECT_EQ(rows(QStringLiteral("SELECT BETRAG, POSART FROM VQ_BEILISEX ORDER BY ID")),
              QStringList({"100|B", "20|V"}));
    // Cost centre 0 takes the payer's total of any cost centre; another one gets its own.
    EXPECT_EQ(rows(QStringLiteral("SELECT KOSTENST_ID, BETRAG FROM VQ_DTAY")),
              QStringList({"3|121"}));
    // Max is another child, so this also opens the second payment entry counted below.
    book(position(KindMax, november(), "V", "7"), 4);
    EXPECT_EQ(rows(QStringLiteral("SELECT KOSTENST_ID, BETRAG FROM VQ_DTAY ORDER BY ID")),
              QStringList({"3|121", "4|7"}));
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM VQ_BEILISE")), QStringLiteral("2"));

    // A position booked again in the same run after its target grew keeps its one run line.
    db.execute(QStringLiteral("UPDATE VQ_BEILISX SET SOLL = 110 WHERE ID = %1").arg(fee));
    // 100 of the new target 110 is already booked, so only 10 is booked now, and the run line
    // grows from 100 to 110.
    EXPECT_TRUE(book(fee).startsWith(QStringLiteral("10|")));
    EXPECT_EQ(rows(QStringLiteral("SELECT BETRAG FROM VQ_DTAX WHERE BEILISX_ID = %1").arg(fee)),
              QStringList({"110"}));
}

TEST_F(Dtax2009Test, ANothingOpenPositionIsSettledWithoutLines)
{
    const int x = position(KindMia, november(), "S", "0");
    // With an amount of 0 no payment entry is made, hence the null id.
    EXPECT_EQ(book(x), QStringLiteral("0|<null>"));
    EXPECT_EQ(value(QStringLiteral("SELECT IST FROM VQ_BEILISX WHERE ID = %1").arg(x)),
              QStringLiteral("0"));
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM VQ_DTAX")), QStringLiteral("0"));
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM VQ_BEILISE")), QStringLiteral("0"));
}

} // namespace
} // namespace vt::test
