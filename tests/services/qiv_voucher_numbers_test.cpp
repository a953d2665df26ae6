/*
 * Checks the voucher numbers NewQivBelegNummer proposes: year and month, then a counter of at
 * least four digits. The constructor creates two accounts; each test writes vouchers with store
 * and asks for the following number with next. A proposed number is not reserved: it counts only
 * once store has written it to VQ_QIVEA.
 */
#include "base/errors.h"
#include "base/fb/query.h"
#include "base/fb/transaction.h"
#include "services/dm_ot.h"
#include "tests/services/services_database_fixture.h"
#include "tests/support/recording_message_sink.h"

#include <gtest/gtest.h>

using namespace vt::test;

namespace {

class QivVoucherNumbersTest : public ServicesDatabaseTest
{
protected:
    QivVoucherNumbersTest()
    {
        db.execute("INSERT INTO VQ_QIV (ID, KURZ, ART) VALUES (1, 'Kasse', 'K')");
        db.execute("INSERT INTO VQ_QIV (ID, KURZ, ART) VALUES (2, 'Bank', 'B')");
    }
    void store(int account, const QString& voucher)
    {
        // One counter serves both accounts, so the row IDs stay unique in the shared table.
        ++lastId_;
        db.execute(QStringLiteral("INSERT INTO VQ_QIVEA (ID, QIV_ID, KURZ, BELEG) "
                                  "VALUES (%1, %2, 'E', '%3')")
                       .arg(lastId_)
                       .arg(account)
                       .arg(voucher));
    }
    QString next(int mode, int format, int account)
    {
        QString number;
        ot.NewQivBelegNummer(query, mode, format, account, march7, number);
        return number;
    }

    const TDateTime march7 = TDateTime::encodeDate(2024, 3, 7);
    // Declared before query, which is built on it: members are destroyed in reverse order, so the
    // query goes first.
    fb::Transaction tr{&datenbank.dbMandant};
    fb::Query query{&tr};
    TdmOT ot;
    int lastId_ = 0;
};

TEST_F(QivVoucherNumbersTest, FormatsCountOnFromTheStoredVouchers)
{
    EXPECT_EQ(next(2, 1, 1), "2024 03 0001");
    store(1, "2024 03 0001");
    EXPECT_EQ(next(2, 1, 1), "2024 03 0002");
    store(1, "2024 03 0002");
    // The two vouchers with blanks do not count for the dashed format, which starts at 0001.
    EXPECT_EQ(next(2, 3, 1), "2024-03-0001");
    store(1, "2024-03-0002");
    // 0002 is the only dashed voucher, yet 0003 follows: the highest number counts, not how many
    // there are.
    EXPECT_EQ(next(2, 3, 1), "2024-03-0003");
    EXPECT_EQ(next(2, 0, 1), "2024030001");
    EXPECT_EQ(next(2, 2, 1), "2024030001");
    // Another month starts again.
    QString number;
    ot.NewQivBelegNummer(query, 2, 1, 1, TDateTime::encodeDate(2024, 4, 1), number);
    EXPECT_EQ(number, "2024 04 0001");
}

TEST_F(QivVoucherNumbersTest, ModeTwoCountsPerCashBookModeOneAcrossAll)
{
    store(1, "2024 03 0004");
    EXPECT_EQ(next(2, 1, 1), "2024 03 0005");
    // Account 2 has no voucher, so mode 2 starts at 0001; mode 1 also sees the 0004 of account 1.
    EXPECT_EQ(next(2, 1, 2), "2024 03 0001");
    EXPECT_EQ(next(1, 1, 2), "2024 03 0005");
}

// The highest stored number counts by value, and only where the rest is all digits.
TEST_F(QivVoucherNumbersTest, TheHighestAllDigitNumberCounts)
{
    store(1, "2024 03 0005");
    store(1, "2024 03 0005a");
    store(1, "2024 03 x");
    store(1, "2024/03/0099");
    EXPECT_EQ(next(2, 1, 1), "2024 03 0006");

    store(1, "2024 03 9999");
    EXPECT_EQ(next(2, 1, 1), "2024 03 10000");
    // Compared as text, 9999 would stay above 10000 and 10000 would be proposed again.
    store(1, "2024 03 10000");
    EXPECT_EQ(next(2, 1, 1), "2024 03 10001");
}

TEST_F(QivVoucherNumbersTest, AnotherModeIsAnInternalError)
{
    // The preset text shows that a failing call leaves the caller's variable alone.
    QString number = "unverändert";
    EXPECT_THROW(ot.NewQivBelegNummer(query, 0, 1, 1, march7, number), QuyException);
    EXPECT_EQ(number, "unverändert");
    ASSERT_EQ(recordedMessages().count(), 1);
    EXPECT_TRUE(recordedMessages().last().text().contains(
        "Neue Belegnummer kann nicht erstellt werden für Qiv-Belegnummern-Modus 0"));
}

} // namespace
