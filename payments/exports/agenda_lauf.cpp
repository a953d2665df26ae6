/*
 * Prints the positions of one Agenda run as a protocol and collects the same positions as CSV
 * lines. PrintRun reads the run's header, then the institution's variables, then the positions,
 * all through the one query, so each result is copied out before the next statement runs. Each
 * position becomes a line in BookingLine, which is parsed back against HeadingLine, and the
 * printed columns are picked from the parsed fields by name. The paper therefore shows what the
 * line holds, cuts and formatting included. sl_CSVLine keeps the lines after the call.
 */
#include "payments/exports/agenda_lauf.h"

#include "base/dates/date_text.h"
#include "base/db/db_exec.h"
#include "base/db/db_record_columns.h"
#include "base/db/db_transactions.h"
#include "base/instances.h"
#include "base/text/csv.h"
#include "base/text/number_format.h"
#include "base/text/string_tokens.h"
#include "database/datenbank.h"
#include "framework/report/report_canvas.h"
#include "payments/exports/run_protocol.h"
#include "services/resolvers/variables.h"

#include <QCoreApplication>
#include <QPointer>

namespace {

// The order has to match the values joined in BookingLine: PrintRun pairs names and values by
// position, so a swap on one side only would print a value under another column's name.
const char* const kFelder[] = {"Umsatz in Euro", "Gegenkonto", "Datum",        "Konto",
                               "Kost1",          "Kost2",      "Buchungstext", "Fremdbelegnr"};

// The printed columns of the parsed line, in print order.
const char* const kDruckFelder[] = {"Umsatz in Euro", "Gegenkonto",   "Datum",
                                    "Konto",          "Buchungstext", "Fremdbelegnr"};

struct AgendaKopf
{
    int ID = 0;
    int EINREICHER_ID = 0;
    TDateTime BIS;
    TDateTime DATUM;
    Currency SUMME;
};

constexpr RecordColumn<AgendaKopf> kAgendaKopf[] = {
    {"ID", &AgendaKopf::ID},       {"EINREICHER_ID", &AgendaKopf::EINREICHER_ID},
    {"BIS", &AgendaKopf::BIS},     {"DATUM", &AgendaKopf::DATUM},
    {"SUMME", &AgendaKopf::SUMME},
};

// KURZ is selected by PrintRun as well but has no entry here, as the statement needs it only for
// sorting.
constexpr RecordColumn<TAgendaPosition> kAgendaPosition[] = {
    {"BVAKTENZ", &TAgendaPosition::BVAKTENZ},
    {"BETRAG", &TAgendaPosition::BETRAG},
    {"POSART", &TAgendaPosition::POSART},
    {"DATUM", &TAgendaPosition::DATUM},
    {"BEZ", &TAgendaPosition::BEZ},
    {"DTA_ID", &TAgendaPosition::DTA_ID},
    {"EINREICHER_ID", &TAgendaPosition::EINREICHER_ID},
    {"DTA_DATUM", &TAgendaPosition::DTA_DATUM},
};

// 0 counts as "not set", so an institution cannot book on cost number 0: 0 gives 6000, 4100 stays
// 4100.
int kostOrDefault(int value)
{
    return value == 0 ? 6000 : value;
}

// The folder part of a stored path.
QString folderOf(const QString& path)
{
    // The later of the two separators counts, so paths of either style work, mixed ones too. It
    // stays on the result: "out/agenda/a.csv" gives "out/agenda/", a bare file name gives an empty
    // folder.
    const qsizetype slash = std::max(path.lastIndexOf(u'/'), path.lastIndexOf(u'\\'));
    return slash < 0 ? QString() : path.left(slash + 1);
}

} // namespace

TdmAgendaLauf::TdmAgendaLauf(QObject* owner) : QObject(owner), qu(&tr)
{
    QuySetDatabaseAndTransaction(this, &tr, &Datenbank()->dbMandant, -1);
}

TdmAgendaLauf::~TdmAgendaLauf() = default;

QString TdmAgendaLauf::HeadingLine()
{
    QString line;
    for (const char* feld : kFelder)
        line += QuySemicolonItem(QString::fromUtf8(feld));
    return line;
}

QString TdmAgendaLauf::BookingLine(const TAgendaRecord& r, const TAgendaPosition& p)
{
    // The amount goes into the line without dots: a formatted 1.234,56 becomes 1234,56.
    const QString umsatz = QuyFormatN(p.BETRAG).remove(u'.');
    // Kind B has an account of its own; the other kinds PrintRun selects, V and G, share the
    // second one.
    const int gegenkonto = p.POSART == u"B" ? r.GegenkontoB : r.GegenkontoSonst;
    // The limit of 30 includes the kind and the blank, so a one-letter kind leaves 28 characters
    // for BEZ.
    const QString text = (p.POSART + u' ' + p.BEZ).left(30);
    // Date, submitter and run id share 20 characters. With an eight-character date and the two
    // blanks, 10 digits remain for both ids; anything beyond is cut from the right, the run id
    // first.
    const QString fremdbeleg = (QuyDDMMYYDots(p.DTA_DATUM) + u' ' +
                                QString::number(p.EINREICHER_ID) + u' ' + QString::number(p.DTA_ID))
                                   .left(20);
    return QuyCsvJoin({umsatz, QString::number(gegenkonto), QuyDDMMYYDots(p.DATUM), p.BVAKTENZ,
                       QString::number(r.Kost1), QString::number(r.Kost2), text, fremdbeleg},
                      u';', u'"');
}

bool TdmAgendaLauf::PrintRun(int dtaId, ReportCanvas* report)
{
    AgendaKopf kopf;
    QuyExecSQL(qu,
               QStringLiteral("SELECT ID, EINREICHER_ID, BIS, DATUM, SUMME FROM VQ_DTA "
                              "WHERE ID = :ID"),
               {{"ID", dtaId}});
    // Remembered before the close, because the query must be free again for the variables read
    // below.
    const bool found = !qu.eof();
    if (found)
        loadRecord(qu, kAgendaKopf, kopf);
    qu.close();
    if (!found)
        return false;

    // Delimiter and quote character must be the ones BookingLine joins with, otherwise the line
    // would not split back into its eight fields.
    TQuyCSVHandler csv;
    csv.SetDelimiter(u';');
    csv.SetQuoteChar(u'"');
    TAgendaRecord r;
    r.DtaId = dtaId;
    r.EinrichtungId = kopf.EINREICHER_ID;
    r.Bis = kopf.BIS;
    r.Datum = kopf.DATUM;
    QString pfad;
    GetKitaV(qu, r.EinrichtungId, pfad, 15001);
    r.Dir = folderOf(pfad);
    r.GegenkontoB = GetKitaVInt(qu, r.EinrichtungId, 0, 15002);
    r.GegenkontoSonst = GetKitaVInt(qu, r.EinrichtungId, 0, 15003);
    r.Kost1 = kostOrDefault(GetKitaVInt(qu, r.EinrichtungId, 0, 15004));
    r.Kost2 = kostOrDefault(GetKitaVInt(qu, r.EinrichtungId, 0, 15005));

    // Positions with a null or zero amount are left out here, so they appear neither on paper nor
    // in sl_CSVLine. The left joins keep a position whose payer has no address row.
    QuyExecSQL(qu,
               QStringLiteral("SELECT A.KURZ, A.BVAKTENZ, X.BETRAG, X.POSART, X.DATUM, X.BEZ, "
                              "X.DTA_ID, D.EINREICHER_ID, D.DATUM AS DTA_DATUM "
                              "FROM VQ_DTAX X "
                              "LEFT JOIN VQ_ADR A ON A.ID = X.ZAHLER_ID "
                              "LEFT JOIN VQ_DTA D ON D.ID = X.DTA_ID "
                              "WHERE X.DTA_ID = :DTA_ID AND X.POSART IN ('B', 'V', 'G') "
                              "AND X.BETRAG IS NOT NULL AND X.BETRAG <> 0 "
                              "ORDER BY X.POSART, A.KURZ, X.BEZ"),
               {{"DTA_ID", dtaId}});
    report->clearTabs();
    // 80 is the sum of the two fixed stops, 50 and 30, set last; the four columns before them
    // share the remaining width equally. Changing a fixed stop means changing this number too.
    const double viertel = RunProtocolRest(report, 80) / 4;
    RunProtocolStop(report, TabAlign::Right, viertel);
    for (int i = 0; i < 3; ++i)
        RunProtocolStop(report, TabAlign::Center, viertel);
    RunProtocolStop(report, TabAlign::Left, 50);
    RunProtocolStop(report, TabAlign::Left, 30);
    const QString heading = HeadingLine();
    // Emptied only once the header was found: a call with an unknown run id returns earlier and
    // leaves the lines of the previous run in place.
    sl_CSVLine.clear();
    int printed = 0;
    for (; !qu.eof(); qu.next()) {
        RunProtocolPageTest(report);
        TAgendaPosition p;
        loadRecord(qu, kAgendaPosition, p);
        const QString line = BookingLine(r, p);
        sl_CSVLine << line;
        csv.ParseHeaderAndLine(heading, line);
        // The title waits for the first position, so a run without any prints no heading and the
        // method returns false.
        if (printed == 0) {
            RunProtocolTitle(report, QStringLiteral("Agenda für ") + QuyMonthYearText(r.Bis),
                             QString(), kopf.SUMME);
            RunProtocolLine(report, QStringLiteral("\tUmsatz in Euro\tGegenkonto\tDatum\tKonto"
                                                   "\tBuchungstext\tFremdbelegnr"));
            report->newLine();
        }
        // Every field gets a tab in front, the first one too, since the first column is itself a
        // tab stop: six fields for six stops.
        QString row;
        for (const char* feld : kDruckFelder)
            row += u'\t' + csv.Value(QString::fromUtf8(feld));
        RunProtocolLine(report, row);
        ++printed;
    }
    qu.close();
    return printed > 0;
}

TdmAgendaLauf* dmAgendaLauf()
{
    // The application object owns the module; the QPointer turns null when the module is
    // destroyed, so no dangling pointer stays behind.
    static QPointer<TdmAgendaLauf> instance;
    return QuyModuleInstance(instance,
                             [] { return new TdmAgendaLauf(QCoreApplication::instance()); });
}
