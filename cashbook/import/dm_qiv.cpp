/*
 * Imports a bank's CSV turnovers as entries of one account and does the bulk work on such entries:
 * monthly series, short names from categories, deletion, and loading a statistics tree. ImportCSV
 * locks the account and lets the CSV reader call ImportCSVRow, which filters a row, looks for a
 * duplicate, learns a category and inserts the entry. Account, from-date, voucher text, report and
 * the cache of learnt categories are members that ImportCSV must set before the first row arrives.
 * The writing methods share one transaction, so changes left open by one would go out with the
 * next commit of another.
 */
#include "cashbook/import/dm_qiv.h"

#include "base/dates/calendar.h"
#include "base/dates/date_format.h"
#include "base/dates/date_text.h"
#include "base/dates/program_date.h"
#include "base/db/db_error_report.h"
#include "base/db/db_exec.h"
#include "base/db/db_params.h"
#include "base/db/db_transactions.h"
#include "base/file_messages.h"
#include "base/instances.h"
#include "base/message_boxes.h"
#include "base/text/csv.h"
#include "base/text/string_charsets.h"
#include "cashbook/entries/qiv_beleg_vergabe.h"
#include "cashbook/import/qiv_statx_knoten.h"
#include "database/amount_limit.h"
#include "database/datenbank.h"
#include "database/dm_delete.h"
#include "services/cache/dm_fast.h"
#include "services/dm_ot.h"
#include "services/dm_par.h"
#include "services/dm_recht.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QPointer>
#include <QStringList>

namespace {

const QString kontofuehrung = QStringLiteral("Kontoführungsgebühr");
// Without these two no line of a file could be booked: it is another bank's or program's export.
const QString kRequiredColumns = QStringLiteral("Buchungstag;Betrag;");
const QString kBankHeader = QStringLiteral(
    "Buchungstag;Valuta;Wertstellung;Betrag;Zahlungsgegner;Konto-Nr.;BLZ;Verwendungszweck");

// Finds the two columns by name, in whatever order and case, so that ImportCSV can tell a foreign
// file from a bank file that failed for another reason.
bool hasBankColumns(const QStringList& header)
{
    return header.contains(QStringLiteral("Buchungstag"), Qt::CaseInsensitive) &&
           header.contains(QStringLiteral("Betrag"), Qt::CaseInsensitive);
}

QString notABankFileText(const QString& fileName)
{
    return QStringLiteral("Die Datei\r") + QFileInfo(fileName).fileName() +
           QStringLiteral("\rist keine Umsatzdatei der Bank. Ihre erste Zeile muss die "
                          "Spalten mit Semikolon getrennt nennen:\r") +
           kBankHeader + QStringLiteral("\rEs wurde nichts importiert.");
}

constexpr int kImportLockTimeout = 60;

bool startsWithIgnoringCase(const QString& text, const QString& start)
{
    return text.startsWith(start, Qt::CaseInsensitive);
}

// Bank fees come without counterparty: recognised by their purpose, or by the one bank code that
// books them under its own code. False when the line is to be skipped.
bool applyFeeRules(const QString& konto, const QString& blz, QString& name, const QString& zweck)
{
    // An account number or a name marks an ordinary payment, which passes unchanged.
    if (!konto.isEmpty() || !name.isEmpty())
        return true;
    // Without a bank code the start of the purpose decides. The blank after "Abrechnung" matters:
    // "Abrechnung 03" is a fee, "Abrechnungen" is not. With a bank code the purpose is not looked
    // at.
    const bool isFee =
        blz.isEmpty()
            ? startsWithIgnoringCase(zweck, QStringLiteral("Abrechnung ")) ||
                  startsWithIgnoringCase(zweck, QStringLiteral("Entgeltabrechnung siehe Anlage"))
            : blz == QLatin1String("87050000");
    // The name is set through the reference, so the caller stores the fee under it and later fee
    // lines learn their category by the same name.
    if (isFee)
        name = kontofuehrung;
    return isFee;
}

} // namespace

// All queries and the row writer work in the same transaction, so the duplicate check also sees
// rows that the running import has inserted but not yet committed.
TdmQIV::TdmQIV(fb::Database* database, QObject* owner)
    : QObject(owner), trans(database), qu(&trans), quDoppelt(&trans), quGelernt(&trans),
      quEintrag(&trans), rows(trans)
{
    // The import's statements keep one text each, so every one is prepared once per connection
    // and the optional conditions are bound. The duplicate check reads only the account's entries
    // of that day.
    QuySetSQL(
        quDoppelt,
        QStringLiteral("SELECT FIRST 1 ID FROM VQ_QIVEA WHERE QIV_ID=:QIV_ID AND DATUM=:DATUM AND "
                       "BETRAG=:BETRAG AND GEGENINHABER=:GEGENINHABER AND (:OHNE_KONTO=1 OR "
                       "GEGENKONTO=:GEGENKONTO) AND (:OHNE_BLZ=1 OR GEGENBLZ=:GEGENBLZ) AND "
                       "(:OHNE_ZWECK=1 AND GEGENKENNUNG IS NULL OR GEGENKENNUNG=:GEGENKENNUNG) "
                       "PLAN (VQ_QIVEA INDEX (IDX_VQ_QIVEA_QIV_DATUM))"));
    // The highest ID stands for the newest entry of this counterparty in the account, so a
    // category changed on a newer entry wins over older ones.
    QuySetSQL(quGelernt, QStringLiteral("SELECT MAX(ID) FROM VQ_QIVEA WHERE QIV_ID=:QIV_ID AND "
                                        "GEGENINHABER=:GEGENINHABER AND GEGENKONTO=:GEGENKONTO AND "
                                        "GEGENBLZ=:GEGENBLZ"));
    // The left join keeps an entry that has no category, so its KST_ID can still be read.
    QuySetSQL(quEintrag, QStringLiteral("SELECT E.KAT_ID, E.KST_ID, K.KURZ FROM VQ_QIVEA E "
                                        "LEFT JOIN VQ_QIVKAT K ON K.ID=E.KAT_ID WHERE E.ID=:ID"));

    // An import waits for another import into the account, which holds its row lock to the end.
    trans.lockTimeout = kImportLockTimeout;
}

// Tells the user about the missing right itself, so callers just return false.
bool TdmQIV::mayChangeAllAccounts()
{
    if (dmRecht()->HasRecht(1402))
        return true;
    QuyInfoBox(TdmRecht::GetFehltRechtText(1402));
    return false;
}

// Turns only the "account is locked" error into a message and false; other errors pass on to the
// caller.
bool TdmQIV::lockKonto()
{
    try {
        QivLockKonto(trans, importKonto_);
        return true;
    } catch (const QivBelegGesperrt& error) {
        QuyInfoBox(error.message());
        return false;
    }
}

int TdmQIV::queryInt()
{
    return queryInt(qu);
}

// Returns the first field of the first row and 0 when there is no row, which the callers take as
// "not found". The parameters must be bound before; the query is closed again for its next use.
int TdmQIV::queryInt(fb::Query& query)
{
    QuyExecQuery(query);
    const int value = query.eof() ? 0 : query.field(0).asInteger();
    query.close();
    return value;
}

// Imports the file as a whole or not at all. Rows are inserted while the file is being read, and
// the commit follows only when the reader reports the complete file as good. A database error is
// shown, rolled back and thrown on, so a caller gets an exception in that case and not false.
bool TdmQIV::ImportCSV(int kontoId, const QString& beleg, bool utf8, TDateTime vonDatum,
                       const QString& fileName)
{
    importUtf8_ = utf8;
    if (!QuyFileExistsMsg(fileName, true))
        return false;
    // Drops whatever is still open in the shared transaction, so that the commit below carries
    // only rows of this import.
    QuyRollbackRetaining(&trans);
    importKonto_ = kontoId;
    importVon_ = vonDatum;
    importBeleg_ = beleg;
    // Learnt categories hold for one account, and entries may have been edited since the last
    // import, so the cache must not outlive a run.
    gelernt_.clear();
    importBericht_.Clear();
    if (!lockKonto())
        return false;

    TQuyCSVHandler csv;
    csv.SetDelimiter(u';');
    csv.SetQuoteChar(u'"');
    csv.SetUtf8(utf8);
    bool gelesen = false;
    try {
        // The callback books each row from inside ReadFile, so by the time the check result is
        // known the rows are already inserted, though not committed.
        const FileCheck check = csv.ReadFile(fileName, kRequiredColumns,
                                             [this](TQuyCSVHandler& row) { ImportCSVRow(row); });
        gelesen = check.ok();
        // A file that breaks off halfway leaves none of its rows behind, and the corrected file
        // can be imported again from the start.
        if (gelesen)
            QuyCommitRetaining(&trans);
        else
            QuyRollbackRetaining(&trans);
        // Only a failed file whose header lacks the two columns gets the text that names the
        // expected ones; all other results are reported by the reader's own check.
        if (!gelesen && !hasBankColumns(csv.header()))
            QuyErrorBox(notABankFileText(fileName));
        else
            QuyShowFileCheck(check, true);
    } catch (const std::exception& error) {
        QuyShowDbError(error, QStringLiteral("TdmQIV.ImportCSV"));
        QuyRollbackRetaining(&trans);
        throw;
    }
    // Rows committed above stay; this only closes what is still open in the transaction.
    QuyRollbackRetaining(&trans);
    // The report appears only for a committed file, because its counts would otherwise name rows
    // that were rolled back.
    if (gelesen)
        QuyInfoBox(importBericht_.Text(fileName));
    return gelesen;
}

// Books one line or notes in the report why it was left out. The entry's date is the first usable
// one of Valuta, Wertstellung and Buchungstag; the checks run from cheap to costly, so the
// database is asked only about lines that could be booked.
void TdmQIV::ImportCSVRow(TQuyCSVHandler& csv)
{
    TDateTime datum = csv.ValueAsDate(QStringLiteral("Valuta"));
    if (datum.value() <= 0)
        datum = csv.ValueAsDate(QStringLiteral("Wertstellung"));
    const TDateTime buchungstag = csv.ValueAsDate(QStringLiteral("Buchungstag"));
    if (datum.value() <= 0)
        datum = buchungstag;
    if (datum.value() <= 0)
        return importBericht_.Uebersprungen(QStringLiteral("ohne Datum"));
    const Currency betrag = csv.ValueAsCurrency(QStringLiteral("Betrag"));
    // The from-date is compared with the value date, not with the booking day: with a start on 1
    // February, a line booked on 2 February with Valuta 31 January is skipped. The start day
    // itself is included.
    if (datum < importVon_)
        return importBericht_.Uebersprungen(QStringLiteral("vor dem ") + QuyDateToStr(importVon_));
    if (betrag.isZero())
        return importBericht_.Uebersprungen(QStringLiteral("ohne Betrag"));
    if (buchungstag.value() <= 0)
        return importBericht_.Uebersprungen(QStringLiteral("ohne Buchungstag"));
    // A line booked on 30 April with Valuta 2 May is left out. When the date was taken from
    // Buchungstag both are equal and the line passes.
    if (datum > buchungstag)
        return importBericht_.Uebersprungen(QStringLiteral("mit Valuta nach dem Buchungstag"));

    // The reader has decoded the file already (UTF-8 or Windows-1252), so name and purpose are
    // taken as they are.
    QString name = csv.Value(QStringLiteral("Zahlungsgegner"));
    QString konto = csv.Value(QStringLiteral("Konto-Nr."));
    QString blz = csv.Value(QStringLiteral("BLZ"));
    const QString zweck = csv.Value(QStringLiteral("Verwendungszweck"));
    if (!applyFeeRules(konto, blz, name, zweck))
        return importBericht_.Uebersprungen(QStringLiteral("ohne Zahlungsgegner"));
    // Only a line with an account number arrives here without a name, since applyFeeRules has
    // named or rejected the others. The name becomes bank code and account number with a blank
    // between; an empty bank code is removed first, so no leading blank remains.
    if (name.isEmpty()) {
        QStringList teile{blz, konto};
        teile.removeAll(QString());
        name = teile.join(u' ');
    }
    // The texts are cut before the duplicate check and the learning, so that both compare the same
    // values that are stored. A longer name compared uncut would never match its stored entry. The
    // purpose is cut only for BEZ; the duplicate check needs it in full.
    konto = konto.left(30);
    blz = blz.left(30);
    name = name.left(60);
    const QString kurzerZweck = zweck.left(128);

    if (!betragPasst(datum, name, betrag))
        return;
    // Because uncommitted rows are seen too, two lines of one file that agree in all compared
    // fields give one entry and one duplicate.
    if (isImported(konto, blz, name, datum, zweck, betrag))
        return importBericht_.Doppelt();
    ImportedEntry entry;
    learnCategory(konto, blz, name, entry.katId, entry.kstId, entry.katKurz);
    entry.betrag = betrag;
    entry.bez = kurzerZweck;
    entry.referenz = zweck;
    entry.datum = datum;
    entry.konto = konto;
    entry.blz = blz;
    entry.name = name;
    insertImported(entry);
}

// Checks the amount against the limit of the column before the insert, so that one oversized
// amount costs only its own line and not, through a database error, the whole file.
bool TdmQIV::betragPasst(TDateTime datum, const QString& name, Currency betrag)
{
    const QString fault = QuyAmountLimitFault(QStringLiteral("VQ_QIVEA"), QStringLiteral("BETRAG"),
                                              QStringLiteral("Betrag"), betrag);
    if (fault.isEmpty())
        return true;
    importBericht_.Uebersprungen(QStringLiteral("mit zu großem Betrag"));
    // Both values go into one arg() call, so a "%1" or "%2" inside the name is not replaced. The
    // fault text is appended afterwards for the same reason, with its line breaks turned into
    // blanks to keep the note on one line.
    importBericht_.Hinweis(QStringLiteral("Der Umsatz vom %1 von %2 wurde nicht importiert: ")
                               .arg(QuyDateToStr(datum), name) +
                           QString(fault).replace(u'\r', u' '));
    return false;
}

// Writes the entry and counts it as taken over. KURZ is the category's short name, else the
// counterparty, else the purpose, cut to 60 characters. The full purpose goes into BEM and
// GEGENKENNUNG; isImported compares the latter, so shortening it here would let the same line in
// again at the next import.
void TdmQIV::insertImported(const ImportedEntry& entry)
{
    QString kurz = entry.katKurz;
    if (kurz.isEmpty())
        kurz = entry.name;
    if (kurz.isEmpty())
        kurz = entry.bez;
    rows.insert({.QIV_ID = importKonto_,
                 .KAT_ID = entry.katId,
                 .KST_ID = entry.kstId,
                 .BELEG = importBeleg_,
                 .BETRAG = entry.betrag,
                 .KURZ = QuyCapitalizeWords(kurz.left(60)),
                 .BEZ = QuyCapitalizeWords(entry.bez),
                 .BEM = entry.referenz,
                 .SEPAINFO = entry.sepaInfo,
                 .GEGENKENNUNG = entry.referenz,
                 .DATUM = entry.datum,
                 .GEGENKONTO = entry.konto,
                 .GEGENBLZ = entry.blz,
                 .GEGENIBAN = entry.iban,
                 .GEGENINHABER = entry.name,
                 .ERFASSTVON = Datenbank()->BearbeiterID,
                 .ERFASSTAM = QuySystemNow()});
    importBericht_.Uebernommen();
}

// The statement stays fixed, and the OHNE_ parameters switch conditions off. With an empty account
// number OHNE_KONTO is 1 and the stored number is not compared, so the line also matches an entry
// that has one. An empty purpose is stricter: it matches only entries whose GEGENKENNUNG is NULL.
bool TdmQIV::isImported(const QString& konto, const QString& blz, const QString& name,
                        TDateTime datum, const QString& zweck, Currency betrag)
{
    // An empty purpose is stored as NULL, which no comparison would find again.
    const bool ohneZweck = zweck.trimmed().isEmpty();
    QuySetParamInt(quDoppelt, QStringLiteral("QIV_ID"), importKonto_);
    QuySetParamIntValue(quDoppelt, QStringLiteral("OHNE_KONTO"), konto.isEmpty());
    QuySetParamStr(quDoppelt, QStringLiteral("GEGENKONTO"), konto);
    QuySetParamIntValue(quDoppelt, QStringLiteral("OHNE_BLZ"), blz.isEmpty());
    QuySetParamStr(quDoppelt, QStringLiteral("GEGENBLZ"), blz);
    QuySetParamStr(quDoppelt, QStringLiteral("GEGENINHABER"), name);
    QuySetParamDate(quDoppelt, QStringLiteral("DATUM"), datum);
    QuySetParamCurr(quDoppelt, QStringLiteral("BETRAG"), betrag);
    QuySetParamIntValue(quDoppelt, QStringLiteral("OHNE_ZWECK"), ohneZweck);
    QuySetParamStr(quDoppelt, QStringLiteral("GEGENKENNUNG"), ohneZweck ? QString() : zweck);
    return queryInt(quDoppelt) != 0;
}

// Leaves the three outputs as they are when no entry has this ID, so the caller's starting values
// remain.
void TdmQIV::categoryOfEntry(int id, int& katId, int& kstId, QString& katKurz)
{
    QuySetParamInt(quEintrag, QStringLiteral("ID"), id);
    QuyExecQuery(quEintrag);
    if (!quEintrag.eof()) {
        katId = quEintrag.field(0).asInteger();
        kstId = quEintrag.field(1).asInteger();
        katKurz = quEintrag.field(2).asString().trimmed();
    }
    quEintrag.close();
}

// Asks the database once per counterparty and file. A search without a result is cached too, so
// many lines of an unknown counterparty cost one lookup.
void TdmQIV::learnCategory(const QString& konto, const QString& blz, const QString& name,
                           int& katId, int& kstId, QString& katKurz)
{
    // The entries this file adds carry what was learnt for their counterparty, so asking the
    // database again would give the same answer.
    const QString schluessel = konto + u'\n' + blz + u'\n' + name;
    if (const auto found = gelernt_.constFind(schluessel); found != gelernt_.cend()) {
        katId = found->katId;
        kstId = found->kstId;
        katKurz = found->katKurz;
        return;
    }
    learnCategoryFromDatabase(konto, blz, name, katId, kstId, katKurz);
    gelernt_.insert(schluessel, {katId, kstId, katKurz});
}

// Tries three sources in turn: the newest entry of the same counterparty in this account, then a
// category whose short name equals the counterparty's name, and for such a category the highest
// KST_ID booked with it in any account. What no source supplies stays as passed in.
void TdmQIV::learnCategoryFromDatabase(const QString& konto, const QString& blz,
                                       const QString& name, int& katId, int& kstId,
                                       QString& katKurz)
{
    QuySetParamInt(quGelernt, QStringLiteral("QIV_ID"), importKonto_);
    QuySetParamStr(quGelernt, QStringLiteral("GEGENINHABER"), name);
    QuySetParamStr(quGelernt, QStringLiteral("GEGENKONTO"), konto);
    QuySetParamStr(quGelernt, QStringLiteral("GEGENBLZ"), blz);
    if (const int letzteId = queryInt(quGelernt))
        categoryOfEntry(letzteId, katId, kstId, katKurz);
    // A category from an earlier entry is final, together with that entry's KST_ID even if this is
    // 0.
    if (katId != 0)
        return;
    QuySetSQL(qu, QStringLiteral("SELECT FIRST 1 ID, KURZ FROM VQ_QIVKAT WHERE KURZ=:KURZ "
                                 "ORDER BY ID"));
    QuySetParamStr(qu, QStringLiteral("KURZ"), name);
    QuyExecQuery(qu);
    if (!qu.eof()) {
        katId = qu.field(0).asInteger();
        katKurz = qu.field(1).asString().trimmed();
    }
    qu.close();
    // A KST_ID can already be set here, from an earlier entry that had no category; it is kept and
    // not replaced by the guess below.
    if (katId == 0 || kstId != 0)
        return;
    QuySetSQL(qu, QStringLiteral("SELECT MAX(KST_ID) FROM VQ_QIVEA WHERE KAT_ID=:KAT_ID"));
    QuySetParamInt(qu, QStringLiteral("KAT_ID"), katId);
    kstId = queryInt();
}

// Books the amount on the first day of each month in the year of the given date, whose day and
// month play no part. Months that begin on or before the account's closing date are left out: a
// closing on 31 March leaves nine entries, April to December. The whole series is committed at
// once.
bool TdmQIV::InsertMonthly(const QString& beleg, const QString& kurz, TDateTime datum,
                           Currency betrag, int kontoId, int katId, int kstId)
{
    const TDateTime abschluss = GetKassenabschluss(kontoId);
    try {
        TDateTime monat = TDateTime::encodeDate(datum.year(), 1, 1);
        for (int i = 0; i < 12; ++i, monat = QuyIncMonth(monat, 1)) {
            // The closing day itself counts as closed, so a closing on 1 April also leaves out
            // April.
            if (monat <= abschluss)
                continue;
            rows.insert({.QIV_ID = kontoId,
                         .KAT_ID = katId,
                         .KST_ID = kstId,
                         .BELEG = beleg,
                         .BETRAG = betrag,
                         .KURZ = kurz + u' ' + QuyMonthYearText(monat),
                         .DATUM = monat,
                         .ERFASSTVON = Datenbank()->BearbeiterID,
                         .ERFASSTAM = QuyToday()},
                        QivEARows::Texts::CutToColumns);
        }
        QuyCommitRetaining(&trans);
    } catch (...) {
        // Half a year of a series would be committed by the next commit of the module.
        QuyRollbackRetaining(&trans);
        throw;
    }
    return true;
}

// Gives an empty date both for an unknown account and for one without a closing date, so callers
// cannot tell the two apart. The time of day is dropped.
TDateTime TdmQIV::GetKassenabschluss(int kontoId)
{
    QuySetSQL(qu, QStringLiteral("SELECT B.KABSCHLUSS FROM VQ_QIV B WHERE B.ID=:ID"));
    QuySetParamIntValue(qu, QStringLiteral("ID"), kontoId);
    QuyExecQuery(qu);
    const TDateTime abschluss =
        qu.eof() || qu.field(0).isNull() ? TDateTime() : qu.field(0).asDateTime().datePart();
    qu.close();
    return abschluss;
}

// Changes entries across accounts, so the right, the user's consent and the backup check must all
// pass first; a true result of CheckDatensicherung ends the call.
bool TdmQIV::SetKurzFromKategorie()
{
    if (!mayChangeAllAccounts())
        return false;
    if (!QuyAskYesNo(QStringLiteral("Wollen Sie den Kurznamen aller Umsätze\rdurch den Kurznamen "
                                    "der zugehörigen Kategorie ersetzen?")))
        return false;
    if (dmPAR()->CheckDatensicherung())
        return false;
    rows.setKurzFromKategorie();
    QuyCommitRetaining(&trans);
    return true;
}

void TdmQIV::NewBelegNummer(int mode, int format, int kontoId, TDateTime datum, QString& beleg)
{
    dmOT()->NewQivBelegNummer(qu, mode, format, kontoId, datum, beleg);
}

// Right, backup check and confirmation come before the first delete. A false result and an
// exception both roll back, so a partly done deletion cannot slip into a later commit.
bool TdmQIV::DeleteAll()
{
    if (!mayChangeAllAccounts() || dmPAR()->CheckDatensicherung())
        return false;
    if (!QuyConfirm(QStringLiteral("Wollen Sie wirklich alle Eingaben für Tessaro löschen?")))
        return false;
    bool geloescht = false;
    try {
        geloescht = dmDelete()->DeleteQivDaten(trans);
    } catch (...) {
        QuyRollbackRetaining(&trans);
        throw;
    }
    if (!geloescht) {
        QuyRollbackRetaining(&trans);
        return false;
    }
    QuyCommitRetaining(&trans);
    // The cache is reloaded only after the commit, when the deletion is final.
    dmFast()->LoadAll();
    return true;
}

TdmQIV* dmQIV()
{
    // The application object owns the module; the QPointer turns null when the module is
    // destroyed, so no dangling pointer is left here.
    static QPointer<TdmQIV> instance;
    return QuyModuleInstance(
        instance, [] { return new TdmQIV(&Datenbank()->dbMandant, QCoreApplication::instance()); });
}

// Replaces the tree's content with the nodes of one statistic and one source. It reads through the
// caller's query, so a result still open there is lost. The ID 0 leaves the tree empty without
// asking the database.
void TdmQIV::LoadStatistikBaum(fb::Query& query, TQuyBaum* baum, int quelle, int statistikId)
{
    baum->Clear();
    if (statistikId == 0)
        return;
    QuyExecSQL(query,
               QStringLiteral("SELECT * FROM VQ_QIVSTATX WHERE QIVSTAT_ID=:QIVSTAT_ID AND "
                              "QUELLE=:QUELLE ORDER BY LFDNR"),
               {{"QIVSTAT_ID", statistikId}, {"QUELLE", quelle}});
    baum->BeginUpdate();
    for (; !query.eof(); query.next()) {
        auto knoten = std::make_unique<TQIVStatX_Knoten>();
        knoten->Nr = query.fieldByName(QStringLiteral("ID")).asInteger();
        knoten->LfdNr = query.fieldByName(QStringLiteral("LFDNR")).asInteger();
        knoten->VaterId = query.fieldByName(QStringLiteral("VATER_ID")).asInteger();
        knoten->SetText(query.fieldByName(QStringLiteral("KURZ")).asString());
        knoten->Quelle = query.fieldByName(QStringLiteral("QUELLE")).asInteger();
        knoten->QuelleId = query.fieldByName(QStringLiteral("QUELLE_ID")).asInteger();
        // The tree takes over the node here, so all its fields must be set before this call. The
        // rows come sorted by LFDNR, and EBENE gives the level at which each node is added.
        baum->AddObjekt(query.fieldByName(QStringLiteral("EBENE")).asInteger(), std::move(knoten));
    }
    query.close();
    baum->EndUpdate();
}
