/*
 * Prints one stored run in the different layouts of dmVaxoCSVlauf and compares the lines. The
 * fixture books the open positions through dmAllForOneLauf, so the tests share a run of eight
 * positions worth 390.50. print() stores the wanted layout in the run, calls PrintRun and cuts off
 * the heading. Expected texts therefore depend on the positions added before StartRun.
 */
#include "framework/report/report_canvas.h"
#include "payments/exports/dm_allforone_lauf.h"
#include "payments/exports/dm_vaxo_csv_lauf.h"
#include "tests/payments/payments_fixture.h"
#include "tests/support/fixed_text_measurer.h"
#include "tests/support/report_lines.h"

#include <gtest/gtest.h>

namespace vt::test {
namespace {

class VaxoCsvTest : public PaymentsTest
{
protected:
    VaxoCsvTest()
    {
        db.execute(QStringLiteral("UPDATE VQ_KIND SET BVAKTENZ = 'K' || ID"));
        // A run of every open position to show in the layouts.
        position(KindMax, november(), "G", "8");
        // Both additions have to come before StartRun, which collects what is open at that moment.
        // They raise the total from 382.50 to 390.50 and bring in two more kinds.
        position(KindMia, dezember(), "X", "2.5");
        EXPECT_TRUE(dmAllForOneLauf()->StartRun(Kita, heute()));
        lauf = value("SELECT ID FROM VQ_DTA").toInt();
        db.execute(QStringLiteral("UPDATE VQ_DTA SET BELEGNUM = 'K-7', BELEGDAT = '2026-12-15', "
                                  "SAGE_STEUERART = 'USt', SAGE_STEUERCODE = '0'"));
    }

    // The lines of the print, "|" between the cells; the header block is left out.
    QStringList print(int layout, bool* result = nullptr)
    {
        // No WHERE is needed, as the fixture creates a single run. PrintRun reads the layout from
        // there, so it has to be stored first.
        db.execute(QStringLiteral("UPDATE VQ_DTA SET AUSGABEFORMAT = %1").arg(layout));
        ReportCanvas canvas{nullptr, std::make_shared<FixedTextMeasurer>()};
        bool printed = false;
        canvas.onPrint = [&] { printed = dmVaxoCSVlauf()->PrintRun(lauf, &canvas); };
        canvas.execute();
        if (result)
            *result = printed;
        const QStringList lines = ReportLines(canvas.document());
        // The total closes the heading block. If it is missing, indexOf gives -1 and mid(0) keeps
        // the whole text, so an unexpected heading shows up in the comparison. A changed fixture
        // sum has to be changed here too.
        return lines.mid(lines.indexOf(QStringLiteral("Summe|390,50")) + 1);
    }

    int lauf = 0;
};

TEST_F(VaxoCsvTest, TotalsPerPayerAndPerChildNameEachOnlyOnce)
{
    bool printed = false;
    // Layout 0 adds up per payer: Jan has -20 and -15, Eva 180 + 45 + 100 + 8 + 2.50.
    EXPECT_EQ(print(0, &printed),
              (QStringList{"Beispiel, Jan|-35,00", "Kasse, Karl|90,00", "Muster, Eva|335,50"}));
    EXPECT_TRUE(printed);
    // Layout 3 lists single positions and leaves out a name that repeats the line above. A second
    // child of the same payer, such as Mia, prints her own name without the payer's.
    EXPECT_EQ(print(3),
              (QStringList{"Beispiel, Jan|Beispiel, Ben|01.11.2026|B|-20,00", "01.12.2026|B|-15,00",
                           "Kasse, Karl|Kasse, Kim|01.12.2026|B|90,00",
                           "Muster, Eva|Muster, Max|01.11.2026|G|8,00", "01.12.2026|B|180,00",
                           "01.12.2026|V|45,00", "Muster, Mia|01.12.2026|B|100,00",
                           "01.12.2026|X|2,50"}));
}

TEST_F(VaxoCsvTest, TheAccountLayoutTakesThePayersAccountsForAnOtherPayer)
{
    // With ART Z the payer's own P60 and 4711 replace the child's K account and the kind's ledger
    // account. Children of the other payers keep K1 and the like.
    db.execute(QStringLiteral("UPDATE VQ_ADR SET ART = 'Z', SACHKONTO = '4711' WHERE ID = 60"));
    const QStringList lines = print(4);
    EXPECT_TRUE(lines.contains(QStringLiteral("P60|4711|Beispiel, Ben|11/2026|B|-20,00")))
        << lines.join(u'\n').toStdString();
    EXPECT_TRUE(lines.contains(QStringLiteral("K1|8701000|Muster, Max|11/2026|G|8,00")));
    EXPECT_TRUE(lines.contains(QStringLiteral("K1|8150000|12/2026|B|180,00")));
}

TEST_F(VaxoCsvTest, BookingRecordsAreReadBackAndSortedByTheirText)
{
    // A quote inside a field becomes a blank before the ends are trimmed, and a null text becomes
    // an empty quoted field.
    EXPECT_EQ(TdmVaxoCSVlauf::BookingRecord({QStringLiteral(" a\"b "), QString()}),
              QStringLiteral("\"a b\",\"\""));
    const QStringList lines = print(5);
    // Eight positions give eight lines. The assertion also protects first() and last(), which must
    // not be called on an empty list.
    ASSERT_EQ(lines.size(), 8);
    EXPECT_EQ(lines.first(), QStringLiteral("1-11/26-B_Beispiel, Ben  Beleg K-7|-20,00"));
    EXPECT_EQ(lines.last(), QStringLiteral("1-12/26-X_Muster, Mia  Beleg K-7|2,50"));
    QStringList sorted = lines;
    std::sort(sorted.begin(), sorted.end(), [](const QString& a, const QString& b) {
        return a.compare(b, Qt::CaseInsensitive) < 0;
    });
    EXPECT_EQ(lines, sorted);

    // Starts as true so that the false checked below must come from PrintRun. An unknown layout
    // prints nothing at all.
    bool printed = true;
    EXPECT_TRUE(print(7, &printed).isEmpty());
    EXPECT_FALSE(printed);
    EXPECT_EQ(TdmVaxoCSVlauf::LayoutName(7), QStringLiteral("Unbekannte Kennung"));
}

} // namespace
} // namespace vt::test
