/*
 * Settles the open fee items of the institutions assigned to one run type, up to a date, and turns
 * the totals per payer into a text file and a protocol. Execute leads the way: it loads the
 * institutions, optionally checks bank data and cost centres, inserts the run header, lets a
 * database procedure book each fee list and then has the file written. Everything happens in the
 * one transaction tr, so a test run or a failed run is undone by a single rollback. The finished
 * file waits in file_ until the database commit is through. WriteMicosFile and PrintRun also work
 * later from a stored run.
 */
#include "payments/exports/dm_micos_lauf.h"

#include "base/dates/date_format.h"
#include "base/dates/date_text.h"
#include "base/db/db_exec.h"
#include "base/db/db_params.h"
#include "base/db/db_read.h"
#include "base/db/db_record_columns.h"
#include "base/db/db_transactions.h"
#include "base/errors.h"
#include "base/fb/database.h"
#include "base/instances.h"
#include "base/message_boxes.h"
#include "base/text/codec_1252.h"
#include "base/text/number_format.h"
#include "base/text/string_utils.h"
#include "database/datenbank.h"
#include "framework/report/report_canvas.h"
#include "payments/dtaus/dta_run_texts.h"
#include "payments/exports/micos_file.h"
#include "payments/exports/run_header.h"
#include "payments/exports/run_protocol.h"
#include "payments/run_output_file.h"
#include "services/cache/dm_fast.h"
#include "services/dm_ot.h"
#include "services/dm_par.h"
#include "services/tables/adr_rows.h"
#include "services/tables/dta_rows.h"

#include <QCoreApplication>
#include <QDir>
#include <QPointer>
#include <vector>

namespace {

// An item is open when IST and SOLL differ or exactly one of them is NULL.
const QString kOffen =
    QStringLiteral("((X.IST <> X.SOLL) OR (X.IST IS NULL AND X.SOLL IS NOT NULL) "
                   "OR (X.IST IS NOT NULL AND X.SOLL IS NULL))");

// One fee list that still has an open item. settle copies these rows into memory first, because
// the query that finds them is reused for the booking call.
struct Gebuehrenliste
{
    int ID = 0;
    TDateTime DATUM;
    int KIND_ID = 0;
};

constexpr RecordColumn<Gebuehrenliste> kGebuehrenliste[] = {
    {"ID", &Gebuehrenliste::ID},
    {"DATUM", &Gebuehrenliste::DATUM},
    {"KIND_ID", &Gebuehrenliste::KIND_ID},
};

// The run header as WriteMicosFile reads it back from VQ_DTA; the names correspond to the columns
// of its first SELECT.
constexpr RecordColumn<TMicosLaufKopf> kLaufKopf[] = {
    {"BEZ", &TMicosLaufKopf::BEZ},
    {"DATUM", &TMicosLaufKopf::DATUM},
    {"FIRMA", &TMicosLaufKopf::FIRMA},
    {"ABSTIMMKR", &TMicosLaufKopf::ABSTIMMKR},
    {"GEGENKONTO", &TMicosLaufKopf::GEGENKONTO},
    {"STEUERKEY", &TMicosLaufKopf::STEUERKEY},
    {"TEXTKEY", &TMicosLaufKopf::TEXTKEY},
    {"BELEGDAT", &TMicosLaufKopf::BELEGDAT},
    {"BELEGNUM", &TMicosLaufKopf::BELEGNUM},
    {"MICOS_FUERKUNDE", &TMicosLaufKopf::MICOS_FUERKUNDE},
};

// The payer's columns for the address and booking records, matching the SELECT on VQ_ADR that
// WriteMicosFile runs once per total.
constexpr RecordColumn<TMicosZahler> kZahler[] = {
    {"ID", &TMicosZahler::ID},
    {"KURZ", &TMicosZahler::KURZ},
    {"NAM", &TMicosZahler::NAM},
    {"VOR", &TMicosZahler::VOR},
    {"STR", &TMicosZahler::STR},
    {"PLZ", &TMicosZahler::PLZ},
    {"ORT", &TMicosZahler::ORT},
    {"TEL1", &TMicosZahler::TEL1},
    {"FAX", &TMicosZahler::FAX},
    {"ZAHLART", &TMicosZahler::ZAHLART},
    {"BLZ", &TMicosZahler::BLZ},
    {"KONTO", &TMicosZahler::KONTO},
    {"BIC", &TMicosZahler::BIC},
    {"IBAN", &TMicosZahler::IBAN},
    {"BVAKTENZ", &TMicosZahler::BVAKTENZ},
    {"BVMELDUNG", &TMicosZahler::BVMELDUNG},
};

// KOSTENSTELLE is no column of VQ_DTAY but the alias that WriteMicosFile gives to VQ_UNIVERS.KURZ,
// so alias and name must change together.
constexpr RecordColumn<TMicosSumme> kSumme[] = {
    {"ZAHLER_ID", &TMicosSumme::ZAHLER_ID},
    {"BETRAG", &TMicosSumme::BETRAG},
    {"VZWECK2", &TMicosSumme::VZWECK2},
    {"KOSTENSTELLE", &TMicosSumme::KOSTENSTELLE},
};

// The payment methods chosen, in the order the run lists them.
QStringList zahlarten(const TMicosRecord& rec)
{
    // The codes serve twice: writeHead looks up their texts for the protocol, and Execute joins
    // them for the booking procedure. With direct debit and cash chosen, the list is L, B.
    QStringList arten;
    if (rec.MitLastschrift)
        arten << QStringLiteral("L");
    if (rec.MitUeberweiser)
        arten << QStringLiteral("E");
    if (rec.MitBarzahler)
        arten << QStringLiteral("B");
    return arten;
}

// Pads but does not cut: a text longer than width stays whole and pushes the following column of
// the protocol line to the right.
QString padRight(const QString& text, int width)
{
    return text.leftJustified(width, u' ');
}

QString padLeft(const QString& text, int width)
{
    return text.rightJustified(width, u' ');
}

// The file name is fixed, so two runs into the same folder aim at the same path.
QString folderFile(const QString& folder)
{
    return QDir(folder).filePath(QStringLiteral("BV2MICOS.TXT"));
}

} // namespace

// Both queries work on tr, so what one of them books is visible to the other before the commit,
// and one rollback undoes the work of both.
TdmMicoslauf::TdmMicoslauf(QObject* owner) : QObject(owner), qu(&tr), dt(&tr), tacho(this)
{
    QuySetDatabaseAndTransaction(this, &tr, &Datenbank()->dbMandant, -1);
}

TdmMicoslauf::~TdmMicoslauf() = default;

// Reads the stored number and leaves it as it is; the run takes its own number from rec.BelegNum.
int TdmMicoslauf::GetBelegNummer()
{
    return dmPAR()->GetInt(QStringLiteral("MICOSBELEGNUMMER"), 1);
}

QString TdmMicoslauf::LaufartText(int laufartId)
{
    return QStringLiteral("MICOS-Laufart ") + QString::number(laufartId) + QStringLiteral(" - ") +
           dmFast()->GetUniversBez(laufartId);
}

// Refills sl_Kita in the order of the short names and tells whether there is any institution.
// writeHead prints this list, so the call has to come before it; the later queries filter by
// MICOSLAUF themselves and do not use the list.
bool TdmMicoslauf::LoadKitas(int laufartId)
{
    sl_Kita.clear();
    QuyExecSQL(dt, QStringLiteral("SELECT ID FROM VQ_KITA WHERE MICOSLAUF = :LAUF ORDER BY KURZ"),
               {{"LAUF", laufartId}});
    for (; !dt.eof(); dt.next())
        sl_Kita << dt.field(0).asInteger();
    dt.close();
    return !sl_Kita.isEmpty();
}

// Writes a marked protocol line and raises the caller's counter. Execute refuses to book as soon
// as the counter is above zero, so a mere hint or heading must go through protocol_.line instead.
void TdmMicoslauf::error(const QString& text, int& errors)
{
    protocol_.line(QStringLiteral("# ") + text);
    ++errors;
}

void TdmMicoslauf::WriteNotDone()
{
    protocol_.line(DTADoubleRule());
    protocol_.line(QStringLiteral("# ") +
                   QuyCenterChar(QStringLiteral(" Der Lauf wurde NICHT durchgeführt."), 72, u'#'));
    protocol_.line(DTADoubleRule());
}

// Finds the payers who have at least one open item up to the date and pay by a chosen method. The
// GROUP BY over all selected columns reduces a payer's many items to one row. At least one method
// must be chosen, since an empty IN list is invalid SQL; Execute returns early in that case.
QString TdmMicoslauf::PayerCheckSql(const TMicosRecord& rec) const
{
    // The codes are the run's own constants, never text from outside.
    QStringList codes;
    // With cash and direct debit chosen, the condition becomes Z.ZAHLART IN ('B','L').
    for (const auto& [chosen, code] :
         {std::pair{rec.MitBarzahler, "'B'"}, std::pair{rec.MitUeberweiser, "'E'"},
          std::pair{rec.MitLastschrift, "'L'"}})
        if (chosen)
            codes << QLatin1String(code);
    const QString columns = QStringLiteral(
        "Z.ID, Z.KURZ, Z.BVAKTENZ, Z.KONTOINHABER, Z.MANDATSREFERENZ, Z.MANDATDATUM, Z.BIC, "
        "Z.IBAN, Z.ZAHLART, Z.BLZ, Z.KONTO");
    return QStringLiteral("SELECT ") + columns +
           QStringLiteral(" FROM VQ_BEILISX X LEFT JOIN VQ_BEILIS L ON L.ID = X.BEILIS_ID "
                          "LEFT JOIN VQ_KITA K ON K.ID = L.KITA_ID "
                          "LEFT JOIN VQ_ADR Z ON Z.ID = X.ZAHLER_ID "
                          "WHERE X.DATUM <= :BIS AND Z.ZAHLART IN (") +
           codes.join(u',') + QStringLiteral(") AND K.MICOSLAUF = :LAUF AND ") + kOffen +
           QStringLiteral(" GROUP BY ") + columns + QStringLiteral(" ORDER BY Z.KURZ");
}

// Checks the own master data first, then each payer concerned, and returns the number of errors
// found. The protocol must already be open, because the messages go straight into it.
int TdmMicoslauf::CheckBankData(const TMicosRecord& rec)
{
    int errors = 0;
    const TStammRecord stamm = dmFast()->GetStammRecord();
    if (QuyIsBlank(stamm.KURZ))
        error(QStringLiteral("Bitte geben Sie unter /Datei/Eigene Adresse einen Kurznamen ein."),
              errors);
    if (QuyIsBlank(stamm.BLZ))
        error(QStringLiteral("Bitte geben Sie unter /Datei/Eigene Adresse Ihre Bankleitzahl ein."),
              errors);
    if (QuyIsBlank(stamm.KONTO))
        error(QStringLiteral("Bitte geben Sie unter /Datei/Eigene Adresse Ihre Kontonummer ein."),
              errors);
    // Without complete own data the payers are not examined, so the protocol then holds the
    // missing own entries alone.
    if (errors > 0)
        return errors;

    QuyExecSQL(dt, PayerCheckSql(rec), {{"BIS", rec.Bis}, {"LAUF", rec.LaufartId}});
    std::vector<QString> meldungen;
    int payers = 0;
    TdmOT::TSEPAPruefung pruefung;
    // The check follows the layout of the address record: for 1 WriteMicosFile writes the IBAN
    // form, so IBAN and BIC are tested, otherwise bank code and account number. The person account
    // is tested in both cases.
    pruefung.iban = pruefung.bic = rec.MicosFuerKunde == 1;
    pruefung.blzKonto = rec.MicosFuerKunde != 1;
    pruefung.personenkonto = true;
    for (; !dt.eof(); dt.next()) {
        QString meldung;
        // The check receives the open query and reads the current row, so the columns it needs
        // must be in PayerCheckSql. A message left blank means there is nothing to report for this
        // payer.
        dmOT()->CheckSEPAZahlerDaten(dt, pruefung, meldung);
        if (!meldung.trimmed().isEmpty())
            meldungen.push_back(dt.fieldByName(QStringLiteral("KURZ")).asString().trimmed() + u' ' +
                                meldung.trimmed());
        ++payers;
    }
    dt.close();
    // The number of payers is known once the query has been read to its end, so the progress
    // display is stepped through afterwards.
    tacho.Start(QStringLiteral("Überprüfung der Bankverbindungen der Zahler "), payers);
    for (int i = 0; i < payers; ++i)
        tacho.Step();
    // The heading bypasses error() and is not counted: two payers with a message give three
    // protocol lines but a result of 2. Collecting the messages first lets the heading stand above
    // them.
    if (!meldungen.empty())
        protocol_.line(
            QStringLiteral("# Bitte kontrollieren Sie die Bankverbindung bzw. das Personenkonto "));
    for (const QString& meldung : meldungen)
        error(meldung, errors);
    return errors;
}

// Reports each institution of the run type that has no cost centre and returns their number.
// settle books with AMITKOSTENSTELLE set to 1 and the file's totals carry a cost centre, so a gap
// is reported before anything is booked.
int TdmMicoslauf::CheckCostCentres(int laufartId)
{
    int errors = 0;
    QuyExecSQL(dt,
               QStringLiteral("SELECT KURZ FROM VQ_KITA WHERE MICOSLAUF = :LAUF AND "
                              "KOSTENST_ID IS NULL ORDER BY KURZ"),
               {{"LAUF", laufartId}});
    QStringList kitas;
    for (; !dt.eof(); dt.next())
        kitas << dt.field(0).asString().trimmed();
    dt.close();
    tacho.Start(QStringLiteral("Überprüfung der Kostenstellen der Einrichtungen "),
                int(kitas.size()));
    if (!kitas.isEmpty())
        protocol_.line(QStringLiteral("# Bitte kontrollieren Sie die Kostenstelle der "
                                      "Einrichtung(en)"));
    for (const QString& kita : kitas) {
        error(kita + QStringLiteral(" Kostenstelle fehlt."), errors);
        tacho.Step();
    }
    return errors;
}

// Writes the protocol's opening block, naming what the run covers. It relies on an open protocol
// and on sl_Kita as LoadKitas filled it.
void TdmMicoslauf::writeHead(const TMicosRecord& rec, bool testlauf, const QStringList& arten)
{
    TdmFast* fast = dmFast();
    protocol_.line(DTADoubleRule());
    if (testlauf) {
        protocol_.line(QStringLiteral("# ") +
                       QuyCenterChar(QStringLiteral(" T E S T L A U F ohne Buchungen "), 72, u'#'));
        protocol_.line(DTADoubleRule());
    }
    protocol_.line(QStringLiteral("# MICOS-Lauf vom ") + QuyDateTimeToStr(rec.ErstelltAm));
    protocol_.line(QStringLiteral("# MICOS-Laufart  ") + fast->GetUniversBez(rec.LaufartId));
    for (const int kita : sl_Kita)
        protocol_.line(QStringLiteral("# Einrichtung ") + fast->GetKitaBez(kita));
    protocol_.line(QStringLiteral("# Zeitraum bis ") + QuyDateToStr(rec.Bis));
    for (const QString& art : arten)
        protocol_.line(QStringLiteral("# ") + fast->GetStatusKurzBez(11, art) +
                       QStringLiteral(" werden gebucht. "));
    protocol_.line(DTADoubleRule());
}

// Books the open items list by list through the procedure VQ_DTAX_MICOS and returns the sum of the
// amounts it reports. The lists are chosen without regard to the payment method; the methods go to
// the procedure as a parameter. The header row for runId is inserted before this call.
Currency TdmMicoslauf::settle(const TMicosRecord& rec, int runId, const QString& zahlarten)
{
    QuyExecSQL(dt,
               QStringLiteral("SELECT B.ID, B.DATUM, B.KIND_ID FROM VQ_BEILIS B "
                              "LEFT JOIN VQ_KITA K ON B.KITA_ID = K.ID "
                              "WHERE K.MICOSLAUF = :LAUF AND EXISTS (SELECT * FROM VQ_BEILISX X "
                              "WHERE X.BEILIS_ID = B.ID AND ") +
                   kOffen +
                   QStringLiteral(") AND B.DATUM <= :BIS ORDER BY B.ELT_ID, B.KIND_ID, B.DATUM"),
               {{"LAUF", rec.LaufartId}, {"BIS", rec.Bis}});
    // All lists are read before the first booking: dt gets a new statement below, and the bookings
    // change the very items that the EXISTS condition tests.
    std::vector<Gebuehrenliste> listen;
    for (; !dt.eof(); dt.next())
        loadRecord(dt, kGebuehrenliste, listen.emplace_back());
    dt.close();

    tacho.Start(QStringLiteral("Schritt 1 : Erfassen der Buchungen "), int(listen.size()));
    // The statement is set once and then run with fresh parameters for each list. It is a SELECT
    // on a procedure, so executing it does the booking and its row brings back the sum.
    QuySetSQL(dt, QStringLiteral("SELECT ASUMME FROM VQ_DTAX_MICOS(:ADTA_ID, :ABEILIS_ID, "
                                 ":ABEILIS_DATUM, :ABELEG, :ABEZ, :AZAHLART, :AVZWECK1, "
                                 ":AVZWECK2, :AMITKOSTENSTELLE)"));
    // The run number is filled up to four digits and not cut: run 57 gives MICOS 0057, run 12345
    // gives MICOS 12345.
    const QString beleg = QStringLiteral("MICOS ") + QString::number(runId).rightJustified(4, u'0');
    Currency sum;
    for (const Gebuehrenliste& liste : listen) {
        QuySetParamIntValue(dt, QStringLiteral("ADTA_ID"), runId);
        QuySetParamIntValue(dt, QStringLiteral("ABEILIS_ID"), liste.ID);
        QuySetParamDateTime(dt, QStringLiteral("ABEILIS_DATUM"), liste.DATUM);
        QuySetParamStr(dt, QStringLiteral("ABELEG"), beleg, 60);
        QuySetParamStr(dt, QStringLiteral("ABEZ"), dmFast()->GetKindKurz(liste.KIND_ID), 128);
        QuySetParamStr(dt, QStringLiteral("AZAHLART"), zahlarten, 128);
        QuySetParamStr(dt, QStringLiteral("AVZWECK1"), QString(), 30);
        QuySetParamStr(dt, QStringLiteral("AVZWECK2"), QString(), 30);
        QuySetParamIntValue(dt, QStringLiteral("AMITKOSTENSTELLE"), 1);
        QuyExecQuery(dt);
        // A list for which the procedure returns no row adds nothing to the sum.
        if (!dt.eof())
            sum = sum + dt.field(0).asCurrency();
        dt.close();
        tacho.Step();
    }
    return sum;
}

// Lists the run's payers whose address is new (N) or changed (any other value but A). A NULL in
// BVMELDUNG fails the SQL comparison, so such a payer is not listed. Execute calls this before
// WriteMicosFile, which marks the addresses as reported.
void TdmMicoslauf::reportAddresses(int runId)
{
    QuyExecSQL(qu,
               QStringLiteral("SELECT Z.KURZ, Z.BVMELDUNG FROM VQ_DTAY Y LEFT JOIN VQ_ADR Z ON "
                              "Z.ID = Y.ZAHLER_ID WHERE Y.DTA_ID = :ID AND Z.BVMELDUNG <> 'A'"),
               {{"ID", runId}});
    for (; !qu.eof(); qu.next()) {
        const bool neu = qu.field(1).asString().trimmed().compare(u"N", Qt::CaseInsensitive) == 0;
        protocol_.line(
            padRight(qu.field(0).asString(), 40) +
            padLeft(neu ? QStringLiteral("neue Adresse") : QStringLiteral("geänderte Adresse"),
                    16));
    }
    qu.close();
}

// Prints one line for each total of the run, with the name in 40 and the amount in 16 places, the
// same widths as the closing sum line.
void TdmMicoslauf::reportTotals(int runId)
{
    QuyExecSQL(qu,
               QStringLiteral("SELECT A.KURZ, Y.BETRAG FROM VQ_DTAY Y LEFT JOIN VQ_ADR A ON "
                              "Y.ZAHLER_ID = A.ID WHERE Y.DTA_ID = :ID ORDER BY A.KURZ, A.ID"),
               {{"ID", runId}});
    for (; !qu.eof(); qu.next())
        protocol_.line(padRight(qu.field(0).asString(), 40) +
                       padLeft(QuyFormatN(qu.field(1).asCurrency()), 16));
    qu.close();
}

// A true result does not mean that something was booked: it is also returned when there is no
// institution, when nothing was open and after a good test run. The caller has to look at runId,
// which stays -1 in these cases. The reverse exists too: if the run was committed but its file
// could not be put in place, the result is false and runId is set.
bool TdmMicoslauf::Execute(const QString& folder, const QString& protocolFile,
                           const TMicosRecord& rec, int& runId, bool check, bool testlauf,
                           Currency& sum)
{
    // Every payer's rows are read by the same statements.
    const fb::KeptStatements kept(tr.defaultDatabase());
    // Set before the early returns, so that the caller does not go on with values from an earlier
    // run.
    runId = -1;
    sum = Currency();
    const QStringList arten = zahlarten(rec);
    if (arten.isEmpty()) {
        QuyInfoBox(QStringLiteral("Es gibt nichts zu tun.\rBitte wählen Sie mindestens eine der "
                                  "folgenden Kategorien aus\r  - Lastschrift\r  - Barzahler\r"
                                  "  - Überweiser\r"));
        return false;
    }
    if (!LoadKitas(rec.LaufartId)) {
        QuyInfoBox(QStringLiteral("Es gibt nichts zu tun.\rEs gibt keine Einrichtung für die "
                                  "MicosLaufart") +
                   LaufartText(rec.LaufartId));
        return true;
    }
    // Opened after the two early exits, which therefore leave an existing protocol file untouched.
    protocol_.open(protocolFile);
    tacho.StartRun(QStringLiteral("MICOS Lauf"), 99, false);
    int errors = 0;
    int count = 0;
    bool result = false;
    int id = -1;
    try {
        writeHead(rec, testlauf, arten);
        tacho.Step();
        if (check) {
            errors = CheckBankData(rec);
            tacho.Step();
            errors += CheckCostCentres(rec.LaufartId);
            tacho.Step();
            // From here on a failed check skips the whole booking part: no header is created,
            // count stays 0 and the protocol closes with a sum of zero.
            if (errors > 0)
                WriteNotDone();
        }
        if (errors == 0) {
            tacho.Step();
            // A test run takes the same path and books inside the transaction; the rollback at the
            // end removes header and bookings. That is how it can report the sum a real run would
            // reach.
            TDtaKopf kopf =
                NewRunHeader(rec.Datum, rec.Bez, rec.ErstelltAm, rec.ErstelltVon, testlauf);
            id = kopf.ID;
            kopf.BEZ2 = dmFast()->GetUniversBez(rec.LaufartId);
            kopf.BIS = rec.Bis;
            kopf.FIRMA = QString::number(rec.Firma);
            kopf.ABSTIMMKR = QString::number(rec.Abstimmkreis);
            kopf.GEGENKONTO = QString::number(rec.Gegenkonto);
            kopf.STEUERKEY = rec.SteuerKey;
            kopf.TEXTKEY = rec.TextKey;
            kopf.BELEGDAT = rec.BelegDat;
            kopf.BELEGNUM = QString::number(rec.BelegNum);
            kopf.LAUFART_ID = rec.LaufartId;
            kopf.MICOS_FUERKUNDE = rec.MicosFuerKunde;
            DtaRows rows(tr);
            rows.insert(kopf);
            tacho.Step();
            // Each code ends with a semicolon, the last one too: direct debit and cash are passed
            // as L;B;.
            sum = settle(rec, id, arten.join(u';') + u';');
            reportAddresses(id);
            // Counts the booked lines, not the sum, because items of opposite sign may add up to
            // zero and still make a run.
            count =
                QuyQueryInt(qu, QStringLiteral("SELECT COUNT(*) FROM VQ_DTAX WHERE DTA_ID = :ID"),
                            {{"ID", id}});
            // A run that settled nothing writes no file, so there is no empty file to report.
            if (!testlauf && count > 0 && !WriteMicosFile(id, folder, false))
                ++errors;
        }
        if (errors > 0) {
            QuyInfoBox(QStringLiteral("Der MICOS-Lauf war fehlerhaft."));
        } else if (count == 0) {
            QuyInfoBox(QStringLiteral("Es ist kein MICOS-Lauf nötig."));
            result = true;
        } else {
            reportTotals(id);
            // Stores sum and count in the header inserted above, which could not know them before
            // the booking.
            DtaRows(tr).setErgebnis(id, sum, count);
            result = true;
        }
        protocol_.line(padRight(QStringLiteral("# Summe = "), 40) + padLeft(QuyFormatN(sum), 16));
        protocol_.line(DTADoubleRule());
    } catch (...) {
        // After an exception nothing of the run may remain: bookings, header and address marks are
        // rolled back. file_ is filled here if the failure came after WriteMicosFile had handed
        // its file over, for instance in reportTotals; a file that fails while being written is
        // discarded there. The caller gets the exception itself.
        protocol_.close();
        tacho.Finish(false);
        QuyRollbackRetaining(&tr);
        if (file_)
            file_->discard();
        file_.reset();
        runId = -1;
        throw;
    }
    protocol_.close();
    tacho.Finish(false);
    // One of these conditions is enough to undo everything, including the marks on the addresses,
    // which will then be reported again by the next run.
    if (testlauf || count == 0 || errors > 0) {
        QuyRollbackRetaining(&tr);
        if (file_)
            file_->discard();
    } else {
        // The database is committed before the file is put in place, so no file can appear for
        // bookings that were rolled back. If the file step fails, the run stays booked and its
        // file can be written again with WriteMicosFile and the run number.
        QuyCommitRetaining(&tr);
        runId = id;
        if (file_ && !file_->commitOrTell(QStringLiteral("MICOS-Datei")))
            result = false;
    }
    // Must be emptied in each case: WriteMicosFile takes a filled file_ as a sign that it is
    // called within a run, and would then leave a later separate output uncommitted.
    file_.reset();
    if (!result)
        protocol_.show(QStringLiteral("MICOS-Lauf Protokoll"));
    return result;
}

// Writes the file for a stored run and works in two ways. Within Execute it leaves the file in
// file_ and commits nothing; called on its own it commits the transaction and the file itself. A
// missing run or a run without totals gives a message and false, before any file is opened;
// Execute counts that as an error and rolls back.
bool TdmMicoslauf::WriteMicosFile(int runId, const QString& folder, bool report)
{
    TMicosLaufKopf kopf;
    QuyExecSQL(qu,
               QStringLiteral("SELECT BEZ, DATUM, FIRMA, ABSTIMMKR, GEGENKONTO, STEUERKEY, "
                              "TEXTKEY, BELEGDAT, BELEGNUM, MICOS_FUERKUNDE FROM VQ_DTA "
                              "WHERE ID = :ID"),
               {{"ID", runId}});
    const bool found = !qu.eof();
    if (found)
        loadRecord(qu, kLaufKopf, kopf);
    qu.close();
    if (!found) {
        QuyErrorBox(QStringLiteral("Der MICOS-Lauf %1 existiert nicht.").arg(runId));
        return false;
    }
    // Each row becomes one booking record. Sorting by payer and then by ID keeps a payer's totals
    // together and the order the same when the file is written again.
    QuyExecSQL(qu,
               QStringLiteral("SELECT Y.ZAHLER_ID, Y.BETRAG, Y.VZWECK2, U.KURZ AS KOSTENSTELLE "
                              "FROM VQ_DTAY Y LEFT JOIN VQ_ADR A ON A.ID = Y.ZAHLER_ID "
                              "LEFT JOIN VQ_UNIVERS U ON U.ID = Y.KOSTENST_ID "
                              "WHERE Y.DTA_ID = :ID ORDER BY A.KURZ, Y.ZAHLER_ID, Y.ID"),
               {{"ID", runId}});
    std::vector<TMicosSumme> summen;
    for (; !qu.eof(); qu.next())
        loadRecord(qu, kSumme, summen.emplace_back());
    qu.close();
    if (summen.empty()) {
        QuyErrorBox(QStringLiteral("Der MICOS-Lauf %1 ist leer.").arg(runId));
        return false;
    }

    // Has to be determined before StartRun below, which makes the progress display active for this
    // output as well.
    const bool imLauf = file_ != nullptr || tacho.Active();
    const QString fileName = folderFile(folder);
    auto file = std::make_unique<RunOutputFile>(fileName);
    tacho.StartRun(QStringLiteral("Ausgabe der MICOS Datei ") + fileName, int(summen.size()),
                   false);
    try {
        file->open();
        // Each record is converted to Windows-1252 and closed with CR LF here, so the record
        // builders supply neither.
        const auto write = [&file](const QString& record) {
            file->write(toWindows1252(record + QStringLiteral("\r\n")));
        };
        write(micos::Header(kopf));
        // The totals are already in memory, and dt now serves the payer lookup, one execution per
        // total.
        QuySetSQL(dt, QStringLiteral("SELECT ID, KURZ, NAM, VOR, STR, PLZ, ORT, TEL1, FAX, "
                                     "ZAHLART, BLZ, KONTO, BIC, IBAN, BVAKTENZ, BVMELDUNG "
                                     "FROM VQ_ADR WHERE ID = :ID"));
        AdrRows gemeldet(tr);
        for (const TMicosSumme& summe : summen) {
            TMicosZahler zahler;
            QuySetParamIntValue(dt, QStringLiteral("ID"), summe.ZAHLER_ID);
            QuyExecQuery(dt);
            if (!dt.eof())
                loadRecord(dt, kZahler, zahler);
            dt.close();
            // Payers marked A are left out of the address records; for the others the address goes
            // directly before the booking. Three totals of three payers, one of them not marked A,
            // give five records: header, one address and three bookings.
            if (zahler.BVMELDUNG != u"A") {
                write(kopf.MICOS_FUERKUNDE == 1 ? micos::AddressIban(kopf, zahler)
                                                : micos::AddressBlz(kopf, zahler));
                // The mark belongs to the same transaction as the run, so a rollback takes it back
                // and the address goes out with the next file.
                gemeldet.setGemeldet(summe.ZAHLER_ID);
            }
            write(micos::Booking(kopf, zahler, summe));
            tacho.Step();
        }
    } catch (...) {
        // The file is still local at this point and not yet in file_, so it has to be discarded
        // here before the exception travels on.
        tacho.Finish(report);
        file->discard();
        throw;
    }
    tacho.Finish(report);
    if (imLauf) {
        // Execute now owns the decision: it discards the file after a rollback or puts it in place
        // after its commit.
        file_ = std::move(file);
        return true;
    }
    // Called on its own: the reported addresses and the file belong together.
    QuyCommitRetaining(&tr);
    return file->commitOrTell(QStringLiteral("MICOS-Datei"));
}

// Prints the stored header and the totals of a run and changes no data. It returns false, with
// nothing printed, when the run does not exist.
bool TdmMicoslauf::PrintRun(int runId, ReportCanvas* report)
{
    QuyExecSQL(qu,
               QStringLiteral("SELECT GEGENKONTO, DATUM, BELEGDAT, BELEGNUM, SUMME FROM VQ_DTA "
                              "WHERE ID = :ID"),
               {{"ID", runId}});
    const bool found = !qu.eof();
    // The header is turned into text at once because qu is needed for the totals afterwards. The
    // fields are read by position, so their order must follow the SELECT.
    QStringList kopf;
    if (found)
        kopf = {QStringLiteral("\tGegenkonto\t") + qu.field(0).asString(),
                QStringLiteral("\tDatum\t") + QuyDateTimeToStr(qu.field(1).asDateTime()),
                QStringLiteral("\tBelegdatum\t") + QuyDateTextOrEmpty(qu.field(2).asDateTime()),
                QStringLiteral("\tBelegnummer\t") + qu.field(3).asString(),
                QStringLiteral("\tSumme\t") + QuyFormatN(qu.field(4).asCurrency())};
    qu.close();
    if (!found)
        return false;

    // The caller's tab stops are saved here and restored by popTabs at the end; the early return
    // lies before this line, so the two stay paired.
    report->pushTabs();
    report->clearTabs();
    RunProtocolStop(report, TabAlign::Left, 90, 0);
    RunProtocolStop(report, TabAlign::Right, 40, 0);
    for (const QString& line : kopf)
        RunProtocolLine(report, line);
    report->newLine();

    QuyExecSQL(qu,
               QStringLiteral("SELECT U.KURZ AS U_KURZ, A.KURZ AS A_KURZ, A.ZAHLART, Y.BETRAG "
                              "FROM VQ_DTAY Y LEFT JOIN VQ_ADR A ON Y.ZAHLER_ID = A.ID "
                              "LEFT JOIN VQ_UNIVERS U ON Y.KOSTENST_ID = U.ID "
                              "WHERE Y.DTA_ID = :ID ORDER BY U.KURZ, A.KURZ"),
               {{"ID", runId}});
    report->clearTabs();
    RunProtocolStop(report, TabAlign::Left, 20, 0);
    // The 80 is the sum of the other three columns, 20, 20 and 40; the payer's name gets what is
    // left of the width. Changing one of them means changing this number.
    RunProtocolStop(report, TabAlign::Left, RunProtocolRest(report, 80), 0);
    RunProtocolStop(report, TabAlign::Left, 20, 0);
    RunProtocolStop(report, TabAlign::Right, 40, 0);
    RunProtocolLine(report, QStringLiteral("\tKostenstelle\tZahler\tZahlart\tBetrag"));
    for (; !qu.eof(); qu.next()) {
        // The page is changed before a line that would no longer fit. The column titles are
        // printed once, above the first row, and not repeated.
        if (report->linesLeft() < 1)
            report->newPage();
        RunProtocolLine(report, u'\t' + qu.field(0).asString() + u'\t' + qu.field(1).asString() +
                                    u'\t' + qu.field(2).asString() + u'\t' +
                                    QuyFormatN(qu.field(3).asCurrency()));
    }
    qu.close();
    report->popTabs();
    return true;
}

TdmMicoslauf* dmMicoslauf()
{
    // The object belongs to the application, which deletes it at its end. The QPointer then turns
    // null by itself, so no pointer to a deleted object is kept.
    static QPointer<TdmMicoslauf> instance;
    return QuyModuleInstance(instance,
                             [] { return new TdmMicoslauf(QCoreApplication::instance()); });
}
