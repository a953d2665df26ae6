/*
 * Checks the printed protocols of finished payment runs and the code that reads a run back from
 * the database. The fixture stores one run header; tests add lines to it, pick a bookkeeping
 * system through finanzwesen and then print, either through the Tam_DTADruck dialog or directly
 * through a run module. print() draws on a canvas and returns the pages as text lines, which are
 * compared with the expected ones. The system has to be chosen before the dialog is created, since
 * finanzwesen discards the existing module instances.
 */
#include "base/instances.h"
#include "framework/report/report_canvas.h"
#include "framework/report/report_document.h"
#include "framework/report/report_dump.h"
#include "payments/exports/agenda_lauf.h"
#include "payments/exports/bsa_lauf.h"
#include "payments/exports/dta_druck.h"
#include "payments/exports/finanz_lauf.h"
#include "tests/payments/payments_fixture.h"
#include "tests/support/fixed_text_measurer.h"
#include "tests/support/report_lines.h"

#include <QAction>
#include <QCheckBox>
#include <QTimer>
#include <gtest/gtest.h>

namespace vt::test {
namespace {

class RunProtocolTest : public PaymentsTest
{
protected:
    // SQL statements in this fixture and its tests spell out 345, so a new number has to be
    // changed there too.
    static constexpr int Lauf = 345;

    RunProtocolTest()
    {
        // SUMME is a stored figure and is not added up from lines. That is why the protocols below
        // show 12.345,60 whatever lines a test adds. BIS in December 2026 supplies the month
        // 12/2026 in their headings.
        db.execute(QStringLiteral(
            "INSERT INTO VQ_DTA (ID, DATUM, STATUS, DTAART, BEZ, BELEGNUM, BELEGDAT, VON, BIS, "
            "SUMME, EINREICHER_ID) VALUES (345, '2024-03-05 09:00', 'A', 'E', 'Eingang März', "
            "'B-17', '2024-03-04', '2026-12-01', '2026-12-31', 12345.60, 12)"));
    }

    // A run line of the payer and child for the position.
    void line(int zahlerId, int beilisxId, const char* posArt, const char* betrag,
              const char* bez = "Beitrag")
    {
        // A beilisxId of 0 is written as NULL, a line without a position and so without a child.
        // betrag goes in unquoted and must be a number with a decimal point, such as 12.5. The
        // last four values are filled in by one arg call, so a percent sign in one of them is not
        // taken for a placeholder.
        db.execute(QStringLiteral("INSERT INTO VQ_DTAX (ID, DTA_ID, ZAHLER_ID, BEILISX_ID, BETRAG, "
                                  "DATUM, POSART, BEZ) VALUES (GEN_ID(VQ_DTAX, 1), %1, %2, %3, "
                                  "%4, '2026-12-01', '%5', '%6')")
                       .arg(Lauf)
                       .arg(zahlerId)
                       .arg(beilisxId ? QString::number(beilisxId) : QStringLiteral("NULL"),
                            QLatin1String(betrag), QLatin1String(posArt), QLatin1String(bez)));
    }

    // Runs the print and returns the texts of its pages, "|" between the cells of a line.
    QStringList print(const std::function<void(ReportCanvas*)>& body,
                      const std::function<void(ReportCanvas*)>& before = {})
    {
        // The callbacks refer to body and before, which end with this call. They are valid because
        // execute() runs them before it returns; a later execute() on this canvas needs new ones.
        // An empty before is skipped, since calling an empty std::function throws.
        canvas.onBeforePrint = [&] {
            if (before)
                before(&canvas);
        };
        canvas.onPrint = [&] { body(&canvas); };
        canvas.execute();
        return ReportLines(canvas.document());
    }

    // Opens the dialog for the run as the caller does, and closes it again.
    static void open(Tam_DTADruck& druck)
    {
        // Execute blocks in the dialog's event loop, so the cancel has to be queued before it. In
        // the other order the test would wait forever. The dialog keeps the run number after
        // closing, and PrintBody can then print it.
        QTimer::singleShot(0, &druck, [&druck] { druck.ax_Cancel->trigger(); });
        druck.Execute(Lauf);
    }

    // The bookkeeping system of the settings, read again by the modules made anew.
    void finanzwesen(const char* zbvfibu)
    {
        // The setting is written first and the instances dropped afterwards; a module created in
        // between would keep the old system.
        setPar(QStringLiteral("ZBVFIBU"), QString::fromUtf8(zbvfibu));
        QuyFinalizeInstances();
    }

    ReportCanvas canvas{nullptr, std::make_shared<FixedTextMeasurer>()};
};

TEST_F(RunProtocolTest, TheSettingsChooseThePageAndThePrinterOfTheProtocol)
{
    struct Case
    {
        const char* zbvfibu;
        bool checkBox;
        PageOrientation orientation;
    };
    // An unknown name behaves like the systems without a protocol and gets portrait. Both INFOMA
    // variants print landscape, but the field number check box belongs to INFOMA_810 alone among
    // these cases.
    const Case cases[] = {
        {"SEPA-2in1", false, PageOrientation::Portrait},
        {"DTA", false, PageOrientation::Portrait},
        {"gibt es nicht", false, PageOrientation::Portrait},
        {"INFOMA_810", true, PageOrientation::Landscape},
        {"INFOMA_9200", false, PageOrientation::Landscape},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.zbvfibu);
        finanzwesen(c.zbvfibu);
        Tam_DTADruck druck;
        open(druck);
        // isHidden tells whether the box itself was hidden. isVisible would be false for each case
        // here, because the dialog is already closed.
        EXPECT_EQ(!druck.cx_MitInfomaFeldnummern->isHidden(), c.checkBox);
        ReportCanvas page{nullptr, std::make_shared<FixedTextMeasurer>()};
        druck.BeforePrint(&page);
        EXPECT_EQ(page.orientation(), c.orientation);
        EXPECT_EQ(page.font().name, QStringLiteral("Arial"));
    }

    // PrintBody is called without opening the dialog, so it has been given no run. It prints the
    // one notice instead of a protocol.
    for (const char* ohneProtokoll : {"SEPA-2in1", "SEPA", "DTA", "gibt es nicht"}) {
        finanzwesen(ohneProtokoll);
        Tam_DTADruck druck;
        EXPECT_EQ(print([&](ReportCanvas* r) { druck.PrintBody(r); }),
                  QStringList{"Das Finanzwesen ist in den globalen Parametern BV nicht "
                              "zugeordnet."})
            << ohneProtokoll;
    }
}

TEST_F(RunProtocolTest, TheMicosProtocolBeginsWithTheRunAndListsItsTotals)
{
    db.execute(
        QStringLiteral("UPDATE VQ_DTA SET GEGENKONTO = '4711', BELEGNUM = '5' WHERE ID = 345"));
    // The MICOS list takes its amounts from VQ_DTAY, one row per payer, and not from the lines in
    // VQ_DTAX. The 325 shows up in the payer's row, while Summe remains the header's 12.345,60.
    db.execute(QStringLiteral("INSERT INTO VQ_DTAY (ID, DTA_ID, ZAHLER_ID, BETRAG) VALUES "
                              "(GEN_ID(VQ_DTAY, 1), 345, 50, 325)"));
    finanzwesen("MICOS");
    Tam_DTADruck druck;
    open(druck);
    const QStringList lines = print([&](ReportCanvas* r) { druck.PrintBody(r); });
    EXPECT_EQ(lines.value(0), QStringLiteral("MICOS-Lauf 345"));
    EXPECT_EQ(lines.mid(1, 2), (QStringList{"Gegenkonto|4711", "Datum|05.03.2024 09:00:00"}));
    EXPECT_EQ(lines.mid(5), (QStringList{"Summe|12.345,60", "Kostenstelle|Zahler|Zahlart|Betrag",
                                         "Muster, Eva|L|325,00"}));
}

TEST_F(RunProtocolTest, TheBsaProtocolNamesTheIncomingPaymentAndNumbersItsLines)
{
    line(ZahlerMuster, position(KindMax, dezember(), "B", "180"), "B", "180");
    // This line has no position, so the child's number and name are empty and just the dash
    // between them is printed. Although added second, it is listed first and gets number 1.
    line(ZahlerMuster, 0, "V", "12.5");
    finanzwesen("BSA");
    Tam_DTADruck druck;
    open(druck);
    const QStringList lines = print([&](ReportCanvas* r) { druck.PrintBody(r); });
    EXPECT_EQ(lines.mid(0, 6),
              (QStringList{"Eingang März", "Belegnummer:|B-17", "Belegdatum:|04.03.2024",
                           "Zahlungseingang|BSA - Eltern", "Monat:|12/2026", "Summe:|12.345,60"}));
    EXPECT_EQ(lines.mid(6), (QStringList{"Kind|Monat|Beitragsart|Betrag", "1| - |12/2026|12,50",
                                         "2|K1 - Muster, Max|12/2026|180,00"}));

    // The incoming payment heading depends on DTAART being E. With X it disappears, and a run
    // without lines still prints and returns true.
    db.execute(QStringLiteral("UPDATE VQ_DTA SET DTAART = 'X' WHERE ID = 345"));
    db.execute(QStringLiteral("DELETE FROM VQ_DTAX"));
    ReportCanvas leer{nullptr, std::make_shared<FixedTextMeasurer>()};
    leer.onPrint = [&] { EXPECT_TRUE(dmBSALauf()->PrintRun(Lauf, &leer)); };
    leer.execute();
    EXPECT_FALSE(QuyReportDump(leer.document()).join(u'\n').contains("Zahlungseingang"));
}

TEST_F(RunProtocolTest, AgendaBookingLinesTakeTheInstitutionsAccountsAndCutTheirTexts)
{
    TAgendaRecord r;
    r.GegenkontoB = 4100;
    r.GegenkontoSonst = 4200;
    TAgendaPosition p;
    p.BVAKTENZ = QStringLiteral("P50");
    // Raw 123456000 is 12345.60. The booking line writes it without a thousands separator.
    p.BETRAG = Currency::fromRaw(123456000);
    p.POSART = QStringLiteral("V");
    p.DATUM = date(2024, 3, 1);
    p.BEZ = QStringLiteral("Essengeld für den ganzen Monat März");
    p.DTA_ID = Lauf;
    p.EINREICHER_ID = 12;
    p.DTA_DATUM = date(2024, 3, 5);
    // Kind V takes GegenkontoSonst, 4200, and not the fee account 4100. Kind and text together are
    // cut to 30 characters, which ends März's sentence at Mon. The last field joins the run's
    // date, submitter 12 and run 345.
    EXPECT_EQ(TdmAgendaLauf::BookingLine(r, p),
              QStringLiteral("\"12345,60\";\"4200\";\"01.03.24\";\"P50\";\"6000\";\"6000\";"
                             "\"V Essengeld für den ganzen Mon\";\"05.03.24 12 345\""));
    EXPECT_EQ(TdmAgendaLauf::HeadingLine(),
              QStringLiteral("Umsatz in Euro;Gegenkonto;Datum;Konto;Kost1;Kost2;Buchungstext;"
                             "Fremdbelegnr;"));

    // Only fee, meal and other charges are booked; kind B gets its own counter account.
    db.execute(QStringLiteral("UPDATE VQ_DTA SET EINREICHER_ID = 1 WHERE ID = 345"));
    // RDB$DATABASE is Firebird's one-row table, so three selects joined by UNION ALL insert three
    // rows at once. 15002 holds the counter account for fees, 15003 the one for the other kinds,
    // and 15004 the first cost centre. They belong to institution 1, the submitter just set on the
    // run.
    db.execute(QStringLiteral("INSERT INTO VQ_KITA_V (KITA_ID, ART_ID, BEZ) "
                              "SELECT 1, 15002, '4100' FROM RDB$DATABASE UNION ALL "
                              "SELECT 1, 15003, '4200' FROM RDB$DATABASE UNION ALL "
                              "SELECT 1, 15004, '7' FROM RDB$DATABASE"));
    line(ZahlerMuster, 0, "B", "180");
    // Kind M is not exported, so its 5.00 must not appear in the print below.
    line(ZahlerMuster, 0, "M", "5", "Mahngebühr");
    line(ZahlerBeispiel, 0, "V", "-2345.6", "Essen");
    const QStringList lines =
        print([&](ReportCanvas* report) { EXPECT_TRUE(dmAgendaLauf()->PrintRun(Lauf, report)); });
    // The page leaves out both cost centre columns of the export line. Booking amounts have no
    // thousands separator, unlike the total in the heading.
    EXPECT_EQ(lines, (QStringList{"Agenda für 12/2026|12.345,60 EUR",
                                  "Umsatz in Euro|Gegenkonto|Datum|Konto|Buchungstext|Fremdbelegnr",
                                  "180,00|4100|01.12.26|P50|B Beitrag|05.03.24 1 345",
                                  "-2345,60|4200|01.12.26|P60|V Essen|05.03.24 1 345"}));
    // The cost centres are missing on the page, so the export line kept by the module is looked at
    // instead: the setting 7 replaces the first 6000 and the second stays. This has to come before
    // PrintRun is called again on the same module.
    EXPECT_TRUE(dmAgendaLauf()->sl_CSVLine.value(0).contains("\"7\";\"6000\""));
    EXPECT_FALSE(dmAgendaLauf()->PrintRun(999, &canvas));
}

TEST_F(RunProtocolTest, TheRunBaseReadsItsHeaderAndKeepsItsFolder)
{
    db.execute(QStringLiteral("UPDATE VQ_KITA SET MICOSLAUF = 18 WHERE ID = 1"));
    db.execute(QStringLiteral("INSERT INTO VQ_KITA (ID, KURZ, MICOSLAUF) VALUES (7, 'Regenbogen', "
                              "18)"));
    db.execute(QStringLiteral("UPDATE VQ_DTA SET LAUFART_ID = 18, NURFUERKITA = 7 WHERE ID = 345"));
    TdmFinanzLauf lauf;
    TFinanzLaufRecord r;
    lauf.ReadRun(Lauf, r);
    EXPECT_EQ(r.DtaId, Lauf);
    EXPECT_EQ(r.Bez, QStringLiteral("Eingang März"));
    EXPECT_EQ(r.Bis, dezemberEnde());
    // Institutions 1 and 7 share run kind 18 and are returned as a bracketed list that fits behind
    // an SQL IN. NurFuerKita is kept apart and does not shorten it.
    EXPECT_EQ(r.LaufartKitas, QStringLiteral("(1,7)"));
    EXPECT_EQ(r.NurFuerKita, 7);
    EXPECT_EQ(r.Dir, datenbank.DatenPfad + u'/');
    // With no folder chosen before, the data path is used and also stored as the setting.
    EXPECT_EQ(stored(QStringLiteral("FINANZLAUF_DIR")), r.Dir);

    line(ZahlerMuster, position(KindMax, dezember(), "B", "180"), "B", "180");
    line(ZahlerBeispiel, 0, "V", "0");
    // One of the two lines comes back: the one with a position and an amount, while the other has
    // neither. The parameter is replaced as text because rows() is given a finished statement.
    EXPECT_EQ(rows(lauf.PositionsSQL(r).replace(":DTA_ID", "345")).size(), 1);
}

} // namespace
} // namespace vt::test
