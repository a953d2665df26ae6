/*
 * Tests the AllForOne export run, from the attributes of a single booking element to whole runs
 * against the database. A run gathers the open positions of an institution, books them, and
 * records itself in VQ_DTA with its lines in VQ_DTAX and payment entries in VQ_BEILISE. The tests
 * start it through StartRun, which is quiet, or through Execute with the prepared record, and
 * compare what it returns and reports with what the tables hold afterwards. Refused, empty, test
 * and failed runs must leave no run row behind.
 */
#include "base/errors.h"
#include "base/instances.h"
#include "base/xml/xml_file.h"
#include "framework/report/report_canvas.h"
#include "framework/report/report_dump.h"
#include "payments/exports/dm_allforone_lauf.h"
#include "payments/exports/dta_druck.h"
#include "tests/payments/payments_fixture.h"
#include "tests/support/fixed_text_measurer.h"
#include "tests/support/recording_message_sink.h"

#include <QAction>
#include <QTimer>
#include <gtest/gtest.h>

namespace vt::test {
namespace {

class AllForOneTest : public PaymentsTest
{
protected:
    AllForOneTest()
    {
        // Gives each child a history row with a voucher made from its id, such as G-2 for child 2.
        // The runs below must carry these vouchers into their lines.
        db.execute(QStringLiteral("INSERT INTO VQ_KINDHIS (ID, ELT_ID, KIND_ID, DATUM, GUTSCHEIN) "
                                  "SELECT GEN_ID(VQ_KINDHIS, 1), ELT_ID, ID, '2026-01-01', "
                                  "'G-' || ID FROM VQ_KIND"));
        rec.EinrichtungId = Kita;
        rec.Datum = rec.ErstelltAm = heute();
        rec.Bis = dezemberEnde();
        rec.Bez = QStringLiteral("A4O Dezember");
        recordedMessages().clear();
    }
    QString lastMessage() const
    {
        // last() must not be called on an empty list, so no message gives an empty string.
        return recordedMessages().messages().isEmpty()
                   ? QString()
                   : recordedMessages().messages().last().text();
    }
    QString open()
    {
        // IS DISTINCT FROM also counts a position whose IST is null; a plain <> would yield null
        // there and leave it out.
        return value("SELECT COUNT(*) FROM VQ_BEILISX WHERE IST IS DISTINCT FROM SOLL");
    }

    TAllForOneRecord rec;
};

TEST_F(AllForOneTest, BookingAttributesFollowTheKindAndTheSign)
{
    TAllForOneRecord r;
    r.OrgUnitId = QStringLiteral("01");
    r.ClientKind = QStringLiteral("K");
    r.PayCondId = QStringLiteral("0123");
    r.Acc2Eltern = QStringLiteral("0466200");
    // Both accounts get the same number, so the cases below can tell them from the parents'
    // account but not from each other.
    r.Acc2Kommune = r.Acc2Mittagessen = QStringLiteral("0466220");
    r.Acc2VPauschale = QStringLiteral("0466201");
    TAllForOnePosition p;
    p.BVAKTENZ = QStringLiteral("P50");
    p.DATUM = TDateTime::encodeDate(2026, 12, 1);
    p.BEZ = QStringLiteral("GUTSCHEIN-1234567890");
    p.KIND_KURZ = QStringLiteral("Muster, Max");
    p.KIND_BVAKTENZ = QStringLiteral("K-12/34");
    p.KITA_KOSTENSTELLE = QStringLiteral("KST 7");
    TZymXMLFile xml(QStringLiteral("AllForOne_Interface"));
    TZymXmlElement* e = xml.Add(xml.Root(), QStringLiteral("BOOKING"));
    struct Case
    {
        const char* art;
        qint64 raw;
        const char* acc2;
        const char* amount;
        const char* dc;
        const char* event;
    };
    // The raw amounts count ten-thousandths: 450000 is 45,00. A negative amount loses its sign and
    // is marked by H and event 111 instead, so -725000 becomes 72,50 with H. Zero goes with the
    // positive amounts.
    for (const Case& c : {Case{"B", 12345670000, "0466200", "1234567,00", "S", "110"},
                          Case{"1", 450000, "0466220", "45,00", "S", "110"},
                          Case{"k", -725000, "0466220", "72,50", "H", "111"},
                          Case{"V", 0, "0466200", "0,00", "S", "110"}}) {
        SCOPED_TRACE(c.art);
        p.POSART = QString::fromLatin1(c.art);
        p.BETRAG = Currency::fromRaw(c.raw);
        // The same element is written again for each case, so every attribute must replace its
        // earlier value. The checks after the loop see the last case.
        dmAllForOneLauf()->WriteBooking(e, r, p);
        EXPECT_EQ(e->GetAttr(QStringLiteral("ACC2")), QLatin1String(c.acc2));
        EXPECT_EQ(e->GetAttr(QStringLiteral("AMOUNTFC")), QLatin1String(c.amount));
        EXPECT_EQ(e->GetAttr(QStringLiteral("AMOUNTNETFC")), QLatin1String(c.amount));
        EXPECT_EQ(e->GetAttr(QStringLiteral("DCCODE")), QLatin1String(c.dc));
        EXPECT_EQ(e->GetAttr(QStringLiteral("BUSINESSEVENTID")), QLatin1String(c.event));
    }
    // Year and month come from the position's date, and the voucher is cut to its first 11
    // characters, which makes 16 in all.
    EXPECT_EQ(e->GetAttr(QStringLiteral("VOUCHERNO1")), QStringLiteral("2612-GUTSCHEIN-1"));
    EXPECT_EQ(e->GetAttr(QStringLiteral("BOOKINGDATE")), QStringLiteral("20261201"));
    // Only the digits remain of the cost centre 'KST 7' and, below, of the child's file number
    // 'K-12/34'.
    EXPECT_EQ(e->GetAttr(QStringLiteral("ACC3")), QStringLiteral("7"));
    EXPECT_EQ(e->GetAttr(QStringLiteral("CLIENTID")), QStringLiteral("1234"));
    EXPECT_EQ(e->GetAttr(QStringLiteral("DESC1")), QStringLiteral("Muster,Max"));
    EXPECT_EQ(e->GetAttr(QStringLiteral("DESC2")), QStringLiteral("KITA-12/2026"));
    // The four characters 0123 are cut to the first three.
    EXPECT_EQ(e->GetAttr(QStringLiteral("PAYCONDID")), QStringLiteral("012"));
}

TEST_F(AllForOneTest, AQuietRunBooksEveryOpenPositionWithTheContractsVoucher)
{
    ASSERT_TRUE(dmAllForOneLauf()->StartRun(Kita, heute()));
    EXPECT_EQ(open(), "0");
    EXPECT_EQ(rows("SELECT STATUS, SUMME, CSATZANZ, BEZ, BEZ2, EINREICHER_ID FROM VQ_DTA"),
              QStringList{"A|380|6|A4O 1|Sonnenschein|1"});
    EXPECT_EQ(rows("SELECT DISTINCT BEZ FROM VQ_DTAX ORDER BY BEZ"),
              (QStringList{"G-1", "G-2", "G-3", "G-4"}));
    EXPECT_EQ(value("SELECT COUNT(*) FROM VQ_BEILISE WHERE BEZ NOT STARTING WITH 'Kassenlauf '"),
              "0");
    // The receipt number is the run's id filled up with zeros to four digits, so run 1 would give
    // A4O 0001.
    EXPECT_EQ(value("SELECT FIRST 1 BELEG FROM VQ_BEILISE"),
              "A4O " + value("SELECT ID FROM VQ_DTA").rightJustified(4, u'0'));
    EXPECT_TRUE(recordedMessages().messages().isEmpty()) << "quiet: no protocol, no message";

    // The first run settled everything, so a second start reports false, stays silent and adds no
    // run row.
    EXPECT_FALSE(dmAllForOneLauf()->StartRun(Kita, heute())) << "nothing left";
    EXPECT_TRUE(recordedMessages().messages().isEmpty());
    EXPECT_EQ(value("SELECT COUNT(*) FROM VQ_DTA"), "1");
}

TEST_F(AllForOneTest, ARunWithoutInstitutionOrDateOrWithNothingButZeroDoesNothing)
{
    rec.EinrichtungId = 0;
    // A missing institution both throws and shows a message, while the missing date below merely
    // makes Execute return false.
    EXPECT_THROW(dmAllForOneLauf()->Execute(rec), QuyException);
    EXPECT_TRUE(lastMessage().contains(
        QStringLiteral("Für diese Funktion muss eine einzelne Einrichtung ausgewählt sein.")));

    rec.EinrichtungId = Kita;
    rec.Datum = TDateTime();
    EXPECT_FALSE(dmAllForOneLauf()->Execute(rec));

    // Open positions that book to 0 leave a run without lines.
    db.execute(QStringLiteral("UPDATE VQ_BEILISX SET IST = SOLL"));
    // A null IST with a target of 0 still counts as open, so the run finds positions but has
    // nothing to book. The update before it settles all others, so that only child 2 is left.
    db.execute(QStringLiteral("UPDATE VQ_BEILISX SET IST = NULL, SOLL = 0 WHERE KIND_ID = 2"));
    rec.Datum = heute();
    rec.Quiet = true;
    recordedMessages().clear();
    // True although no run was written: callers have to look at Anzahl or DtaId to learn whether
    // anything was booked.
    EXPECT_TRUE(dmAllForOneLauf()->Execute(rec));
    EXPECT_EQ(rec.Anzahl, 0);
    EXPECT_EQ(rec.DtaId, 0);
    EXPECT_EQ(lastMessage(), QStringLiteral("AllForOne Es gab nichts zu tun."))
        << "even when quiet";
    EXPECT_EQ(value("SELECT COUNT(*) FROM VQ_DTA"), "0");
}

TEST_F(AllForOneTest, AProtocolIsPrintedBeforeTheCommitAndATestRunKeepsNothing)
{
    setPar(QStringLiteral("ZBVFIBU"), QStringLiteral("A4O"));
    QuyFinalizeInstances();
    // One more position of 12 raises the plain run's six lines and 380 to the 7 and 392 expected
    // below.
    position(KindMax, dezember(), "H", "12");
    ReportCanvas canvas{nullptr, std::make_shared<FixedTextMeasurer>()};
    // Prints the protocol once the dialog is up (the progress window runs events before), then
    // closes it.
    QTimer watch;
    watch.setInterval(5);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        Tam_DTADruck* druck = am_DTADruck();
        // The window may exist before it is shown; the timer then simply tries again 5 ms later.
        if (!druck->isVisible())
            return;
        // Stopped before printing and closing, so that no further tick can do either a second
        // time.
        watch.stop();
        canvas.onPrint = [druck, &canvas] { druck->PrintBody(&canvas); };
        canvas.execute();
        druck->ax_Cancel->trigger();
    });
    // The timer stops itself after each printout, so it has to be started again before every run.
    // It must be running before Execute is called, because the dialog is handled from inside that
    // call.
    const auto printOnShow = [&watch] { watch.start(); };

    rec.TestRun = true;
    printOnShow();
    ASSERT_TRUE(dmAllForOneLauf()->Execute(rec));
    EXPECT_EQ(rec.Summe, Currency(392));
    EXPECT_EQ(rec.Anzahl, 7);
    // The test run fills in sum and count like a real one, but gets no run id, and all seven
    // positions are still open. The protocol is printed all the same.
    EXPECT_EQ(rec.DtaId, 0);
    EXPECT_EQ(value("SELECT COUNT(*) FROM VQ_DTA"), "0");
    EXPECT_EQ(open(), "7");
    EXPECT_TRUE(QuyReportDump(canvas.document()).join(u'\n').contains("AllForOne für 12/2026"));

    // The same record is used again: the test run must not have left anything in it or in the
    // database that disturbs the real one.
    rec.TestRun = false;
    printOnShow();
    ASSERT_TRUE(dmAllForOneLauf()->Execute(rec));
    EXPECT_GT(rec.DtaId, 0);
    EXPECT_EQ(open(), "0");
    const QString dump = QuyReportDump(canvas.document()).join(u'\n');
    EXPECT_TRUE(dump.contains(QStringLiteral("\"0466201\""))) << dump.toStdString();
    EXPECT_TRUE(dump.contains(QStringLiteral("\"KITA-12/2026 \"")) ||
                dump.contains(QStringLiteral("\"KITA-12/2026\"")));
    EXPECT_TRUE(dump.contains(QStringLiteral("\"20,00\""))) << "Ben's refunds, without sign";
    EXPECT_TRUE(dump.contains(QStringLiteral("\"H\"")));
}

TEST_F(AllForOneTest, AFailingListLeavesNothingOfTheRunForTheNextOne)
{
    // The trigger makes the database refuse a line with the voucher KAPUTT. Giving that voucher to
    // child 2 lets the run fail while it is writing its lines.
    db.execute(QStringLiteral("CREATE EXCEPTION A4O_TEST 'Testfehler'"));
    db.execute(QStringLiteral("CREATE TRIGGER A4O_TEST FOR VQ_DTAX BEFORE INSERT AS BEGIN "
                              "IF (NEW.BEZ = 'KAPUTT') THEN EXCEPTION A4O_TEST; END"));
    db.execute(QStringLiteral("UPDATE VQ_KINDHIS SET GUTSCHEIN = 'KAPUTT' WHERE KIND_ID = 2"));
    EXPECT_ANY_THROW(dmAllForOneLauf()->Execute(rec));
    EXPECT_EQ(rec.DtaId, 0);
    EXPECT_EQ(value("SELECT COUNT(*) FROM VQ_DTA"), "0");

    // With the voucher put right the trigger stays in place but no longer fires its exception.
    db.execute(QStringLiteral("UPDATE VQ_KINDHIS SET GUTSCHEIN = 'G-2' WHERE KIND_ID = 2"));
    ASSERT_TRUE(dmAllForOneLauf()->StartRun(Kita, heute()));
    // Six lines under a single run id with the full 380 show that nothing of the failed run was
    // committed along with this one.
    EXPECT_EQ(rows("SELECT COUNT(*), COUNT(DISTINCT DTA_ID), SUM(BETRAG) FROM VQ_DTAX"),
              QStringList{"6|1|380"});
    // The six lines are gathered into four payment entries with the same total.
    EXPECT_EQ(rows("SELECT COUNT(*), SUM(BETRAG) FROM VQ_BEILISE"), QStringList{"4|380"});
    EXPECT_EQ(open(), "0");
}

} // namespace
} // namespace vt::test
