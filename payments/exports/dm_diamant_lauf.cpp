/*
 * Turns one payment run into two semicolon-separated files, one of payers and one of bookings, and
 * prints the bookings as a protocol. WriteFiles and PrintRun both start with ReadRun, load the
 * rows into memory and build lines from them. A builder clears slAusgabeZeile, places values by
 * column number through set and setText, and joins them with line. That list keeps the columns of
 * the line built last, and PrintRun reads it right after calling BookingLine.
 */
#include "payments/exports/dm_diamant_lauf.h"

#include "base/dates/date_text.h"
#include "base/db/db_exec.h"
#include "base/db/db_record_columns.h"
#include "base/errors.h"
#include "base/instances.h"
#include "base/message_boxes.h"
#include "base/shown_errors.h"
#include "base/text/codec_1252.h"
#include "database/datenbank.h"
#include "framework/report/report_canvas.h"
#include "payments/exports/run_protocol.h"
#include "payments/run_output_file.h"
#include "services/cache/dm_fast.h"
#include "services/resolvers/dm_get_kita.h"
#include "services/tables/dta_rows.h"

#include <QCoreApplication>
#include <QDir>
#include <QPointer>

namespace {

// Pairs column names with the members that loadRecord fills. The names have to match the columns
// that PositionsSQL delivers.
constexpr RecordColumn<TDiamantPosition> kPosition[] = {
    {"KURZ", &TDiamantPosition::KURZ},       {"BVAKTENZ", &TDiamantPosition::BVAKTENZ},
    {"BETRAG", &TDiamantPosition::BETRAG},   {"POSART", &TDiamantPosition::POSART},
    {"DATUM", &TDiamantPosition::DATUM},     {"KIND_KURZ", &TDiamantPosition::KIND_KURZ},
    {"KITA_ID", &TDiamantPosition::KITA_ID}, {"KITA_PK", &TDiamantPosition::KITA_PK},
};

constexpr RecordColumn<TDiamantZahler> kZahler[] = {
    {"BVAKTENZ", &TDiamantZahler::BVAKTENZ}, {"KURZ", &TDiamantZahler::KURZ},
    {"ZAHLART", &TDiamantZahler::ZAHLART},   {"VOR", &TDiamantZahler::VOR},
    {"NAM", &TDiamantZahler::NAM},           {"STR", &TDiamantZahler::STR},
    {"PLZ", &TDiamantZahler::PLZ},           {"ORT", &TDiamantZahler::ORT},
    {"BIC", &TDiamantZahler::BIC},           {"IBAN", &TDiamantZahler::IBAN},
};

// Amount with two decimals and a decimal point.
QString amount(Currency betrag)
{
    // Currency does the rounding before the change to double. QString::number ignores the system
    // locale, which keeps the point: 1234.5 gives 1234.50.
    return QString::number(betrag.rounded(2).toDouble(), 'f', 2);
}

} // namespace

TdmDiamantLauf::TdmDiamantLauf(QObject* owner) : TdmFinanzLauf(owner) {}

TdmDiamantLauf::~TdmDiamantLauf() = default;

QString TdmDiamantLauf::SystemName() const
{
    return QStringLiteral("Diamant");
}

// Columns count from 1, the list from 0. Skipped columns are filled with empty ones: a call for
// column 6 after column 3 leaves 4 and 5 empty.
void TdmDiamantLauf::set(int column, const QString& value)
{
    while (slAusgabeZeile.size() < column)
        slAusgabeZeile << QString();
    // A semicolon inside a value would start a new column and shift the rest, so it becomes a
    // space.
    slAusgabeZeile[column - 1] =
        Ueberschrift ? QString::number(column) : QString(value).replace(u';', u' ');
}

// Text is wrapped in apostrophes, so one inside the value is turned into a double quote. The limit
// counts the text without its wrapping: a maxLength of 30 can give 32 characters.
void TdmDiamantLauf::setText(int column, const QString& value, int maxLength)
{
    set(column, u'\'' + QString(value).replace(u'\'', u'"').left(maxLength) + u'\'');
}

QString TdmDiamantLauf::line() const
{
    // Columns after the last one set are not written, so a booking line ends after column 19 and a
    // cost line after column 11.
    QString out;
    for (const QString& column : slAusgabeZeile)
        out += column + u';';
    return out;
}

QString TdmDiamantLauf::BookingLine(const TFinanzLaufRecord& r, const TDiamantPosition& p)
{
    // Cleared before the amount is tested, so a zero amount leaves no columns of the previous
    // position behind.
    slAusgabeZeile.clear();
    if (p.BETRAG.isZero())
        return {};
    set(1, QStringLiteral("F"));
    set(2, QStringLiteral("0"));
    set(3, QString::number(dmGetKita()->GetDiamantKennungF(p.KITA_ID)));
    set(6, QStringLiteral("DA"));
    set(7, r.Datum.value() <= 0 ? QString() : QuyDDMMYYYY(r.Datum));
    set(9, QString());
    set(11, p.BVAKTENZ);
    set(12, p.KITA_PK);
    set(15, amount(p.BETRAG));
    setText(16, p.KIND_KURZ, 30);
    set(19, QStringLiteral("EUR"));
    return line();
}

// Counterpart of BookingLine for the same position: the amount stands in column 9 instead of 15,
// KITA_PK in 11 instead of 12. The zero test is the same, so both lines are filled or neither is.
QString TdmDiamantLauf::CostLine(const TDiamantPosition& p)
{
    slAusgabeZeile.clear();
    if (p.BETRAG.isZero())
        return {};
    set(1, QStringLiteral("K"));
    set(2, QStringLiteral("0"));
    set(3, QString::number(dmGetKita()->GetDiamantKennungK(p.KITA_ID)));
    set(9, amount(p.BETRAG));
    set(11, p.KITA_PK);
    return line();
}

// Has no amount to test, so it returns a line for any payer; WriteFiles selects them beforehand.
QString TdmDiamantLauf::DebtorLine(const TDiamantZahler& z)
{
    slAusgabeZeile.clear();
    set(1, QStringLiteral("S"));
    set(2, QStringLiteral("0"));
    set(3, QStringLiteral("D"));
    set(4, z.BVAKTENZ);
    setText(6, z.KURZ, 35);
    set(14, QStringLiteral("Standard"));
    set(15, QStringLiteral("D"));
    set(17, z.ZAHLART.trimmed().compare(u"L", Qt::CaseInsensitive) == 0 ? QStringLiteral("E")
                                                                        : QString());
    setText(26, z.VOR, 20);
    setText(27, z.NAM, 40);
    setText(30, z.STR, 40);
    setText(31, z.PLZ, 20);
    setText(32, z.ORT, 40);
    set(71, z.BIC);
    set(72, z.IBAN);
    return line();
}

// The two names differ in one letter, B or D, and share the folder derived from r.Datum, so
// WriteFiles has just one folder to create. Run 42 ends in 0042.csv; a number with more than four
// digits is kept whole.
QString TdmDiamantLauf::FileName(const TFinanzLaufRecord& r, bool buchungen) const
{
    QString dir = r.Dir;
    if (!dir.endsWith(u'/'))
        dir += u'/';
    QString name =
        dir + QuyDateToYMDSep(QStringLiteral("_"), r.Datum) + u'/' +
        (buchungen ? QStringLiteral("Vaxo_Diamant_B") : QStringLiteral("Vaxo_Diamant_D"));
    if (r.NurFuerKita != 0)
        name += u'_' + dmFast()->FormatKitaId(r.NurFuerKita);
    return name + u'_' + QuyDateToYMSep(QStringLiteral("_"), r.Bis) + u'_' +
           QString::number(r.DtaId).rightJustified(4, u'0') + QStringLiteral(".csv");
}

// Reads everything into memory and closes qu. Must not be called while another result is still
// being read from qu.
std::vector<TDiamantPosition> TdmDiamantLauf::positions(const TFinanzLaufRecord& r)
{
    QuyExecSQL(qu, PositionsSQL(r), {{"DTA_ID", r.DtaId}});
    std::vector<TDiamantPosition> result;
    for (; !qu.eof(); qu.next())
        loadRecord(qu, kPosition, result.emplace_back());
    qu.close();
    return result;
}

bool TdmDiamantLauf::WriteFiles(int dtaId, bool showMessage)
{
    TFinanzLaufRecord r;
    ReadRun(dtaId, r);
    if (r.DtaId == 0)
        return false;
    // EXISTS returns a payer once, however many lines the run has for them, and leaves out payers
    // whose lines all have no amount or 0.
    QuyExecSQL(qu,
               QStringLiteral("SELECT A.BVAKTENZ, A.KURZ, A.ZAHLART, A.VOR, A.NAM, A.STR, A.PLZ, "
                              "A.ORT, A.BIC, A.IBAN FROM VQ_ADR A WHERE EXISTS (SELECT 1 FROM "
                              "VQ_DTAX X WHERE X.ZAHLER_ID = A.ID AND X.DTA_ID = :ID AND "
                              "X.BETRAG IS NOT NULL AND X.BETRAG <> 0) ORDER BY A.KURZ, A.ID"),
               {{"ID", dtaId}});
    std::vector<TDiamantZahler> zahler;
    for (; !qu.eof(); qu.next())
        loadRecord(qu, kZahler, zahler.emplace_back());
    qu.close();

    RunOutputFile debitoren(FileName(r, false));
    RunOutputFile buchungen(FileName(r, true));
    try {
        const QString folder = QFileInfo(buchungen.target()).absolutePath();
        if (!QDir().mkpath(folder))
            throw QuyException(QStringLiteral("Der Ordner %1 kann nicht angelegt werden.")
                                   .arg(QDir::toNativeSeparators(folder)));
        const auto write = [](RunOutputFile& file, const QString& text) {
            file.write(toWindows1252(text + QStringLiteral("\r\n")));
        };
        debitoren.open();
        for (const TDiamantZahler& z : zahler)
            write(debitoren, DebtorLine(z));
        buchungen.open();
        for (const TDiamantPosition& p : positions(r)) {
            const QString booking = BookingLine(r, p);
            // The cost line is skipped together with the booking line, which keeps the lines in
            // pairs.
            if (booking.isEmpty())
                continue;
            write(buchungen, booking);
            write(buchungen, CostLine(p));
        }
    } catch (const std::exception& error) {
        // Both are discarded whichever step failed. An error the user has already seen is not
        // shown a second time.
        debitoren.discard();
        buchungen.discard();
        if (!QuyErrorWasShown(error))
            QuyErrorBox(QuyExceptionText(error));
        return false;
    }
    // The two files belong together: the booking file is named only after the debtor file.
    if (!debitoren.commitOrTell(QStringLiteral("Diamant-Debitorendatei"))) {
        buchungen.discard();
        return false;
    }
    if (!buchungen.commitOrTell(QStringLiteral("Diamant-Buchungsdatei"))) {
        // The debtor file already has its final name here, so it is removed again.
        QFile::remove(debitoren.target());
        return false;
    }
    if (showMessage)
        QuyFileCreatedMsg(buchungen.target());
    return true;
}

bool TdmDiamantLauf::PrintRun(int dtaId, ReportCanvas* report)
{
    TFinanzLaufRecord r;
    ReadRun(dtaId, r);
    if (r.DtaId == 0)
        return false;
    const Currency summe = DtaRows(tr).read(dtaId).SUMME;
    const std::vector<TDiamantPosition> positionen = positions(r);
    if (positionen.empty())
        return false;
    report->pushTabs();
    report->clearTabs();
    RunProtocolStop(report, TabAlign::Center, 10);
    RunProtocolStop(report, TabAlign::Left, 25);
    RunProtocolStop(report, TabAlign::Left, 30);
    RunProtocolStop(report, TabAlign::Left, 30);
    RunProtocolStop(report, TabAlign::Right, 20);
    // The earlier stops take 10 + 25 + 30 + 30 + 20 = 115, and the last column gets what remains.
    RunProtocolStop(report, TabAlign::Left, RunProtocolRest(report, 115));
    const QString headings =
        QStringLiteral("\tNr.\tMonat\tKonto\tGegenkonto\tBetrag\tBuchungstext");
    int nummer = 0;
    for (const TDiamantPosition& p : positionen) {
        if (RunProtocolPageTest(report))
            RunProtocolLine(report, headings);
        if (nummer == 0) {
            // The title gets tab stops of its own; popTabs brings the column stops back for the
            // headings and rows.
            report->pushTabs();
            report->clearTabs();
            RunProtocolTitle(report,
                             SystemName() + QStringLiteral(" für ") +
                                 dmFast()->GetKitaBez(r.NurFuerKita) + u' ' +
                                 QuyMonthYearText(r.Bis),
                             QString(), summe);
            report->popTabs();
            RunProtocolLine(report, headings);
        }
        ++nummer;
        // Called for its effect on slAusgabeZeile; the returned text is not needed.
        BookingLine(r, p);
        // Reads a column of that line by its number from 1. One beyond the end shows as its number
        // with a question mark, such as 12?.
        const auto column = [this](int number) {
            return number <= slAusgabeZeile.size() ? slAusgabeZeile.at(number - 1)
                                                   : QString::number(number) + u'?';
        };
        // Column 16 is wrapped in apostrophes, which are taken off below: 'ABC' prints as ABC.
        const QString text = column(16);
        // The booking line leaves its month column empty: the protocol shows the position's.
        RunProtocolLine(report, u'\t' + QString::number(nummer) + u'\t' +
                                    QuyMonthYearText(p.DATUM) + u'\t' + column(11) + u'\t' +
                                    column(12) + u'\t' + column(15) + u'\t' +
                                    (text.size() >= 2 ? text.mid(1, text.size() - 2) : text));
    }
    report->popTabs();
    return true;
}

TdmDiamantLauf* dmDiamantLauf()
{
    // The application object owns the module; QPointer becomes null when the module is deleted
    // with it.
    static QPointer<TdmDiamantLauf> instance;
    return QuyModuleInstance(instance,
                             [] { return new TdmDiamantLauf(QCoreApplication::instance()); });
}
