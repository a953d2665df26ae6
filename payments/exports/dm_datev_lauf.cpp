/*
 * Turns the lines of a stored run into Datev text lines and prints them as a protocol.
 * ReadParameters has to come first: it loads the separators into the module, where add and amount
 * use them, and the variant into the record, which selects one of four layouts. BuildLine makes a
 * line of names or a line of values from the same sequence of add calls, so the two match column
 * by column. PrintRun builds the heading line once, pairs it with each value line and picks the
 * printed columns by name or by position.
 */
#include "payments/exports/dm_datev_lauf.h"

#include "base/convert_error.h"
#include "base/dates/date_text.h"
#include "base/dates/periods.h"
#include "base/db/db_exec.h"
#include "base/db/db_record_columns.h"
#include "base/db/db_transactions.h"
#include "base/instances.h"
#include "base/text/csv.h"
#include "base/text/number_format.h"
#include "base/text/string_numbers.h"
#include "database/datenbank.h"
#include "framework/report/report_canvas.h"
#include "payments/exports/run_protocol.h"
#include "services/cache/dm_fast.h"
#include "services/dm_par.h"
#include "services/resolvers/dm_get_kita.h"
#include "services/tables/dta_rows.h"

#include <QCoreApplication>
#include <QPointer>
#include <vector>

namespace {

// Pairs column names with members. The names are those of the SELECT in PrintRun, aliases
// included, so both have to change together.
constexpr RecordColumn<TDatevPosition> kPosition[] = {
    {"ID", &TDatevPosition::ID},
    {"KURZ", &TDatevPosition::KURZ},
    {"BVAKTENZ", &TDatevPosition::BVAKTENZ},
    {"BETRAG", &TDatevPosition::BETRAG},
    {"POSART", &TDatevPosition::POSART},
    {"DATUM", &TDatevPosition::DATUM},
    {"KIND_KURZ", &TDatevPosition::KIND_KURZ},
    {"KIND_BVAKTENZ", &TDatevPosition::KIND_BVAKTENZ},
    {"KITA_ID", &TDatevPosition::KITA_ID},
    {"KITA_KOSTENSTELLE", &TDatevPosition::KITA_KOSTENSTELLE},
};

const QString kKonto = QStringLiteral("Konto");
const QString kDatum = QStringLiteral("Datum");
const QString kKennzeichen = QStringLiteral("Soll/Haben-Kennzeichen");
const QString kUmsatz = QStringLiteral("Umsatz (ohne Soll/Haben-Kz)");
const QString kGegenkonto = QStringLiteral("Gegenkonto (ohne BU-Schlüssel)");
const QString kBuchungstext = QStringLiteral("Buchungstext");
const QString kBelegfeld = QStringLiteral("Belegfeld 1");
// This name and the next one occur three times in a line that carries the additional information,
// so a lookup by name cannot tell the three pairs apart; columns() addresses them by number.
const QString kArt = QStringLiteral("Zusatzinformation - Art");
const QString kInhalt = QStringLiteral("Zusatzinformation - Inhalt");

// Variants 1 to 3 have a layout of their own; any other value, such as 0 or 7, takes the general
// layout 0.
int layoutOf(int variante)
{
    return variante >= 1 && variante <= 3 ? variante : 0;
}

// The runtime's integer conversion: an empty or other text is an error.
int strictInt(const QString& text)
{
    // Blanks around the number are accepted, so " 4400 " gives 4400. The message quotes the text
    // as it came in.
    const std::optional<int> value = QuyTryStrToInt(text.trimmed());
    if (!value)
        throw QuyConvertError(QStringLiteral("'%1' ist kein gültiger Integerwert").arg(text));
    return *value;
}

// One printed column: where it stands, its heading and where its value is found in the line.
struct Column
{
    // For example, -155 with divisor 2 gives the column half of the width that 155 leaves over.
    double width; // negative: W less this, divided by the divisor
    int divisor;
    TabAlign align;
    const char* heading;
    const char* field; // the field by name, or "#n" the n-th field of the line
};

// The columns in printed order, which differs from the order of the fields in the line. Each name
// must match one that BuildLine passes to add, and each "#n" counts the add calls of its layout
// from 0, so a field inserted there shifts the numbers here.
QList<Column> columns(int layout)
{
    using A = TabAlign;
    switch (layout) {
    case 1:
        // The first column has no field because the protocol fills in the running number itself.
        // The fixed widths of this layout add up to 180, and the booking text gets the rest.
        return {{10, 1, A::Center, "Nr.", nullptr},
                {20, 1, A::Right, "Umsatz", "Umsatz (ohne Soll/Haben-Kz)"},
                {10, 1, A::Center, "S/H", "Soll/Haben-Kennzeichen"},
                {30, 1, A::Left, "Konto", "Konto"},
                {30, 1, A::Left, "Gegenkonto", "Gegenkonto (ohne BU-Schlüssel)"},
                {25, 1, A::Left, "Belegdatum", "Belegdatum"},
                {25, 1, A::Left, "Belegfeld 1", "Belegfeld 1"},
                {-180, 1, A::Left, "Buchungstext", "Buchungstext"},
                {30, 1, A::Left, "Kostenstelle", "KOST1 - Kostenstelle"}};
    case 2:
        return {
            {10, 1, A::Center, "Nr.", nullptr},
            {20, 1, A::Right, "Umsatz (ohne Soll/Haben-Kz)", "Umsatz (ohne Soll/Haben-Kz)"},
            {10, 1, A::Center, "Soll/Haben-Kennzeichen", "Soll/Haben-Kennzeichen"},
            {30, 1, A::Left, "Konto", "Konto"},
            {30, 1, A::Left, "Gegenkonto (ohne BU-Schlüssel)", "Gegenkonto (ohne BU-Schlüssel)"},
            {30, 1, A::Left, "Datum", "Datum"},
            {25, 1, A::Left, "Kostfeld1", "Kostfeld1"},
            {25, 1, A::Left, "Wofür", "#10"},
            {-210, 2, A::Left, "Kind", "#12"},
            {-210, 2, A::Left, "Zahler", "#14"}};
    case 3:
        return {{10, 1, A::Center, "Nr.", nullptr},
                {20, 1, A::Right, "Umsatz", "Umsatz (ohne Soll/Haben-Kz)"},
                {10, 1, A::Center, "S/H", "Soll/Haben-Kennzeichen"},
                {30, 1, A::Left, "Gegenkonto", "Gegenkonto (ohne BU-Schlüssel)"},
                {25, 1, A::Left, "Belegfeld 1", "Belegfeld 1"},
                {25, 1, A::Left, "Buchungsdatum", "Buchungsdatum"},
                {30, 1, A::Left, "Konto", "Konto"},
                {30, 1, A::Left, "Kost1", "Kost1"},
                {-180, 1, A::Left, "Buchungstext", "Buchungstext"}};
    default:
        // The numbers follow the default branch of BuildLine: 0 to 5 are account, date, mark,
        // amount, contra account and text. Then come three pairs of label and content, with the
        // contents at 7, 9 and 11.
        return {{10, 1, A::Center, "Nr.", nullptr},   {30, 1, A::Left, "Konto", "#0"},
                {10, 1, A::Center, "S/H", "#2"},      {20, 1, A::Right, "Umsatz", "#3"},
                {30, 1, A::Left, "Gegenkonto", "#4"}, {25, 1, A::Left, "Datum", "#1"},
                {30, 1, A::Left, "Wofür", "#7"},      {-155, 2, A::Left, "Kind", "#9"},
                {-155, 2, A::Left, "Zahler", "#11"}};
    }
}

} // namespace

TdmDatevLauf::TdmDatevLauf(QObject* owner) : QObject(owner), qu(&tr), dt(&tr)
{
    QuySetDatabaseAndTransaction(this, &tr, &Datenbank()->dbMandant, -1);
}

TdmDatevLauf::~TdmDatevLauf() = default;

// Resets the whole record, so nothing a caller put in beforehand survives. The separators are kept
// in the module and stay in force until the next call.
void TdmDatevLauf::ReadParameters(int dtaId, TDatevRecord& r)
{
    TdmPAR* par = dmPAR();
    Spaltentrenner = par->GetStr(QStringLiteral("DATEV_SPALTENTRENNER"), QStringLiteral(";"));
    Spaltenbegrenzer = par->GetStr(QStringLiteral("DATEV_SPALTENBEGRENZER"), QString());
    Dezimaltrenner = par->GetInt(QStringLiteral("DATEV_DEZIMALTRENNER"), 0);
    r = TDatevRecord();
    r.Dir =
        par->GetStr(QStringLiteral("DATEV_DIR"), Datenbank()->DatenPfad + QStringLiteral("Datev/"));
    r.SollKennzeichen = par->GetStr(QStringLiteral("DATEV_SOLLKENNZEICHEN"), QStringLiteral("S"));
    r.HabenKennzeichen = par->GetStr(QStringLiteral("DATEV_HABENKENNZEICHEN"), QStringLiteral("H"));
    const TDtaKopf kopf = DtaRows(tr).read(dtaId);
    r.DtaId = kopf.ID;
    r.ErstelltAm = kopf.ERSTELLTAM;
    r.ErstelltVon = kopf.ERSTELLTVON;
    r.Von = kopf.VON;
    r.Bis = kopf.BIS;
    r.Datum = kopf.DATUM;
    r.EinrichtungId = kopf.EINREICHER_ID;
    r.Bez = kopf.BEZ;
    r.NurFuerKita = kopf.NURFUERKITA;
    r.Variante = kopf.DATEV_FUERKUNDE;
    // The counter of layout 2 starts again for each run.
    r.Zaehler = 0;
}

// Appends one field, either its name or its value depending on heading_. A delimiter inside the
// text is replaced by a blank, because it would end the field early: with * as delimiter, a*b
// becomes *a b*.
void TdmDatevLauf::add(const QString& name, const QString& value)
{
    // An empty line means that no field has been added yet. This holds because each layout begins
    // with a number or a name, never with an empty text.
    if (!line_.isEmpty())
        line_ += Spaltentrenner;
    QString text = heading_ ? name : value.trimmed();
    // An empty delimiter has nothing to replace.
    if (!Spaltenbegrenzer.isEmpty())
        text.replace(Spaltenbegrenzer, QStringLiteral(" "));
    line_ += Spaltenbegrenzer + text + Spaltenbegrenzer;
}

QString TdmDatevLauf::amount(Currency betrag) const
{
    const QString text = QString::number(qAbs(betrag.rounded(2).toDouble()), 'f', 2).trimmed();
    return Dezimaltrenner == 1 ? QString(text).replace(u'.', u',') : text;
}

// Returns one line in the layout of the run's variant, or an empty text for a position that cannot
// be booked. The line is built up in line_, so a call discards the line of the one before. The
// record is not const because layout 2 counts its lines in Zaehler.
QString TdmDatevLauf::BuildLine(TDatevRecord& r, const TDatevPosition& p, bool heading)
{
    const int layout = layoutOf(r.Variante);
    // Layout 1 takes the part between the first and second dash of the payer's number, so
    // "10-70012-1" gives 70012 and a number without a dash gives nothing. Layout 0 takes the
    // payer's whole number, layouts 2 and 3 the child's.
    const QString kontoText = layout == 1 ? p.BVAKTENZ.section(u'-', 1, 1).trimmed()
                                          : (layout == 0 ? p.BVAKTENZ : p.KIND_BVAKTENZ);
    // A text that is no number becomes 0, which the check below treats as no account.
    const int konto = QuyStrToIntDef(kontoText, 0);
    line_.clear();
    heading_ = heading;
    // The heading passes this check, since it needs only the names and must come out even when the
    // first position has no account.
    if (!heading && (konto == 0 || p.BETRAG.isZero()))
        return line_;
    const bool negativ = p.BETRAG < Currency();
    // A negative amount takes the credit mark, zero and above the debit mark; only the first
    // character of the setting is used.
    const QString mark = (negativ ? r.HabenKennzeichen : r.SollKennzeichen).left(1);
    const QString art = p.POSART.trimmed();
    // Adds three pairs of label and content: the kind of position, the child and the payer.
    // Layouts 0 and 2 end with them.
    const auto zusatz = [&] {
        add(kArt, QStringLiteral("Wofür"));
        add(kInhalt, dmFast()->GetPosArtBez(art).left(210));
        add(kArt, QStringLiteral("Kind"));
        add(kInhalt, p.KIND_KURZ.left(210));
        add(kArt, QStringLiteral("Zahler"));
        add(kInhalt, p.KURZ.left(210));
    };
    switch (layout) {
    case 1:
        // This layout formats with QuyFormatN and not with amount, so the decimal setting has no
        // effect here.
        add(kUmsatz, QuyFormatN(negativ ? -p.BETRAG : p.BETRAG));
        add(kKennzeichen, mark);
        add(kKonto, QString::number(konto));
        // A cost centre that is no number becomes 0 here, while the other three layouts throw a
        // conversion error.
        add(kGegenkonto, QString::number(QuyStrToIntDef(p.KITA_KOSTENSTELLE, 0)));
        add(QStringLiteral("Belegdatum"), QuyDDMMYYYY(r.Datum));
        add(kBelegfeld, QString::number(p.ID));
        add(kBuchungstext, (art + u' ' + QuyMMSlashYY(p.DATUM) + u' ' + p.KIND_KURZ).left(60));
        add(QStringLiteral("KOST1 - Kostenstelle"), QString::number(p.KITA_ID));
        add(QStringLiteral("Festschreibung"), QStringLiteral("0"));
        add(QStringLiteral("Leistungsdatum"), QuyDDMMYYYY(p.DATUM));
        add(QStringLiteral("Datum Zuord. Steuerperiode"), QuyDDMMYYYY(p.DATUM));
        break;
    case 2: {
        // Read before the heading is told apart from a value line, so a first position without a
        // numeric cost centre already throws while the heading is built.
        const int gegenkonto = strictInt(p.KITA_KOSTENSTELLE);
        // The heading must not count, so the first booked line gets 1. Positions left out above do
        // not count either, which keeps the numbers without gaps.
        if (!heading)
            ++r.Zaehler;
        add(kKonto, QString::number(konto));
        add(kDatum, QuyDateTextOrEmpty(p.DATUM));
        add(kKennzeichen, mark);
        add(kUmsatz, amount(p.BETRAG));
        add(kGegenkonto, QString::number(gegenkonto));
        add(QStringLiteral("Kostfeld1"), QString::number(p.KITA_ID).left(8));
        // Made of the run's month, the kind of position, KITA_ID and the counter padded to four
        // digits: the seventh line ends in 0007. From 10000 on the number simply grows longer.
        add(QStringLiteral("Belegnummer_Korrin"),
            QuyMMYYOrEmpty(r.Datum) + art + QString::number(p.KITA_ID) +
                QString::number(r.Zaehler).rightJustified(4, u'0'));
        add(QStringLiteral("Buchungstext_Korrin"),
            QStringLiteral("RG:") + QuyMMYYOrEmpty(p.DATUM) + u' ' + art + u' ' + p.KIND_KURZ);
        add(kBuchungstext, r.Bez);
        zusatz();
        break;
    }
    case 3: {
        const int gegenkonto = strictInt(p.KITA_KOSTENSTELLE);
        // Looked up by institution for each line, apart from the contra account, which comes with
        // the position.
        QString kost1;
        dmGetKita()->GetVariable(p.KITA_ID, QStringLiteral("KOSTENSTELLE"), kost1, QString(),
                                 false);
        add(kUmsatz, amount(p.BETRAG));
        add(kKennzeichen, mark);
        add(kGegenkonto, QString::number(gegenkonto));
        add(kBelegfeld, QuyMonthYearText(p.DATUM));
        // Moved to the first of the month, so a position of 17 March is booked on 1 March.
        add(QStringLiteral("Buchungsdatum"), QuyDateTextOrEmpty(QuyStartOfMonth(p.DATUM)));
        add(kKonto, QString::number(konto));
        add(QStringLiteral("Kost1"), kost1);
        add(kBuchungstext, p.KIND_KURZ.left(210));
        break;
    }
    default: {
        const int gegenkonto = strictInt(p.KITA_KOSTENSTELLE);
        add(kKonto, QString::number(konto));
        add(kDatum, QuyDateTextOrEmpty(p.DATUM));
        add(kKennzeichen, mark);
        add(kUmsatz, amount(p.BETRAG));
        add(kGegenkonto, QString::number(gegenkonto));
        add(kBuchungstext, r.Bez);
        zusatz();
        break;
    }
    }
    return line_;
}

// Prints the stored lines of a run in the columns of its layout. The result is false when the run
// has no line with an amount; the report has not been touched then.
bool TdmDatevLauf::PrintRun(int dtaId, ReportCanvas* report)
{
    TDatevRecord r;
    ReadParameters(dtaId, r);
    // Read separately because the record filled by ReadParameters carries no total.
    const Currency summe = DtaRows(tr).read(dtaId).SUMME;
    // The contra account is looked up by institution and kind of position. Where several entries
    // match, the one with the lowest ID wins, so the result does not change from one print to the
    // next.
    QuyExecSQL(dt,
               QStringLiteral("SELECT X.ID, Z.KURZ, Z.BVAKTENZ, Z.ZAHLART, X.BETRAG, X.POSART, "
                              "X.DATUM, X.BEZ, X.DTA_ID, B.ART AS BEITRAG_ART, "
                              "B.BEZ AS BEITRAG_BEZ, H.EINREICHER_ID, H.DATUM AS DATEV_DATUM, "
                              "H.BIS, K.KURZ AS KIND_KURZ, K.BVAKTENZ AS KIND_BVAKTENZ, L.KITA_ID, "
                              "(SELECT FIRST 1 C.KOSTENSTELLE FROM VQ_KITA_PK C "
                              "WHERE C.KITA_ID = L.KITA_ID AND C.POSART = X.POSART "
                              "ORDER BY C.ID) AS KITA_KOSTENSTELLE "
                              "FROM VQ_DTAX X JOIN VQ_DTA H ON H.ID = X.DTA_ID "
                              "LEFT JOIN VQ_ADR Z ON Z.ID = X.ZAHLER_ID "
                              "LEFT JOIN VQ_BEILISX P ON P.ID = X.BEILISX_ID "
                              "LEFT JOIN VQ_BEILIS L ON L.ID = P.BEILIS_ID "
                              "LEFT JOIN VQ_BEITRAG B ON B.ID = L.BEITRAG_ID "
                              "LEFT JOIN VQ_KIND K ON K.ID = P.KIND_ID "
                              "WHERE X.DTA_ID = :ID AND X.BETRAG IS NOT NULL AND X.BETRAG <> 0 "
                              "ORDER BY X.POSART, Z.KURZ, K.KURZ, X.BEZ"),
               {{"ID", dtaId}});
    std::vector<TDatevPosition> positionen;
    for (; !dt.eof(); dt.next())
        loadRecord(dt, kPosition, positionen.emplace_back());
    dt.close();
    // Also protects the call of front() below, which needs at least one position.
    if (positionen.empty())
        return false;

    TQuyCSVHandler csv;
    csv.SetDelimiter(u';');
    csv.SetQuoteChar(u' ');
    const QList<Column> spalten = columns(layoutOf(r.Variante));
    report->pushTabs();
    report->clearTabs();
    // The stops are set in the order of the columns, because each tab in a printed line moves on
    // to the next stop.
    for (const Column& c : spalten)
        RunProtocolStop(report, c.align,
                        c.width < 0 ? RunProtocolRest(report, -c.width) / c.divisor : c.width);
    QString headings;
    for (const Column& c : spalten)
        headings += u'\t' + QString::fromUtf8(c.heading);
    // One heading line serves all value lines, as the names depend only on the layout and not on
    // the position.
    const QString heading = BuildLine(r, positionen.front(), true);
    int nummer = 0;
    for (const TDatevPosition& p : positionen) {
        if (RunProtocolPageTest(report))
            RunProtocolLine(report, headings);
        // Comes after the page test, so the title stands on the page where the first line is
        // printed. It uses its own tab level to leave the column stops untouched.
        if (nummer == 0) {
            report->pushTabs();
            report->clearTabs();
            RunProtocolTitle(report,
                             QStringLiteral("Datev für ") + dmFast()->GetKitaBez(r.NurFuerKita) +
                                 u' ' + QuyMonthYearText(r.Bis),
                             QString(), summe);
            report->popTabs();
            RunProtocolLine(report, headings);
        }
        ++nummer;
        const QString values = BuildLine(r, p, false);
        // Pairs the names of the heading line with the values of this line, so that Value finds a
        // field wherever the layout puts it.
        csv.ParseHeaderAndLine(heading, values);
        // The same line cut by position for the "#n" columns. An index past the end, as with an
        // empty line, gives an empty text.
        const QStringList fields = values.split(u';');
        QString line = u'\t' + QString::number(nummer);
        for (const Column& c : spalten) {
            // Skips the number column, whose value already stands at the start of the line.
            if (!c.field)
                continue;
            const QString field = QString::fromUtf8(c.field);
            line += u'\t' + (field.startsWith(u'#') ? fields.value(field.mid(1).toInt())
                                                    : csv.Value(field));
        }
        RunProtocolLine(report, line);
    }
    report->popTabs();
    return true;
}

TdmDatevLauf* dmDatevLauf()
{
    // The pointer clears itself when the application object deletes the module, so it is never
    // left dangling.
    static QPointer<TdmDatevLauf> instance;
    return QuyModuleInstance(instance,
                             [] { return new TdmDatevLauf(QCoreApplication::instance()); });
}
