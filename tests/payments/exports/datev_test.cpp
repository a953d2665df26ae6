/*
 * Prints one all-for-one run in the three DATEV customer layouts and compares the printed lines. A
 * test first adds the positions it needs, then starts the run, then picks a layout for each print,
 * so one run can be printed several times with changed master data. The voucher number and the
 * line counter are checked apart from the print, by calling the line builder with a hand-made
 * position.
 */
#include "base/convert_error.h"
#include "framework/report/report_canvas.h"
#include "payments/exports/dm_allforone_lauf.h"
#include "payments/exports/dm_datev_lauf.h"
#include "tests/payments/payments_fixture.h"
#include "tests/support/fixed_text_measurer.h"
#include "tests/support/report_lines.h"

#include <gtest/gtest.h>

namespace vt::test {
namespace {

class DatevTest : public PaymentsTest
{
protected:
    DatevTest()
    {
        // Max's fee and meals and Mia's fee are left open.
        db.execute(QStringLiteral("UPDATE VQ_BEILISX SET IST = SOLL WHERE KIND_ID IN (3, 4)"));
        // The letters matter: layout 1 prints 4711 from this account, while layout 0 does not
        // accept it as an account number.
        db.execute(QStringLiteral("UPDATE VQ_ADR SET BVAKTENZ = 'KK-4711' WHERE ID = 50"));
        db.execute(QStringLiteral("UPDATE VQ_KIND SET BVAKTENZ = '100' || ID"));
        db.execute(QStringLiteral("INSERT INTO VQ_KITA_PK (ID, KITA_ID, POSART, KOSTENSTELLE) "
                                  "VALUES (1, 1, 'B', '8400')"));
        db.execute(QStringLiteral("INSERT INTO VQ_KITA_PK (ID, KITA_ID, POSART, KOSTENSTELLE) "
                                  "VALUES (2, 1, 'V', '8401')"));
    }

    // Kept out of the constructor so that a test can add positions first; those added after
    // StartRun would not be part of the run.
    void run()
    {
        EXPECT_TRUE(dmAllForOneLauf()->StartRun(Kita, heute()));
        lauf = value("SELECT ID FROM VQ_DTA").toInt();
    }

    // The printed lines after the column headings.
    QStringList print(int variante, bool* printed = nullptr)
    {
        // The layout is stored with the run, so it has to be set before PrintRun is called.
        db.execute(QStringLiteral("UPDATE VQ_DTA SET DATEV_FUERKUNDE = %1").arg(variante));
        ReportCanvas canvas{nullptr, std::make_shared<FixedTextMeasurer>()};
        bool result = false;
        canvas.onPrint = [&] { result = dmDatevLauf()->PrintRun(lauf, &canvas); };
        canvas.execute();
        if (printed)
            *printed = result;
        return ReportLines(canvas.document()).mid(2);
    }

    int lauf = 0;
};

TEST_F(DatevTest, TheDefaultSettingsPrintEveryPositionOfTheFirstCustomerLayout)
{
    run();
    bool printed = false;
    // An empty delimiter is written as nothing.
    EXPECT_EQ(print(1, &printed),
              (QStringList{"1|180,00|S|4711|8400|16122026|1|B 12/26 Muster, Max|1",
                           "2|100,00|S|4711|8400|16122026|3|B 12/26 Muster, Mia|1",
                           "3|45,00|S|4711|8401|16122026|2|V 12/26 Muster, Max|1"}));
    EXPECT_TRUE(printed);
    // The test sets no separator itself; after the print the parameter table must hold the
    // semicolon.
    EXPECT_EQ(value("SELECT WERT FROM VQ_PAR WHERE NAME = 'DATEV_SPALTENTRENNER'"), ";");
}

TEST_F(DatevTest, RefundsTakeTheCreditMarkAndVouchersCountTheLines)
{
    // Due 0 and paid 12.50 make a refund, printed as a positive amount with H instead of S.
    position(KindMax, dezember(), "B", "0", "12.5");
    run();
    // Three open positions and the refund give four lines, of which just the counter is left.
    EXPECT_EQ(print(0), (QStringList{"1", "2", "3", "4"})) << "KK-4711 is no account number";
    db.execute(QStringLiteral("UPDATE VQ_ADR SET BVAKTENZ = '50' WHERE ID = 50"));
    EXPECT_EQ(print(0).value(1),
              QStringLiteral("2|50|H|12.50|8400|01.12.2026|Beiträge|Muster, Max|Muster, Eva"));
    const QStringList korrin = print(2);
    ASSERT_EQ(korrin.size(), 4);
    EXPECT_TRUE(korrin[1].startsWith(QStringLiteral("2|12.50|H|1001|8400|01.12.2026|1|")))
        << korrin.join(u'\n').toStdString();

    TDatevRecord r;
    // Loads the run's settings first; the fields set further down then replace the layout, date
    // and counter.
    dmDatevLauf()->ReadParameters(lauf, r);
    TDatevPosition p;
    p.BVAKTENZ = QStringLiteral("50");
    p.KIND_BVAKTENZ = QStringLiteral("1001");
    p.BETRAG = Currency(5);
    p.POSART = QStringLiteral("B");
    p.DATUM = dezember();
    p.KITA_ID = 701;
    p.KITA_KOSTENSTELLE = QStringLiteral("8400");
    r.Variante = 2;
    r.Datum = date(2024, 5, 17);
    r.Zaehler = 3;
    // The voucher number joins the month and year of the run's date, the kind, the kita and the
    // new counter: 0524, B, 701 and 0004. The position's own date, December 2026, plays no part,
    // and the counter goes from 3 to 4.
    EXPECT_EQ(dmDatevLauf()->BuildLine(r, p, false).split(u';').value(6),
              QStringLiteral("0524B7010004"));
    // A zero amount yields no line, so the counter must stay at 4 or the numbering would have a
    // gap.
    p.BETRAG = Currency();
    EXPECT_TRUE(dmDatevLauf()->BuildLine(r, p, false).isEmpty());
    EXPECT_EQ(r.Zaehler, 4) << "an empty line is not counted";

    // A cost centre that is no number stops the print with an error, unlike the payer's account
    // above, which merely left its columns out.
    db.execute(QStringLiteral("UPDATE VQ_KITA_PK SET KOSTENSTELLE = 'KST-1'"));
    EXPECT_THROW(print(0), QuyConvertError);
}

} // namespace
} // namespace vt::test
