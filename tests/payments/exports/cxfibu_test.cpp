/*
 * Checks the CX-FiBu export at two levels. The first tests build fixed-width records from
 * hand-made values and compare single columns or the text of a refusal. The run tests seed payer
 * and kita data, start an all-for-one run and print it onto a canvas, whose dump is searched for
 * texts. The order of seeding matters: account numbers and the extra position go in before the run
 * starts, the kita's export values before the print that reads them.
 */
#include "base/convert_error.h"
#include "base/errors.h"
#include "framework/report/report_canvas.h"
#include "framework/report/report_dump.h"
#include "payments/exports/cxfibu_record.h"
#include "payments/exports/dm_allforone_lauf.h"
#include "payments/exports/dm_cxfibu_lauf.h"
#include "tests/payments/payments_fixture.h"
#include "tests/support/fixed_text_measurer.h"

#include <gtest/gtest.h>

namespace vt::test {
namespace {

// The values equal those the run fixture stores for the kita. Datum and Bis lie in the same month,
// so the 2612 in a record fits either date.
TCXFiBuRecord lauf()
{
    TCXFiBuRecord r;
    r.Bis = TDateTime::encodeDate(2026, 12, 31);
    r.Datum = TDateTime::encodeDate(2026, 12, 16);
    r.Firmennummer = 12;
    r.Belegnummer = QStringLiteral("B-1");
    r.Kontonummer = 4711;
    r.Kostenstelle = 30;
    r.Kostentraeger = QStringLiteral("Kita");
    return r;
}

// raw counts ten-thousandths of a euro, so 125000 is 12.50. The default text holds an umlaut and
// two spaces in a row, to show that ä becomes ae while the spacing stays.
TCXFiBuBuchung buchung(qint64 raw, const QString& text = QStringLiteral("Beiträge  12/2026"),
                       const QString& konto = QStringLiteral("1001"))
{
    return {konto, Currency::fromRaw(raw), text};
}

// The internal error's text; empty when none was raised.
template <typename Build> QString fehler(Build build)
{
    try {
        build();
    } catch (const QuyException& error) {
        return error.message();
    }
    return {};
}

TEST(CXFiBuRecords, FieldsSitAtTheirPositions)
{
    const QString kopf = cxfibu::HeaderRecord(lauf(), buchung(125000));
    const QString teil = cxfibu::PartRecord(lauf(), buchung(125000));
    ASSERT_EQ(kopf.size(), 368);
    ASSERT_EQ(teil.size(), 368);
    // Positions count from 1 while mid() counts from 0: at(kopf, 30, 6) reads the indexes 29 to
    // 34.
    const auto at = [](const QString& r, int position, int width) {
        return r.mid(position - 1, width);
    };
    // Company 12 becomes 0012, the voucher number is padded with blanks to eight places, and the
    // date is written year first as 261216.
    EXPECT_EQ(at(kopf, 1, 29), QStringLiteral("10 0012B-1     261216S RA2612"));
    EXPECT_EQ(at(kopf, 30, 6), QStringLiteral("001001"));
    // 12.50 is written as 1250 cents, filled with zeros to 18 places.
    EXPECT_EQ(at(kopf, 36, 18), QStringLiteral("000000000000001250"));
    EXPECT_EQ(at(kopf, 54, 6), QStringLiteral("EUR   "));
    EXPECT_EQ(at(kopf, 292, 30), QStringLiteral("Beitraege  12/2026").leftJustified(30));
    EXPECT_EQ(at(teil, 1, 9), QStringLiteral("11 004711"));
    EXPECT_EQ(at(teil, 10, 18), QStringLiteral("000000000000001250"));
    EXPECT_EQ(at(teil, 28, 14), QStringLiteral("H 004711000030"));
    EXPECT_EQ(at(teil, 66, 18), QStringLiteral("Kita").leftJustified(18));
    EXPECT_EQ(at(teil, 165, 4), QStringLiteral("1   "));
    // The zeros go in front of the sign: -7.25 gives -725 with 14 zeros before it.
    EXPECT_EQ(at(cxfibu::HeaderRecord(lauf(), buchung(-72500)), 36, 18),
              QStringLiteral("00000000000000-725"));
}

TEST(CXFiBuRecords, ValuesThatDoNotFitAreRefusedByName)
{
    TCXFiBuRecord ohneFirma = lauf();
    ohneFirma.Firmennummer = 0;
    TCXFiBuRecord ohneBeleg = lauf();
    // Blanks alone count as an empty voucher number.
    ohneBeleg.Belegnummer = QStringLiteral("  ");
    const QString einunddreissig(31, u'x');
    // These are 30 characters as typed, but ü is written as ue, which makes 31. The length is
    // therefore tested after the conversion, and the message quotes the converted text.
    const QString umlaut = QString(29, u'x') + u'ü';
    struct Case
    {
        TCXFiBuRecord r;
        TCXFiBuBuchung b;
        QString text;
    };
    for (const Case& c :
         {Case{ohneFirma, buchung(100), "Der Wert für Firmennummer darf nicht = 0 sein."},
          Case{ohneBeleg, buchung(100), "Der Wert für Belegnummer darf nicht leer sein."},
          Case{lauf(), buchung(100, einunddreissig),
               "Der Wert für Buchungstext = \"" + einunddreissig + "\" ist länger als 30"},
          Case{lauf(), buchung(100, umlaut),
               "Der Wert für Buchungstext = \"" + QString(29, u'x') + "ue\" ist länger als 30"},
          Case{lauf(), buchung(100, QStringLiteral("Text"), QStringLiteral("1234567")),
               "Der Wert für Debitornummer = \"1234567\" ist länger als 6"}}) {
        const QString message = fehler([&] { cxfibu::HeaderRecord(c.r, c.b); });
        EXPECT_TRUE(message.contains(c.text)) << message.toStdString();
        EXPECT_TRUE(message.contains(QStringLiteral("dm_CXFiBu")));
    }
    // P50 would fit the six places but is no number, so it ends in a conversion error instead of
    // the refusal for length.
    EXPECT_THROW(
        cxfibu::HeaderRecord(lauf(), buchung(100, QStringLiteral("Text"), QStringLiteral("P50"))),
        QuyConvertError);
}

// Inside this class the member lauf, the ID of the started run, hides the record builder lauf()
// above.
class CXFiBuRunTest : public PaymentsTest
{
protected:
    CXFiBuRunTest()
    {
        db.execute(QStringLiteral("UPDATE VQ_KIND SET BVAKTENZ = '100' || ID"));
        db.execute(QStringLiteral("UPDATE VQ_ADR SET BVAKTENZ = '' || ID"));
        // Due 0 and paid 7.25 leave a refund of 7.25. The position must exist before StartRun for
        // the run to take it in.
        position(KindBen, dezember(), "S", "0", "7.25");
        // A fatal assertion returns from its function and cannot be used in a constructor, hence
        // EXPECT.
        EXPECT_TRUE(dmAllForOneLauf()->StartRun(Kita, heute()));
        lauf = value("SELECT ID FROM VQ_DTA").toInt();
        for (const auto& [art, wert] :
             {std::pair{12002, "12"}, std::pair{12003, "B-1"}, std::pair{12004, "4711"},
              std::pair{12005, "30"}, std::pair{12006, "Kita"}})
            db.execute(QStringLiteral("INSERT INTO VQ_KITA_V (KITA_ID, ART_ID, BEZ) VALUES "
                                      "(1, %1, '%2')")
                           .arg(art)
                           .arg(QLatin1String(wert)));
    }

    // PrintRun is called from within execute(), through onPrint. When it throws, *printed keeps
    // the value it had before.
    QString print(bool* printed)
    {
        ReportCanvas canvas{nullptr, std::make_shared<FixedTextMeasurer>()};
        canvas.onPrint = [&] { *printed = dmCXFiBuLauf()->PrintRun(lauf, &canvas); };
        canvas.execute();
        return QuyReportDump(canvas.document()).join(u'\n');
    }

    int lauf = 0;
};

TEST_F(CXFiBuRunTest, ARefundPrintsItsAmountAndTheNextBookingFollows)
{
    db.execute(QStringLiteral("UPDATE VQ_DTA SET CXFIBU_FUERKUNDE = 1"));
    bool printed = false;
    const QString dump = print(&printed);
    EXPECT_TRUE(printed);
    EXPECT_TRUE(dump.contains(QStringLiteral("\"CX-FiBu für 12/2026\""))) << dump.toStdString();
    // Texts stand in quotes in the dump, so a pattern with both quotes matches a whole text and
    // not part of a longer one.
    EXPECT_TRUE(dump.contains(QStringLiteral("\"-7,25 EUR\"")));
    EXPECT_TRUE(dump.contains(QStringLiteral("\"90,00 EUR\""))) << "Kim's booking after Ben's";
}

TEST_F(CXFiBuRunTest, PayerTotalsGiveOneBookingPerPayer)
{
    db.execute(QStringLiteral("UPDATE VQ_DTAY SET VZWECK1 = 'Dezember'"));
    bool printed = false;
    const QString dump = print(&printed);
    EXPECT_TRUE(printed);
    // Only the opening quote is given, because more text may follow the purpose line. Three
    // matches stand for three payers.
    EXPECT_EQ(dump.count(QStringLiteral("\"Dezember")), 3) << dump.toStdString();

    // The kita's values are read again for the next print, so the run started earlier now fails on
    // its cost centre. The error passes out through execute() to fehler().
    db.execute(QStringLiteral("DELETE FROM VQ_KITA_V WHERE ART_ID = 12005"));
    EXPECT_TRUE(fehler([&] {
                    print(&printed);
                }).contains(QStringLiteral("Der Wert für Kostenstelle darf nicht = 0 sein.")));
}

} // namespace
} // namespace vt::test
