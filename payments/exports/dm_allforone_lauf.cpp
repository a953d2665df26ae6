/*
 * Books the open positions of one institution into a new run and prints a stored run as a protocol
 * for the AllForOne bookkeeping. Execute selects the open lists, inserts a run header, has the
 * database routine VQ_DTAX_A4O book list after list and writes total and line count back to the
 * header. PrintRun starts again from the stored run: it reads settings and header, loads the lines
 * and passes each through WriteBooking, whose attributes become the printed columns. Both queries
 * hang on the one transaction tr, so what one of them writes the other sees before the commit.
 */
#include "payments/exports/dm_allforone_lauf.h"

#include "base/dates/date_text.h"
#include "base/dates/periods.h"
#include "base/db/db_error_report.h"
#include "base/db/db_exec.h"
#include "base/db/db_params.h"
#include "base/db/db_read.h"
#include "base/db/db_record_columns.h"
#include "base/db/db_transactions.h"
#include "base/instances.h"
#include "base/internal_error.h"
#include "base/message_boxes.h"
#include "base/text/number_format.h"
#include "base/text/string_numbers.h"
#include "base/xml/xml_file.h"
#include "database/datenbank.h"
#include "framework/report/report_canvas.h"
#include "payments/exports/dta_druck.h"
#include "payments/exports/run_header.h"
#include "payments/exports/run_protocol.h"
#include "services/cache/dm_fast.h"
#include "services/dm_par.h"
#include "services/tables/dta_rows.h"

#include <QCoreApplication>
#include <QPointer>
#include <vector>

namespace {

const QString kModul = QStringLiteral("dm_AllForOneLauf");
const QString kNichtsZuTun = QStringLiteral("AllForOne Es gab nichts zu tun.");

// Pairs column names with members. The names are the aliases of the SELECT in PrintRun, such as
// KIND_KURZ for K.KURZ, so a rename has to be made in both places.
constexpr RecordColumn<TAllForOnePosition> kPosition[] = {
    {"KURZ", &TAllForOnePosition::KURZ},
    {"BVAKTENZ", &TAllForOnePosition::BVAKTENZ},
    {"BETRAG", &TAllForOnePosition::BETRAG},
    {"POSART", &TAllForOnePosition::POSART},
    {"DATUM", &TAllForOnePosition::DATUM},
    {"BEZ", &TAllForOnePosition::BEZ},
    {"KIND_ID", &TAllForOnePosition::KIND_ID},
    {"KIND_KURZ", &TAllForOnePosition::KIND_KURZ},
    {"KIND_BVAKTENZ", &TAllForOnePosition::KIND_BVAKTENZ},
    {"KITA_ID", &TAllForOnePosition::KITA_ID},
    {"KITA_KOSTENSTELLE", &TAllForOnePosition::KITA_KOSTENSTELLE},
};

// The booking's attributes in the order the protocol prints them.
const char* const kSpalten[] = {"BOOKINGDATE", "VOUCHERNO1", "ACC1",     "BUSINESSEVENTID",
                                "ACC2",        "ACC3",       "CLIENTID", "AMOUNTFC",
                                "DCCODE",      "DESC1",      "DESC2"};

} // namespace

TdmAllForOneLauf::TdmAllForOneLauf(QObject* owner) : QObject(owner), qu(&tr), dt(&tr), tacho(this)
{
    // The queries were built on tr in the initialiser list, which works because the class declares
    // tr before them.
    QuySetDatabaseAndTransaction(this, &tr, &Datenbank()->dbMandant, -1);
}

TdmAllForOneLauf::~TdmAllForOneLauf() = default;

QString TdmAllForOneLauf::DefaultOrgUnitId()
{
    return QStringLiteral("01");
}

// Fills the record and leaves the work to Execute. The month end is derived from the date, so a
// call with 10 March books what is open up to 31 March.
bool TdmAllForOneLauf::StartRun(int einrichtungId, TDateTime datum)
{
    TAllForOneRecord r;
    r.EinrichtungId = einrichtungId;
    r.Datum = datum;
    r.Bis = QuyEndOfMonth(datum);
    r.ErstelltAm = datum;
    r.ErstelltVon = Datenbank()->BearbeiterID;
    r.Bez = QStringLiteral("A4O ") + QString::number(einrichtungId);
    r.TestRun = false;
    r.Quiet = true;
    return Execute(r);
}

// DtaId, Summe and Anzahl are results and are reset before the work starts. On return DtaId is
// non-zero only when a run was committed; each path that rolls back sets it to 0 again, because
// the header it named is gone.
bool TdmAllForOneLauf::Execute(TAllForOneRecord& r)
{
    // Checked before the try block, so this error reaches the caller without the rollback and the
    // error report below.
    if (r.EinrichtungId == 0)
        QuyRaiseInternalError(kModul, QStringLiteral("Für diese Funktion muss eine einzelne "
                                                     "Einrichtung ausgewählt sein."));
    r.DtaId = 0;
    r.Summe = Currency();
    r.Anzahl = 0;
    tacho.StartRun(QStringLiteral("AllForOne ..."), 99, true);
    try {
        if (r.Datum.value() <= 0) {
            tacho.Finish(false);
            return false;
        }
        // A list is open as soon as one of its lines has IST different from SOLL. IS DISTINCT FROM
        // also compares nulls: an IST of null against a SOLL of 50 counts as open, where a plain
        // <> would pass over the line.
        QuyExecSQL(dt,
                   QStringLiteral("SELECT L.ID FROM VQ_BEILIS L WHERE L.KITA_ID = :KITA AND "
                                  "L.DATUM <= :BIS AND EXISTS (SELECT 1 FROM VQ_BEILISX X "
                                  "WHERE X.BEILIS_ID = L.ID AND X.IST IS DISTINCT FROM X.SOLL) "
                                  "ORDER BY L.KITA_ID, L.ELT_ID, L.KIND_ID, L.DATUM"),
                   {{"KITA", r.EinrichtungId}, {"BIS", r.Bis}});
        // The IDs are gathered first because dt is needed again below for the booking statement,
        // which would end this selection.
        std::vector<int> listen;
        for (; !dt.eof(); dt.next())
            listen.push_back(dt.field(0).asInteger());
        dt.close();
        if (listen.empty()) {
            QuyRollbackRetaining(&tr);
            tacho.Finish(false);
            if (!r.Quiet)
                QuyInfoBox(kNichtsZuTun);
            return false;
        }

        tacho.Start(QStringLiteral("Schritt 1 : Erfassen der Buchungen "), int(listen.size()));
        // The header has to exist before the loop, since each booking call takes its ID. It is
        // written through tr as well, so a rollback removes header and lines together.
        TDtaKopf kopf = NewRunHeader(r.Datum, r.Bez, r.ErstelltAm, r.ErstelltVon, r.TestRun);
        kopf.EINREICHER_ID = r.EinrichtungId;
        // Moved to the month end whatever day the caller gave: 15 March is stored as 31 March.
        kopf.BIS = QuyEndOfMonth(r.Bis);
        DtaRows rows(tr);
        rows.insert(kopf);
        r.DtaId = kopf.ID;

        // The text is set once; the loop only changes parameters, executes and closes.
        QuySetSQL(dt, QStringLiteral("SELECT ASUMME FROM VQ_DTAX_A4O(:ADTA_ID, :ABEILIS_ID, "
                                     ":ABELEG, :APOSMASKE)"));
        // The voucher text shared by all lines of the run. The ID is padded to four digits, so run
        // 42 gives "A4O 0042"; a longer ID is not cut, 12345 gives "A4O 12345".
        const QString beleg =
            QStringLiteral("A4O ") + QString::number(r.DtaId).rightJustified(4, u'0');
        for (const int liste : listen) {
            if (tacho.Cancelled())
                break;
            QuySetParamIntValue(dt, QStringLiteral("ADTA_ID"), r.DtaId);
            QuySetParamIntValue(dt, QStringLiteral("ABEILIS_ID"), liste);
            QuySetParamStr(dt, QStringLiteral("ABELEG"), beleg, 60);
            QuySetParamStr(dt, QStringLiteral("APOSMASKE"), QString(), 30);
            QuyExecQuery(dt);
            // A call that returns no row adds nothing to the total.
            if (!dt.eof())
                r.Summe = r.Summe + dt.field(0).asCurrency();
            dt.close();
            tacho.Step();
        }
        // Counted from the table and not from the loop, because the number of lists says nothing
        // about the number of lines booked for them.
        r.Anzahl =
            QuyQueryInt(qu, QStringLiteral("SELECT COUNT(*) FROM VQ_DTAX WHERE DTA_ID = :ID"),
                        {{"ID", r.DtaId}});
        rows.setErgebnis(r.DtaId, r.Summe, r.Anzahl);
        rows.setBez2(r.DtaId, dmFast()->GetKitaBez(r.EinrichtungId));
        // The progress display is ended before a message or the protocol can appear.
        tacho.Finish(false);
        if (r.Anzahl == 0) {
            QuyRollbackRetaining(&tr);
            r.DtaId = 0;
            QuyInfoBox(kNichtsZuTun);
            return true;
        }
        // The protocol has to come before the transaction ends: the lines of a test run exist only
        // until the rollback below.
        if (!r.Quiet)
            am_DTADruck()->Execute(r.DtaId);
        if (r.TestRun) {
            QuyRollbackRetaining(&tr);
            r.DtaId = 0;
        } else {
            QuyCommitRetaining(&tr);
        }
        return true;
    } catch (const std::exception& error) {
        // The error is both reported here and thrown on, so a caller must still expect the
        // exception. The rollback precedes the message, so no transaction work stays open while
        // the message is shown.
        tacho.Finish(false);
        // Nothing of a failed run may stay pending for the next one.
        QuyRollbackRetaining(&tr);
        r.DtaId = 0;
        QuyShowDbError(error, QStringLiteral("TdmAllForOneLauf.Execute"));
        throw;
    }
}

// Puts together what WriteBooking needs: the settings and the header of the run. The accounts are
// kept as text, since a number would lose the leading zero of a value like 0466200.
void TdmAllForOneLauf::ReadParameters(int dtaId, TAllForOneRecord& r)
{
    TdmPAR* par = dmPAR();
    r.Dir = par->GetStr(QStringLiteral("A4O_DIR"),
                        Datenbank()->DatenPfad + QStringLiteral("AllForOne/"));
    r.Cid = par->GetStr(QStringLiteral("A4O_CID"), QStringLiteral("70"));
    r.Area = par->GetStr(QStringLiteral("A4O_AREA"), QStringLiteral("Vaxo"));
    r.OrgUnitId = par->GetStr(QStringLiteral("A4O_ORGUNITID"), DefaultOrgUnitId());
    r.ClientKind = par->GetStr(QStringLiteral("A4O_CLIENTKIND"), QStringLiteral("K"));
    r.PayCondId = par->GetStr(QStringLiteral("A4O_PAYCONDID"), QStringLiteral("01"));
    r.AccMode = par->GetStr(QStringLiteral("A4O_ACCMODE"), QStringLiteral("1"));
    r.Acc2Eltern = par->GetStr(QStringLiteral("A4O_ACC2_ELTERN"), QStringLiteral("0466200"));
    r.Acc2Kommune = par->GetStr(QStringLiteral("A4O_ACC2_KOMMUNE"), QStringLiteral("0466220"));
    r.Acc2VPauschale =
        par->GetStr(QStringLiteral("A4O_ACC2_VPAUSCHALE"), QStringLiteral("0466201"));
    // Falls back to the account read just above, so it must stay behind Acc2Kommune. With neither
    // setting stored both become 0466220.
    r.Acc2Mittagessen = par->GetStr(QStringLiteral("A4O_ACC2_MITTAGESSEN"), r.Acc2Kommune);
    const TDtaKopf kopf = DtaRows(tr).read(dtaId);
    r.DtaId = kopf.ID;
    r.Bis = kopf.BIS;
    r.EinrichtungId = kopf.EINREICHER_ID;
    r.Datum = kopf.DATUM;
    r.ErstelltAm = kopf.ERSTELLTAM;
    r.ErstelltVon = kopf.ERSTELLTVON;
    r.Bez = kopf.BEZ;
}

// Joins the short names of the child's surcharges valid on the position's date, the oldest first,
// for example "A,B". An entry without an end date counts as still valid, and without a match the
// text is empty. It runs on qu, so the caller must not be in the middle of reading from qu.
QString TdmAllForOneLauf::surcharges(const TAllForOnePosition& p)
{
    QuyExecSQL(qu,
               QStringLiteral("SELECT P.KURZ FROM VQ_KINDZUS Z "
                              "JOIN VQ_KINDZUSX ZX ON ZX.ZUS_ID = Z.ID "
                              "JOIN VQ_PREISE P ON P.ID = ZX.PREIS_ID "
                              "WHERE Z.KIND_ID = :KIND AND Z.VON <= :DATUM AND "
                              "(Z.BIS IS NULL OR Z.BIS >= :DATUM) AND P.WOFUER = 8 "
                              "ORDER BY Z.VON, ZX.ID"),
               {{"KIND", p.KIND_ID}, {"DATUM", p.DATUM}});
    QStringList kurz;
    for (; !qu.eof(); qu.next())
        kurz << qu.field(0).asString().trimmed();
    qu.close();
    return kurz.join(u',');
}

// Sets the full set of attributes on each call, without skipping one for an empty value. PrintRun
// relies on this, because it passes the same element again for the next position.
void TdmAllForOneLauf::WriteBooking(TZymXmlElement* element, const TAllForOneRecord& r,
                                    const TAllForOnePosition& p)
{
    const QString art = p.POSART.trimmed().toUpper();
    // The sign moves out of the amount into two codes: -25 is written as 25 with DCCODE "H" and
    // event "111", +25 as 25 with "S" and "110". The dots are removed from the formatted amount.
    const bool negativ = p.BETRAG < Currency();
    const QString betrag = QuyFormatN(negativ ? -p.BETRAG : p.BETRAG).remove(u'.');
    // The parents' account applies unless the kind of position names another one: "H" takes
    // Acc2VPauschale, "1" takes Acc2Mittagessen, and K, I, J, Q and P take Acc2Kommune. The test
    // for an empty kind is needed because contains() is true for an empty text, which would send
    // such positions to Acc2Kommune.
    QString acc2 = r.Acc2Eltern;
    if (art == u"H")
        acc2 = r.Acc2VPauschale;
    else if (art == u"1")
        acc2 = r.Acc2Mittagessen;
    else if (!art.isEmpty() && QStringLiteral("K;I;J;Q;P;1").contains(art))
        acc2 = r.Acc2Kommune;
    QString desc2 = QStringLiteral("KITA-") + QuyMonthYearText(p.DATUM);
    if (art == u"H")
        desc2 += u' ' + surcharges(p);

    // Cut to 16 characters, counting the month and the dash: with "2403-" in front, 11 characters
    // of the child's number or of BEZ remain.
    element->SetAttr(QStringLiteral("VOUCHERNO1"),
                     (QuyYYMM(p.DATUM) + u'-' + (art == u"H" ? p.KIND_BVAKTENZ : p.BEZ)).left(16));
    element->SetAttr(QStringLiteral("ACC1TYPE"), QStringLiteral("D"));
    element->SetAttr(QStringLiteral("ACC1"), p.BVAKTENZ);
    element->SetAttr(QStringLiteral("BOOKINGDATE"), QuyYYYYMMDD(p.DATUM));
    element->SetAttr(QStringLiteral("ORGUNITID"), r.OrgUnitId);
    element->SetAttr(QStringLiteral("BUSINESSEVENTID"),
                     negativ ? QStringLiteral("111") : QStringLiteral("110"));
    element->SetAttr(QStringLiteral("DCCODE"), negativ ? QStringLiteral("H") : QStringLiteral("S"));
    element->SetAttr(QStringLiteral("CURRENCYIDFC"), QStringLiteral("EUR"));
    element->SetAttr(QStringLiteral("AMOUNTFC"), betrag);
    element->SetAttr(QStringLiteral("AMOUNTNETFC"), betrag);
    element->SetAttr(QStringLiteral("TAXID"), QStringLiteral("51"));
    element->SetAttr(QStringLiteral("ACC2TYPE"), QStringLiteral("S"));
    element->SetAttr(QStringLiteral("ACC2"), acc2);
    element->SetAttr(QStringLiteral("ACC3TYPE"), QStringLiteral("KST"));
    // Only the digits count, so "KST 4711" becomes "4711"; a text without digits gives an empty
    // attribute.
    element->SetAttr(QStringLiteral("ACC3"), QuyDigitsOnly(p.KITA_KOSTENSTELLE).left(24));
    element->SetAttr(QStringLiteral("CLIENTTYPE"), QStringLiteral("D"));
    element->SetAttr(QStringLiteral("CLIENTID"), QuyDigitsOnly(p.KIND_BVAKTENZ).left(24));
    element->SetAttr(QStringLiteral("CLIENTKIND"), r.ClientKind);
    // Works on a copy, since replace() changes its string and the position is const. Dropping the
    // blank after the comma, "A, B" to "A,B", leaves more of the name within the 40 characters.
    element->SetAttr(
        QStringLiteral("DESC1"),
        QString(p.KIND_KURZ).replace(QStringLiteral(", "), QStringLiteral(",")).left(40));
    element->SetAttr(QStringLiteral("DESC2"), desc2.left(40));
    element->SetAttr(QStringLiteral("DESC3"), dmFast()->GetPosArtBez(art));
    element->SetAttr(QStringLiteral("PAYCONDID"), r.PayCondId.left(3));
}

// Prints from the stored lines alone and books nothing. Title and column headings are written with
// the first line, so a run without lines leaves the report without any text.
bool TdmAllForOneLauf::PrintRun(int dtaId, ReportCanvas* report)
{
    TAllForOneRecord r;
    ReadParameters(dtaId, r);
    const TDtaKopf kopf = DtaRows(tr).read(dtaId);
    // The left joins keep a line whose payer, list or child is not found; its columns then come
    // without a value. The order by kind, payer and child sets the running number.
    QuyExecSQL(dt,
               QStringLiteral("SELECT Z.KURZ, Z.BVAKTENZ, X.BETRAG, X.POSART, X.DATUM, X.BEZ, "
                              "K.ID AS KIND_ID, K.KURZ AS KIND_KURZ, K.BVAKTENZ AS KIND_BVAKTENZ, "
                              "L.KITA_ID, U.KURZ AS KITA_KOSTENSTELLE FROM VQ_DTAX X "
                              "LEFT JOIN VQ_ADR Z ON Z.ID = X.ZAHLER_ID "
                              "LEFT JOIN VQ_BEILISX P ON P.ID = X.BEILISX_ID "
                              "LEFT JOIN VQ_BEILIS L ON L.ID = P.BEILIS_ID "
                              "LEFT JOIN VQ_KIND K ON K.ID = P.KIND_ID "
                              "LEFT JOIN VQ_KITA T ON T.ID = L.KITA_ID "
                              "LEFT JOIN VQ_UNIVERS U ON U.ID = T.KOSTENST_ID "
                              "WHERE X.DTA_ID = :ID AND X.BETRAG IS NOT NULL AND X.BETRAG <> 0 "
                              "ORDER BY X.POSART, Z.KURZ, K.KURZ, X.BEZ"),
               {{"ID", dtaId}});
    std::vector<TAllForOnePosition> positionen;
    for (; !dt.eof(); dt.next())
        loadRecord(dt, kPosition, positionen.emplace_back());
    dt.close();

    report->pushTabs();
    report->clearTabs();
    // The fixed stops below add up to 165 (10 + 35 + 25 + 10 + 50 + 35); six equal columns share
    // the rest of the width. Together that makes twelve stops, one for the running number and one
    // for each entry of kSpalten, so a new entry needs a stop of its own.
    const double schmal = RunProtocolRest(report, 165) / 6;
    RunProtocolStop(report, TabAlign::Center, 10);
    RunProtocolStop(report, TabAlign::Left, schmal);
    RunProtocolStop(report, TabAlign::Left, 35);
    for (int i = 0; i < 5; ++i)
        RunProtocolStop(report, TabAlign::Left, schmal);
    RunProtocolStop(report, TabAlign::Right, 25);
    RunProtocolStop(report, TabAlign::Center, 10);
    RunProtocolStop(report, TabAlign::Left, 50);
    RunProtocolStop(report, TabAlign::Left, 35);
    QString heading = QStringLiteral("\tlfd Nr.");
    for (const char* spalte : kSpalten)
        heading += u'\t' + QLatin1String(spalte);

    TZymXMLFile xml(QStringLiteral("AllForOne_Interface"));
    // One element serves all positions: it is filled, read back for the protocol line and
    // overwritten by the next one.
    TZymXmlElement* booking = xml.Add(xml.Root(), QStringLiteral("BOOKING"));
    int nummer = 0;
    for (const TAllForOnePosition& p : positionen) {
        WriteBooking(booking, r, p);
        ++nummer;
        if (RunProtocolPageTest(report))
            RunProtocolLine(report, heading);
        if (nummer == 1) {
            // The title gets its own tab level, so that the column stops are back in force after
            // popTabs.
            report->pushTabs();
            report->clearTabs();
            RunProtocolTitle(report, QStringLiteral("AllForOne für ") + QuyMonthYearText(r.Bis),
                             kopf.BEZ2, kopf.SUMME);
            report->popTabs();
            RunProtocolLine(report, heading);
        }
        QString line = u'\t' + QString::number(nummer);
        // Reads back by attribute name, so an entry of kSpalten has to be spelled as in
        // WriteBooking.
        for (const char* spalte : kSpalten)
            line += u'\t' + booking->GetAttr(QLatin1String(spalte));
        RunProtocolLine(report, line);
    }
    report->popTabs();
    return nummer > 0;
}

TdmAllForOneLauf* dmAllForOneLauf()
{
    // A QPointer turns null when its object is deleted. The application object owns the module and
    // deletes it at the end, so no dangling pointer stays behind here.
    static QPointer<TdmAllForOneLauf> instance;
    return QuyModuleInstance(instance,
                             [] { return new TdmAllForOneLauf(QCoreApplication::instance()); });
}
