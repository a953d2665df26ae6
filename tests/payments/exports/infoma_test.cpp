/*
 * Checks the INFOMA export from single records up to whole runs. The record tests count separators
 * and read fields back by index. The run tests replace the list viewer with one that records what
 * it is shown, fill in the accounts the checks ask for, and execute the run with one shared
 * parameter record. They cover refusal by the checks, a run with nothing to do, a test run and a
 * real run with its printout. Changing the interface parameter requires the modules to be made
 * anew before the next call.
 */
#include "base/errors.h"
#include "base/instances.h"
#include "framework/report/report_canvas.h"
#include "framework/report/report_dump.h"
#include "payments/exports/dm_infoma_lauf.h"
#include "payments/exports/infoma_records.h"
#include "services/list_viewer.h"
#include "tests/payments/payments_fixture.h"
#include "tests/support/fixed_text_measurer.h"
#include "tests/support/recording_message_sink.h"

#include <gtest/gtest.h>

namespace vt::test {
namespace {

// raw counts ten-thousandths, so -12345600 is -1234.56. The default child name contains the field
// separator on purpose, to show what a record does with it.
TInfomaZeile zeile(qint64 raw, const char* kind = "Muster|Max")
{
    TInfomaZeile z;
    z.BVAKTENZ = QStringLiteral("1234567890");
    z.KURZ = QStringLiteral("Muster, Eva");
    z.ZAHLART = QStringLiteral("L");
    z.KIND_KURZ = QString::fromUtf8(kind);
    z.BEILISX_ID = 7;
    z.BEILIS_ID = 3;
    z.ERSTELLTAM = TDateTime::encodeDate(2026, 12, 16);
    z.FAELLIGAM = TDateTime::encodeDate(2027, 1, 5);
    z.BELEGNUM = QStringLiteral("42");
    z.DATUM = TDateTime::encodeDate(2026, 12, 1);
    z.POSART = QStringLiteral("B");
    z.BETRAG = Currency::fromRaw(raw);
    z.DTAX_ID = 99;
    return z;
}

// The values are assigned by position, so their order must follow the order of the fields in
// TInfomaZuordnung.
TInfomaZuordnung zuordnung()
{
    return {QStringLiteral("17"), QStringLiteral("Beitrag 12/2026"), QStringLiteral("15201"),
            QStringLiteral("KST1"), QStringLiteral("KTR1")};
}

TEST(InfomaRecords, FieldsSeparatorsAndAmounts)
{
    const QString record = infoma::BookingRecord(zeile(-12345600), zuordnung(), 1);
    EXPECT_EQ(record.count(u'|'), 149);
    const QStringList f = infoma::Fields(record);
    EXPECT_EQ(f.value(80), QStringLiteral("Muster Max")) << "no \"|\" inside a field";
    EXPECT_EQ(f.value(67), QStringLiteral("1"));
    // The amount loses its sign and is filled with zeros to 13 places, thousands point included.
    // The 9200 record further down writes the same amount plainly as 1234,56.
    EXPECT_EQ(f.value(76), QStringLiteral("000001.234,56"));
    // The cash reference joins the account, the year and month of DATUM, the kind and DTAX_ID.
    EXPECT_EQ(f.value(70), QStringLiteral("1234567890-202612-B-99"));
    // A negative amount puts the word for a refund in front of the usual text; the month comes
    // from the date.
    EXPECT_EQ(infoma::BookingText(QStringLiteral("B"), Currency(-5), zeile(0).DATUM),
              QStringLiteral("Erstattung Beitrag 12/2026"));

    const QString eins = infoma::Record9200_1(zeile(-12345600), zuordnung(), 1);
    const QString zwei = infoma::Record9200_2(zeile(-12345600), zuordnung(), 2);
    EXPECT_EQ(eins.count(u'|'), 64);
    EXPECT_EQ(zwei.count(u'|'), 46);
    EXPECT_EQ(infoma::Fields(eins).value(39), QStringLiteral("LS-DEB"));
    // The 2 handed in as the last argument comes out as 20000.
    EXPECT_EQ(infoma::Fields(zwei).value(1), QStringLiteral("20000"));
    EXPECT_EQ(infoma::Fields(zwei).value(10), QStringLiteral("1234,56"));
    EXPECT_EQ(infoma::Header9200(zeile(0)).count(u'|'), 10);

    // Sixteen digits of account and a six-digit DTAX_ID stretch the reference to
    // 1234567890123456-202612-B-123456, which is 32 characters, where the 22 of the default line
    // pass. It must be refused and not cut, as a cut reference would lose part of DTAX_ID.
    TInfomaZeile lang = zeile(100);
    lang.BVAKTENZ = QStringLiteral("1234567890123456");
    lang.DTAX_ID = 123456;
    try {
        infoma::BookingRecord(lang, zuordnung(), 1);
        // Reached only when no error was raised; otherwise control has already moved to the
        // handler.
        ADD_FAILURE() << "a cash reference of 31 characters passed";
    } catch (const QuyException& error) {
        EXPECT_TRUE(error.message().contains(QStringLiteral("Kassenzeichen")));
    }
}

// Prepares data that passes the checks, so that a test needs to spoil only what it wants to see
// refused. The run's results land in sum and runId.
class InfomaRunTest : public PaymentsTest
{
protected:
    InfomaRunTest()
    {
        // The viewer is shared by the whole program and the lambda holds this, so the destructor
        // has to put the former one back before the fixture is gone. shown gathers the captions,
        // while shownLines keeps just the latest list.
        previousViewer_ = SetListViewer([this](const QStringList& lines, const QString& caption) {
            shown << caption;
            shownLines = lines;
            return true;
        });
        setPar(QStringLiteral("ZBVFIBU"), QStringLiteral("INFOMA"));
        // Modules made before the parameter changed would keep working with the old interface.
        QuyFinalizeInstances();
        db.execute(QStringLiteral("UPDATE VQ_KITA SET ABGABEART_B = 11, ABGABEART_V = 12, "
                                  "ABGABEART_S = 13, ABGABEART_Z = 14"));
        // Each of the four values is its own number, which makes them easy to tell apart.
        for (int art = 15201; art <= 15204; ++art)
            kitaV(art, QString::number(art));
        // The checks accept digits only, so the payers get plain numbers as accounts.
        db.execute(QStringLiteral("UPDATE VQ_ADR SET BVAKTENZ = '5000' WHERE ID = 50"));
        db.execute(QStringLiteral("UPDATE VQ_ADR SET BVAKTENZ = '6000' WHERE ID = 60"));
        db.execute(QStringLiteral("UPDATE VQ_ADR SET BVAKTENZ = '7000' WHERE ID = 70"));
        rec.ErstelltAm = heute();
        rec.Datum = heute();
        rec.Bez = QStringLiteral("Infoma Dezember");
        rec.BelegNum = 42;
        rec.Bis = dezemberEnde();
        rec.FaelligAm = date(2027, 1, 5);
        rec.MitBeitraege = true;
        rec.MitVerpflegung = true;
        recordedMessages().clear();
    }
    ~InfomaRunTest() override { SetListViewer(previousViewer_); }

    // Deletes before it inserts, so it can be called again for the same value. An empty wert
    // leaves the entry deleted, which is how a test makes an account missing.
    void kitaV(int art, const QString& wert)
    {
        db.execute(
            QStringLiteral("DELETE FROM VQ_KITA_V WHERE KITA_ID = 1 AND ART_ID = %1").arg(art));
        if (!wert.isEmpty())
            db.execute(QStringLiteral("INSERT INTO VQ_KITA_V (KITA_ID, ART_ID, BEZ) VALUES (1, %1, "
                                      "'%2')")
                           .arg(art)
                           .arg(wert));
    }
    bool run() { return dmInfomaLauf()->Execute(rec, 0, sum, runId); }

    TInfomaRecord rec;
    Currency sum;
    int runId = -1;
    QStringList shown;
    QStringList shownLines;

private:
    ListViewer previousViewer_;
};

TEST_F(InfomaRunTest, FailedChecksAreListedAndNothingIsWritten)
{
    kitaV(15204, QString());
    // 17 digits are one too many: the second half of the test shows that 16 pass.
    db.execute(QStringLiteral("UPDATE VQ_ADR SET BVAKTENZ = '12345678901234567' WHERE ID = 60"));
    db.execute(QStringLiteral("UPDATE VQ_ADR SET BVAKTENZ = '12a' WHERE ID = 70"));
    EXPECT_FALSE(run());
    // The failed checks are gathered into one list and shown once, not one by one.
    EXPECT_EQ(shown, QStringList{"Kontrolle INFOMA"});
    EXPECT_TRUE(shownLines.contains(QStringLiteral("Sonnenschein Sachkonto für zusätzliche "
                                                   "Betreuung fehlt.")));
    EXPECT_TRUE(shownLines.join(u'\n').contains(
        QStringLiteral("Personenkonto 12345678901234567 für Beispiel, Jan")));
    EXPECT_TRUE(shownLines.join(u'\n').contains(QStringLiteral("enthält nicht nur Ziffern.")));
    EXPECT_FALSE(shownLines.join(u'\n').contains(QStringLiteral("5000"))) << "four digits pass";
    EXPECT_EQ(value("SELECT COUNT(*) FROM VQ_DTA"), "0");

    // Without a kind chosen only the kind A is left, and nothing of it is open.
    rec.MitBeitraege = rec.MitVerpflegung = false;
    kitaV(15204, QStringLiteral("15204"));
    db.execute(QStringLiteral("UPDATE VQ_ADR SET BVAKTENZ = '1234567890123456' WHERE ID = 60"));
    db.execute(QStringLiteral("UPDATE VQ_ADR SET BVAKTENZ = '7000' WHERE ID = 70"));
    shown.clear();
    EXPECT_FALSE(run());
    // Execute writes the mask of the chosen kinds back into rec, which is why it can be read here.
    EXPECT_EQ(rec.PosMaske, QStringLiteral("A"));
    EXPECT_TRUE(shown.isEmpty()) << "16 digits pass";
    EXPECT_EQ(recordedMessages().messages().last().text(),
              QStringLiteral("INFOMA Es gab nichts zu tun."));
    EXPECT_EQ(value("SELECT COUNT(*) FROM VQ_DTA"), "0");
}

TEST_F(InfomaRunTest, ATestRunKeepsNothingAndARealRunSettlesAndPrints)
{
    // The test run has to come first: it works out the same sum but leaves the positions open for
    // the real run below.
    rec.Testlauf = true;
    EXPECT_TRUE(run());
    EXPECT_EQ(sum, Currency(90 + 290)); // Kasse's 90 and the direct debits' 290
    EXPECT_EQ(runId, 0);
    EXPECT_EQ(value("SELECT COUNT(*) FROM VQ_DTA"), "0");
    // IS DISTINCT FROM also counts a position whose IST is null, which a plain comparison would
    // pass over.
    EXPECT_EQ(value("SELECT COUNT(*) FROM VQ_BEILISX WHERE IST IS DISTINCT FROM SOLL"), "6");

    rec.Testlauf = false;
    ASSERT_TRUE(run());
    EXPECT_GT(runId, 0);
    EXPECT_EQ(sum, Currency(380));
    EXPECT_EQ(value("SELECT COUNT(*) FROM VQ_BEILISX WHERE IST IS DISTINCT FROM SOLL"), "0");
    EXPECT_EQ(rows("SELECT STATUS, SUMME, CSATZANZ, POSMASKE FROM VQ_DTA"),
              QStringList{"A|380|5|BVMRFAE"});
    EXPECT_EQ(value("SELECT FIRST 1 BEZ FROM VQ_BEILISE").left(7), QStringLiteral("INFOMA "));

    ReportCanvas canvas{nullptr, std::make_shared<FixedTextMeasurer>()};
    bool printed = false;
    // The run was settled and stored by Execute, so its ID is enough to print it.
    canvas.onPrint = [&] { printed = dmInfomaLauf()->PrintRun(runId, &canvas, true); };
    canvas.execute();
    EXPECT_TRUE(printed);
    const QString dump = QuyReportDump(canvas.document()).join(u'\n');
    EXPECT_TRUE(dump.contains(QStringLiteral("\"INFOMA-Lauf bis")));
    EXPECT_TRUE(dump.contains(QStringLiteral("\"Vaxo3X\"")));
    // The closing quote is left out of the pattern, so only the beginning of the text has to
    // match.
    EXPECT_TRUE(dump.contains(QStringLiteral("\"Erstattung Beitrag 11/20")))
        << "a refund's text, cut to its column";

    // With the other interface set and the modules made anew, PrintRun returns false for the run
    // that was printed just before.
    setPar(QStringLiteral("ZBVFIBU"), QStringLiteral("INFOMA_810"));
    QuyFinalizeInstances();
    EXPECT_FALSE(dmInfomaLauf()->PrintRun(runId, &canvas, false));
}

} // namespace
} // namespace vt::test
