/*
 * Prints the protocol of a stored cash run: a header block first, then a body whose shape depends
 * on the AUSGABEFORMAT in the run header. PrintRun reads that header and sends layouts 0 to 3 to
 * grouped totals, 4 to a list of accounts and 5 to booking records. The bodies share the select
 * tail kFrom, which takes the run as :ID. Each body clears the tab stops and sets its own, so the
 * tab characters in its lines must match the stops set before them. Header and institution
 * variables are read through qu, the run's lines through dt.
 */
#include "payments/exports/dm_vaxo_csv_lauf.h"

#include "base/dates/date_format.h"
#include "base/dates/date_text.h"
#include "base/db/db_exec.h"
#include "base/db/db_transactions.h"
#include "base/instances.h"
#include "base/text/amount_text.h"
#include "base/text/csv.h"
#include "base/text/number_format.h"
#include "database/datenbank.h"
#include "framework/report/report_canvas.h"
#include "framework/report/report_routines.h"
#include "payments/exports/run_protocol.h"
#include "services/cache/dm_fast.h"
#include "services/dm_par.h"
#include "services/tables/dta_rows.h"

#include <QCoreApplication>
#include <QPointer>
#include <algorithm>

namespace {

// The position is the AUSGABEFORMAT value, and PrintRun and printTotals test the same numbers, so
// the order is fixed. A seventh name added here alone would show in the header, but PrintRun would
// print no body for it.
const char* const kLayouts[] = {"Vaxo_3_CSV_Pro_Zahler",     "Vaxo_3_CSV_Pro_Kind",
                                "Vaxo_3_CSV_Pro_Monat",      "Vaxo_3_CSV_Pro_PosArt",
                                "Vaxo_3_CSV_Pelvar_NordOst", "Vaxo_3_CSV_Doskar_Ostravel"};

// The order must match the values that printBookings passes to BookingRecord. "Umsatz" and
// "Buchungstext" are also looked up by name there, so a new wording has to be changed in both
// places.
const char* const kBookingColumns[] = {
    "Belegdatum", "Belegnummer", "Buchungstext", "Konto-Soll",         "Konto-Haben",
    "Umsatz",     "Steuerart",   "Steuercode",   "Kostenstelle-Haben", "Kostenträger-Haben"};

// The run's lines with fee-list line, fee list, payer and child.
const QString kFrom = QStringLiteral(
    " FROM VQ_DTAX X LEFT JOIN VQ_BEILISX P ON P.ID = X.BEILISX_ID "
    "LEFT JOIN VQ_BEILIS L ON L.ID = P.BEILIS_ID LEFT JOIN VQ_ADR Z ON Z.ID = X.ZAHLER_ID "
    "LEFT JOIN VQ_KIND K ON K.ID = P.KIND_ID LEFT JOIN VQ_KITA T ON T.ID = L.KITA_ID "
    "LEFT JOIN VQ_UNIVERS U ON U.ID = T.KOSTENST_ID WHERE X.DTA_ID = :ID");

// The institution variables of layout 5 by kind: account, cost centre and cost unit.
struct KindVariables
{
    const char* kind;
    // The three numbers are ART_ID keys of VQ_KITA_V, not accounts; what gets printed is the BEZ
    // stored there for the institution.
    int konto;
    int kostenstelle;
    int kostentraeger;
};

constexpr KindVariables kKindVariables[] = {
    {"B", 17111, 17121, 17131}, {"D", 17117, 17127, 17137}, {"V", 17112, 17122, 17132},
    {"G", 17113, 17123, 17133}, {"Z", 17115, 17125, 17135}, {"W", 17116, 17126, 17136},
};
// Taken for a kind without a row above: "S" or "H", for example, gets 17114, 17124 and 17134. Its
// empty kind is not compared with anything.
constexpr KindVariables kOtherKind{"", 17114, 17124, 17134};

const KindVariables& kindVariables(const QString& posArt)
{
    // Padding and case do not matter: "v " finds the row of "V" and so 17112, 17122 and 17132. The
    // result refers to a constant table, so the caller may keep the reference.
    const QString art = posArt.trimmed();
    for (const KindVariables& v : kKindVariables)
        if (art.compare(QLatin1String(v.kind), Qt::CaseInsensitive) == 0)
            return v;
    return kOtherKind;
}

// Amount with two decimals and a decimal point.
QString plainAmount(Currency betrag)
{
    // Rounding happens in Currency, before the change to double, so the double only carries a
    // value of two decimals. The result has no thousands separators: 1234.5 becomes "1234.50".
    return QString::number(betrag.rounded(2).toDouble(), 'f', 2);
}

// Prints a name only when it differs from the previous line's, fitted to its column.
QString changed(ReportCanvas* report, const QString& name, bool differs, int tab)
{
    // The stops must be set before the call, because the column width is read from them. They
    // count from 0 in the order they were set.
    return differs ? QuyRPFitText(report, name, report->tabs().value(tab).width) : QString();
}

} // namespace

TdmVaxoCSVlauf::TdmVaxoCSVlauf(QObject* owner) : QObject(owner), qu(&tr), dt(&tr)
{
    QuySetDatabaseAndTransaction(this, &tr, &Datenbank()->dbMandant, -1);
    // Both settings have no effect on BookingRecord, which has its comma and double quote built
    // in.
    Spaltentrenner = dmPAR()->GetStr(QStringLiteral("VAXOCSVSPALTENTRENNER"), QStringLiteral(";"));
    Spaltenbegrenzer =
        dmPAR()->GetStr(QStringLiteral("VAXOCSVSPALTENBEGRENZER"), QStringLiteral("\""));
}

TdmVaxoCSVlauf::~TdmVaxoCSVlauf() = default;

QString TdmVaxoCSVlauf::LayoutName(int ausgabeformat)
{
    // The number comes unchecked from the run header, so it is tested before it is used as an
    // index; 6 or -1 gives the fallback text.
    if (ausgabeformat < 0 || ausgabeformat >= int(std::size(kLayouts)))
        return QStringLiteral("Unbekannte Kennung");
    return QLatin1String(kLayouts[ausgabeformat]);
}

QString TdmVaxoCSVlauf::BookingRecord(const QStringList& values)
{
    // A double quote inside a value becomes a space instead of being doubled, so the only quotes
    // left are those around the fields. The value Haus "Nord" is written with two spaces between
    // the words and no trailing one. Commas may stay, as the quotes enclose them.
    QStringList fields;
    for (const QString& value : values)
        fields << u'"' + QString(value).replace(u'"', u' ').trimmed() + u'"';
    return fields.join(u',');
}

QString TdmVaxoCSVlauf::BookingHeading()
{
    QStringList names;
    for (const char* name : kBookingColumns)
        names << QString::fromUtf8(name);
    // The headings take the same path as the data, so both lines are quoted alike and the CSV
    // handler can match them.
    return BookingRecord(names);
}

QString TdmVaxoCSVlauf::FormatName(int dtaId)
{
    return dmFast()->GetFinanzwesenBez() + u' ' + DtaRows(tr).read(dtaId).BELEGNUM;
}

void TdmVaxoCSVlauf::printHeader(const TDtaKopf& kopf, ReportCanvas* report)
{
    // The title comes first, then label and value pairs, the institutions and the total. The stops
    // left behind suit only the total line, which is why each body starts by clearing them.
    QuyRPPrintThreeColumns(report, QStringLiteral("Kassenlauf \t\t") + kopf.BELEGNUM, true, 10);
    report->clearTabs();
    RunProtocolStop(report, TabAlign::Left, 90, 0);
    RunProtocolStop(report, TabAlign::Left, RunProtocolRest(report, 90), 0);
    RunProtocolLine(report, QStringLiteral("\tDatum\t") + QuyDateTimeToStr(kopf.DATUM));
    RunProtocolLine(report, QStringLiteral("\tBelegdatum\t") + QuyDateTextOrEmpty(kopf.BELEGDAT));
    RunProtocolLine(report, QStringLiteral("\tBelegnummer\t") + kopf.BELEGNUM);
    RunProtocolLine(report,
                    QStringLiteral("\tKassenlaufkennung\t") + LayoutName(kopf.AUSGABEFORMAT));
    RunProtocolLine(report, QStringLiteral("\tKassenlaufart\t") +
                                dmFast()->GetUniversKurz(kopf.LAUFART_ID));
    // Only the low byte counts here. If it is not 0, the institutions are sorted by ID and printed
    // with their number; if it is 0, as with 0x100, they are sorted by short name and printed
    // without it.
    const int breite = dmFast()->Par().KITAANZEIGEMODUS & 0xFF;
    // The institutions are those assigned to the run kind at the time of printing. They are not
    // derived from the run's lines, so the two can differ.
    QuyExecSQL(qu,
               QStringLiteral("SELECT ID, KURZ FROM VQ_KITA WHERE MICOSLAUF = :LAUF ORDER BY ") +
                   (breite > 0 ? QStringLiteral("ID") : QStringLiteral("KURZ")),
               {{"LAUF", kopf.LAUFART_ID}});
    for (; !qu.eof(); qu.next()) {
        const QString kurz = qu.field(1).asString();
        RunProtocolLine(report, QStringLiteral("\tEinrichtung\t") +
                                    (breite > 0 ? dmFast()->FormatKitaId(qu.field(0).asInteger()) +
                                                      QStringLiteral(" - ") + kurz
                                                : kurz));
    }
    qu.close();
    report->newLine();
    // The value column changes from left to right alignment for the total, which needs a new set
    // of stops.
    report->clearTabs();
    RunProtocolStop(report, TabAlign::Left, 90, 0);
    RunProtocolStop(report, TabAlign::Right, RunProtocolRest(report, 90), 0);
    RunProtocolLine(report, QStringLiteral("\tSumme\t") + QuyFormatN(kopf.SUMME));
    report->newLine();
}

void TdmVaxoCSVlauf::printTotals(int layout, int dtaId, ReportCanvas* report)
{
    // Stops, select and the loop below have to agree for each layout. Layout 0 sums per payer and
    // institution, layouts 1 and 2 share one select and differ in the printed date, and layout 3
    // also splits by kind.
    report->clearTabs();
    const double w = RunProtocolRest(report, 0);
    QString select;
    if (layout == 0) {
        RunProtocolStop(report, TabAlign::Left, w - 20, 0);
        RunProtocolStop(report, TabAlign::Right, 20, 0);
        select = QStringLiteral("SELECT SUM(X.BETRAG) AS SUM_BETRAG, Z.KURZ, X.ZAHLER_ID, "
                                "L.KITA_ID") +
                 kFrom +
                 QStringLiteral(" GROUP BY Z.KURZ, X.ZAHLER_ID, L.KITA_ID "
                                "ORDER BY Z.KURZ, X.ZAHLER_ID, L.KITA_ID");
    } else {
        // The two name columns share what the fixed ones leave: 20 for the amount, 20 more for the
        // date from layout 2 on, and 10 more for the kind in layout 3. A width of 180 gives names
        // of 80, 70 and 65.
        const double namen = layout == 1 ? (w - 20) / 2 : layout == 2 ? (w - 40) / 2 : (w - 50) / 2;
        RunProtocolStop(report, TabAlign::Left, namen, 0);
        RunProtocolStop(report, TabAlign::Left, namen, 0);
        if (layout >= 2)
            RunProtocolStop(report, TabAlign::Center, 20, 0);
        if (layout == 3)
            RunProtocolStop(report, TabAlign::Center, 10, 0);
        RunProtocolStop(report, TabAlign::Right, 20, 0);
        // The leading comma lets the same text extend the select list, GROUP BY and ORDER BY. It
        // has to go into all three or none, since a selected column that is not summed must be
        // grouped.
        const QString posArt = layout == 3 ? QStringLiteral(", X.POSART") : QString();
        select = QStringLiteral("SELECT SUM(X.BETRAG) AS SUM_BETRAG, Z.KURZ, K.KURZ AS KIND_KURZ, "
                                "X.ZAHLER_ID, K.ID AS KIND_ID, X.DATUM") +
                 posArt + kFrom +
                 QStringLiteral(" GROUP BY Z.KURZ, K.KURZ, K.BVAKTENZ, X.DATUM, K.ID, X.ZAHLER_ID, "
                                "L.KITA_ID") +
                 posArt + QStringLiteral(" ORDER BY Z.KURZ, X.ZAHLER_ID, K.KURZ, K.ID, X.DATUM") +
                 posArt;
    }
    QuyExecSQL(dt, select, {{"ID", dtaId}});
    // Starts at a value no payer is expected to have, so that the first line prints its name.
    int zahler = -1;
    int kind = -1;
    for (; !dt.eof(); dt.next()) {
        RunProtocolPageTest(report);
        const int zahlerId = dt.fieldByName(QStringLiteral("ZAHLER_ID")).asInteger();
        // The ID decides, not the name, so two payers with the same short name both get theirs
        // printed.
        QString line = u'\t' + changed(report, dt.fieldByName(QStringLiteral("KURZ")).asString(),
                                       zahlerId != zahler, 0);
        if (layout > 0) {
            const int kindId = dt.fieldByName(QStringLiteral("KIND_ID")).asInteger();
            // A change of payer also prints the child again; a child with two payers is therefore
            // named under each of them.
            line += u'\t' + changed(report, dt.fieldByName(QStringLiteral("KIND_KURZ")).asString(),
                                    zahlerId != zahler || kindId != kind, 1);
            kind = kindId;
        }
        if (layout >= 2)
            line += u'\t' + QuyDateToStr(dt.fieldByName(QStringLiteral("DATUM")).asDateTime());
        if (layout == 3)
            line += u'\t' + dt.fieldByName(QStringLiteral("POSART")).asString();
        line += u'\t' + QuyFormatN(dt.fieldByName(QStringLiteral("SUM_BETRAG")).asCurrency());
        // Must stay behind the child's column, which still compares with the payer of the previous
        // line.
        zahler = zahlerId;
        RunProtocolLine(report, line);
    }
    dt.close();
}

void TdmVaxoCSVlauf::printAccounts(int dtaId, ReportCanvas* report)
{
    // Both settings serve only lines booked on the child's account; a payer with ART "Z" brings a
    // SACHKONTO of its own.
    const QString sachkontoB =
        dmPAR()->GetStr(QStringLiteral("VAXOCSV_PELVAR_NO_SACHKONTO_B"), QStringLiteral("8150000"));
    const QString sachkontoV =
        dmPAR()->GetStr(QStringLiteral("VAXOCSV_PELVAR_NO_SACHKONTO_V"), QStringLiteral("8701000"));
    report->clearTabs();
    for (const double width : {20.0, 20.0, 20.0})
        RunProtocolStop(report, TabAlign::Left, width, 0);
    // The 110 is the sum of the six fixed columns, 3 x 20 before and 20 + 10 + 20 after. The
    // child's name gets the rest and is stop 3, the index used in the loop.
    RunProtocolStop(report, TabAlign::Left, RunProtocolRest(report, 110), 0);
    RunProtocolStop(report, TabAlign::Center, 20, 0);
    RunProtocolStop(report, TabAlign::Center, 10, 0);
    RunProtocolStop(report, TabAlign::Right, 20, 0);
    QuyExecSQL(dt,
               QStringLiteral("SELECT K.ID AS KIND_ID, K.KURZ AS KIND_KURZ, "
                              "K.BVAKTENZ AS KIND_PERSONENKONTO, Z.ART, Z.SACHKONTO, "
                              "Z.BVAKTENZ AS ZAHLER_PERSONENKONTO, X.ZAHLER_ID, X.DATUM, "
                              "X.POSART, X.BETRAG, U.KURZ AS KITA_KOSTENSTELLE") +
                   kFrom + QStringLiteral(" ORDER BY K.BVAKTENZ, Z.BVAKTENZ, X.DATUM, X.POSART"),
               {{"ID", dtaId}});
    int kind = -1;
    for (; !dt.eof(); dt.next()) {
        RunProtocolPageTest(report);
        const QString art = dt.fieldByName(QStringLiteral("POSART")).asString().trimmed();
        const bool zahlerKonto = dt.fieldByName(QStringLiteral("ART")).asString().trimmed() == u"Z";
        // A search for an empty text succeeds in any string, so an empty kind must be ruled out or
        // it would count as one of V, G and H. With the default settings "g" leads to 8701000,
        // while "B" and an empty kind lead to 8150000.
        const bool verpflegung = QStringLiteral("VGH").contains(art.toUpper()) && !art.isEmpty();
        // ART "Z" switches both numbers together: the payer's person account with the payer's
        // SACHKONTO, otherwise the child's person account with one of the two settings.
        const QString konto =
            zahlerKonto ? dt.fieldByName(QStringLiteral("ZAHLER_PERSONENKONTO")).asString()
                        : dt.fieldByName(QStringLiteral("KIND_PERSONENKONTO")).asString();
        const QString sachkonto = zahlerKonto
                                      ? dt.fieldByName(QStringLiteral("SACHKONTO")).asString()
                                      : (verpflegung ? sachkontoV : sachkontoB);
        const int kindId = dt.fieldByName(QStringLiteral("KIND_ID")).asInteger();
        RunProtocolLine(report,
                        u'\t' + dt.fieldByName(QStringLiteral("KITA_KOSTENSTELLE")).asString() +
                            u'\t' + konto + u'\t' + sachkonto + u'\t' +
                            changed(report, dt.fieldByName(QStringLiteral("KIND_KURZ")).asString(),
                                    kindId != kind, 3) +
                            u'\t' +
                            QuyMonthYearText(dt.fieldByName(QStringLiteral("DATUM")).asDateTime()) +
                            u'\t' + art + u'\t' +
                            QuyFormatN(dt.fieldByName(QStringLiteral("BETRAG")).asCurrency()));
        kind = kindId;
    }
    dt.close();
}

void TdmVaxoCSVlauf::loadKitaV()
{
    // Filled again for each printout of layout 5, so changed variables show up without a new
    // module.
    mKitaV.clear();
    QuyExecSQL(
        qu, QStringLiteral("SELECT KITA_ID, ART_ID, BEZ FROM VQ_KITA_V ORDER BY KITA_ID, ART_ID"));
    for (; !qu.eof(); qu.next()) {
        const QString key = qu.field(0).asString() + u'/' + qu.field(1).asString();
        // With several rows for one institution and variable, the first one read stays.
        if (!mKitaV.contains(key))
            mKitaV.insert(key, qu.field(2).asString());
    }
    qu.close();
}

QString TdmVaxoCSVlauf::kitaV(int kitaId, int art) const
{
    // The key must be built as in loadKitaV, for example "12/17111". A variable the institution
    // does not have gives an empty text and so an empty field in the record.
    return mKitaV.value(QString::number(kitaId) + u'/' + QString::number(art));
}

void TdmVaxoCSVlauf::printBookings(const TDtaKopf& kopf, ReportCanvas* report)
{
    // The variables must be loaded before the loop, which looks up three of them per line. Each
    // line is built as a complete booking record and then read back, so the protocol shows text
    // and amount as they stand in the record.
    loadKitaV();
    report->clearTabs();
    RunProtocolStop(report, TabAlign::Left, RunProtocolRest(report, 20), 0);
    RunProtocolStop(report, TabAlign::Right, 20, 0);
    QuyExecSQL(dt,
               QStringLiteral("SELECT K.KURZ AS KIND_KURZ, Z.BVAKTENZ, L.KITA_ID, X.DATUM, "
                              "X.POSART, X.BETRAG") +
                   kFrom + QStringLiteral(" ORDER BY Z.BVAKTENZ, X.DATUM, X.POSART"),
               {{"ID", kopf.ID}});
    TQuyCSVHandler csv;
    // Delimiter and quote must be those of BookingRecord, not the two settings. The heading line
    // gives the names under which the loop fetches its values.
    csv.SetDelimiter(u',');
    csv.SetQuoteChar(u'"');
    csv.SetHeaderLine(BookingHeading());
    QStringList lines;
    for (; !dt.eof(); dt.next()) {
        const int kita = dt.fieldByName(QStringLiteral("KITA_ID")).asInteger();
        const QString art = dt.fieldByName(QStringLiteral("POSART")).asString();
        const KindVariables& v = kindVariables(art);
        // Institution 12, kind B, child "Muster" and voucher 77 give "12-", the month, then
        // "-B_Muster  Beleg 77".
        const QString text =
            QString::number(kita) + u'-' +
            QuyMMSlashYYOrEmpty(dt.fieldByName(QStringLiteral("DATUM")).asDateTime()) + u'-' + art +
            u'_' + dt.fieldByName(QStringLiteral("KIND_KURZ")).asString() +
            QStringLiteral("  Beleg ") + kopf.BELEGNUM;
        csv.SetDataLine(BookingRecord(
            {QuyDateTextOrEmpty(kopf.BELEGDAT), kopf.BELEGNUM, text,
             dt.fieldByName(QStringLiteral("BVAKTENZ")).asString(), kitaV(kita, v.konto),
             plainAmount(dt.fieldByName(QStringLiteral("BETRAG")).asCurrency()),
             kopf.SAGE_STEUERART, kopf.SAGE_STEUERCODE, kitaV(kita, v.kostenstelle),
             kitaV(kita, v.kostentraeger)}));
        // The record holds a decimal point, while the conversion is given a comma: "12.50" is
        // passed on as "12,50".
        const Currency umsatz =
            QuyStrToCurrChecked(csv.Value(QStringLiteral("Umsatz")).replace(u'.', u','));
        lines << u'\t' + csv.Value(QStringLiteral("Buchungstext")) + u'\t' + QuyFormatN(umsatz);
    }
    dt.close();
    // Replaces the order of the select by that of the booking text. The institution number at its
    // start is compared as text, so "10-" comes before "9-".
    std::sort(lines.begin(), lines.end(), [](const QString& a, const QString& b) {
        return a.compare(b, Qt::CaseInsensitive) < 0;
    });
    for (const QString& line : lines) {
        RunProtocolPageTest(report);
        RunProtocolLine(report, line);
    }
}

bool TdmVaxoCSVlauf::PrintRun(int dtaId, ReportCanvas* report)
{
    const TDtaKopf kopf = DtaRows(tr).read(dtaId);
    // ID 0 marks a run that was not found; nothing is printed then. An unknown layout also ends in
    // false, but only after the header has been printed.
    if (kopf.ID == 0)
        return false;
    // Keeps the caller's tab stops, since header and body clear them. The matching popTabs must be
    // reached on each path from here on.
    report->pushTabs();
    printHeader(kopf, report);
    const int layout = kopf.AUSGABEFORMAT;
    if (layout >= 0 && layout <= 3)
        printTotals(layout, dtaId, report);
    else if (layout == 4)
        printAccounts(dtaId, report);
    else if (layout == 5)
        printBookings(kopf, report);
    report->popTabs();
    return layout >= 0 && layout <= 5;
}

TdmVaxoCSVlauf* dmVaxoCSVlauf()
{
    // The application object owns the module; when it deletes the module, the QPointer becomes
    // null instead of dangling.
    static QPointer<TdmVaxoCSVlauf> instance;
    return QuyModuleInstance(instance,
                             [] { return new TdmVaxoCSVlauf(QCoreApplication::instance()); });
}
