// The camt.052 import of the cash-book data module.
#include "base/dates/date_format.h"
#include "base/db/db_error_report.h"
#include "base/db/db_exec.h"
#include "base/db/db_params.h"
#include "base/db/db_transactions.h"
#include "base/file_messages.h"
#include "base/message_boxes.h"
#include "base/text/number_format.h"
#include "cashbook/import/dm_qiv.h"
#include "cashbook/import/dm_sepa_camt.h"

namespace {

// Only the text is trimmed, so the word has to be given without surrounding blanks.
bool equalsIgnoringCase(const QString& text, const char* word)
{
    return text.trimmed().compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
}

// An entry that carries only the bank's reference counts when its additional information is
// one of the bank's own postings.
bool isBankPosting(const QString& info)
{
    // The whole information has to match one of these words, not just begin with it: " Rechnung "
    // counts, "RECHNUNG 4711" does not.
    for (const char* word : {"ENTGELTABSCHLUSS", "RECHNUNG", "EINZAHLUNG"})
        if (equalsIgnoringCase(info, word))
            return true;
    return false;
}

// An IBAN as it compares: without blanks, upper case.
QString plainIban(const QString& iban)
{
    QString plain;
    // "de12 3456" becomes "DE123456". Text that is empty or all blanks gives an empty result,
    // which ImportCAMTRecord takes as an unknown IBAN.
    for (const QChar c : iban)
        if (!c.isSpace())
            plain += c.toUpper();
    return plain;
}

} // namespace

bool TdmQIV::ImportCAMT(int kontoId, const QString& beleg, bool utf8, TDateTime vonDatum,
                        const QString& zipFile)
{
    if (kontoId == 0)
        return false;
    importUtf8_ = utf8;
    importKonto_ = kontoId;
    importVon_ = vonDatum;
    importBeleg_ = beleg;
    // Tested before the transaction is touched, so a missing file leaves pending work and the last
    // report as they were.
    if (!QuyFileExistsMsg(zipFile, true))
        return false;
    // Drops uncommitted work the module's transaction may still hold; otherwise the commit below
    // would write it together with this import.
    QuyRollbackRetaining(&trans);
    // The report is a member shared by all imports of the module, and its counts would otherwise
    // run on from the previous one.
    importBericht_.Clear();
    if (!lockKonto())
        return false;
    bool imported = false;
    try {
        QuySetSQL(qu, QStringLiteral("SELECT IBAN FROM VQ_QIV WHERE ID = :ID"));
        QuySetParamIntValue(qu, QStringLiteral("ID"), kontoId);
        QuyExecQuery(qu);
        // An account without a row or without an IBAN leaves this empty, which switches off the
        // comparison with the report's IBAN in ImportCAMTRecord.
        importIban_ = qu.eof() ? QString() : plainIban(qu.field(0).asString());
        qu.close();
        TdmSepaCamt* camt = dmSepaCamt();
        // ImportCAMTRecord always answers true and an empty table counts as true, so only a failed
        // ReadZip leads to the rollback. An archive without entries is committed and reported with
        // 0 turnovers.
        imported = camt->ReadZip(zipFile) &&
                   camt->ForEachEntry([this](const TQuySepaCamtQivEARecord& record) {
                       return ImportCAMTRecord(record);
                   });
        if (imported)
            QuyCommitRetaining(&trans);
        else
            QuyRollbackRetaining(&trans);
    } catch (const std::exception& error) {
        QuyShowDbError(error, QStringLiteral("TdmQIV.ImportCAMT"));
        QuyRollbackRetaining(&trans);
        throw;
    }
    QuyRollbackRetaining(&trans);
    // The box comes after the commit, so the turnovers it counts as taken are already stored.
    if (imported)
        QuyInfoBox(importBericht_.Text(zipFile));
    return imported;
}

// The tests run in a fixed order and the first that fails decides how the entry is reported. An
// entry that is both too old and without amount counts once, under the date.
bool TdmQIV::ImportCAMTRecord(const TQuySepaCamtQivEARecord& record)
{
    // A report of another account is not booked into this one, nor is an entry in another
    // currency or one the bank has not booked yet; the user learns of each after the import.
    const QString eigeneIban = plainIban(record.EigeneIBAN);
    if (!importIban_.isEmpty() && !eigeneIban.isEmpty() && eigeneIban != importIban_) {
        // All three texts go in with a single arg call, so a "%2" inside a file name is not taken
        // for a place marker. The sentence is the same for all entries of one report, so Hinweis
        // keeps it once.
        const QString hinweis = QStringLiteral("Der Kontoauszug in %1 gehört zum Konto %2, nicht "
                                               "zu %3. Seine Umsätze wurden nicht importiert.")
                                    .arg(record.Datei, eigeneIban, importIban_);
        importBericht_.Hinweis(hinweis);
        return true;
    }
    // The from-date itself is included: with the 1st of March, an entry of that day is taken and
    // one of the last day of February is not.
    if (record.Datum < importVon_) {
        importBericht_.Uebersprungen(QStringLiteral("vor dem ") + QuyDateToStr(importVon_));
        return true;
    }
    if (record.Betrag.isZero()) {
        importBericht_.Uebersprungen(QStringLiteral("ohne Betrag"));
        return true;
    }
    const QString umsatz =
        QStringLiteral("Der Umsatz vom %1 über %2 in %3")
            .arg(QuyDateToStr(record.Datum), QuyFormatN(record.Betrag), record.Datei);
    // Euro entries arrive with an empty currency, because ReadZip removes the euro attribute
    // before parsing; text here therefore means a foreign currency.
    if (!record.Waehrung.isEmpty()) {
        importBericht_.Hinweis(umsatz + QStringLiteral(" lautet auf ") + record.Waehrung +
                               QStringLiteral(" und wurde nicht importiert."));
        return true;
    }
    // An entry without a status passes as booked.
    if (!record.Status.isEmpty() && record.Status != QLatin1String("BOOK")) {
        importBericht_.Hinweis(umsatz + QStringLiteral(" ist nicht gebucht (Status ") +
                               record.Status + QStringLiteral(") und wurde nicht importiert."));
        return true;
    }
    QString iban = record.GegenIBAN.trimmed();
    QString name = record.GegenInhaber.trimmed();
    const QString referenz = record.Referenz.trimmed();
    const QString info = record.AddtlNtryInf.trimmed();
    // Without IBAN and name, the entry is kept only when it has a reference and is one of the
    // bank's own postings. Its information then serves as the name, for example
    // "ENTGELTABSCHLUSS".
    if (iban.isEmpty() && name.isEmpty()) {
        if (referenz.isEmpty() || !isBankPosting(info)) {
            importBericht_.Uebersprungen(QStringLiteral("ohne Zahlungsgegner"));
            return true;
        }
        name = info;
    }
    if (name.isEmpty())
        name = iban;
    // Cut before the lookup, so that earlierCamtEntry searches for the same shortened name that is
    // handed to insertImported.
    iban = iban.left(34);
    name = name.left(60);
    const QString bez = record.Bez.left(128);

    // The reference counts only within this account. The query runs in the import's own
    // transaction, so a reference that comes twice in one archive is found as well.
    if (!referenz.isEmpty()) {
        QuySetSQL(qu, QStringLiteral("SELECT COUNT(*) FROM VQ_QIVEA WHERE QIV_ID = :QIV_ID AND "
                                     "GEGENKENNUNG = :GEGENKENNUNG"));
        QuySetParamIntValue(qu, QStringLiteral("QIV_ID"), importKonto_);
        QuySetParamStr(qu, QStringLiteral("GEGENKENNUNG"), referenz);
        if (queryInt() > 0) {
            importBericht_.Doppelt();
            return true;
        }
    }

    // Own credit-card statements name the card company, not who was paid: nothing is learnt.
    const bool kreditkarte = equalsIgnoringCase(info, "EIGENE KREDITKARTENABRECHN.");
    if (kreditkarte)
        name.clear();
    // betragPasst writes its own remark, so nothing is counted here.
    if (!betragPasst(record.Datum, name, record.Betrag))
        return true;
    ImportedEntry entry;
    // Without an earlier entry the ids stay 0 and are stored as NULL.
    if (const int earlier = kreditkarte ? 0 : earlierCamtEntry(info, name))
        categoryOfEntry(earlier, entry.katId, entry.kstId, entry.katKurz);
    entry.betrag = record.Betrag;
    entry.bez = bez;
    entry.referenz = referenz;
    entry.datum = record.Datum;
    entry.iban = iban;
    entry.name = name;
    entry.sepaInfo = info.left(128);
    insertImported(entry);
    return true;
}

// The highest ID stands for the latest entry, so a category the user corrected there is the one
// learnt next time.
int TdmQIV::earlierCamtEntry(const QString& info, const QString& name)
{
    // Cash-machine withdrawals share their category, whoever the bank names as counterparty.
    if (equalsIgnoringCase(info, "GELDAUTOMAT")) {
        QuySetSQL(qu, QStringLiteral("SELECT MAX(ID) FROM VQ_QIVEA WHERE QIV_ID = :QIV_ID AND "
                                     "SEPAINFO = :SEPAINFO"));
        QuySetParamIntValue(qu, QStringLiteral("QIV_ID"), importKonto_);
        QuySetParamStr(qu, QStringLiteral("SEPAINFO"), info);
        if (const int id = queryInt())
            return id;
    }
    // Name and information must both match, so different kinds of posting with one counterparty
    // can learn different categories.
    QuySetSQL(qu, QStringLiteral("SELECT MAX(ID) FROM VQ_QIVEA WHERE QIV_ID = :QIV_ID AND "
                                 "GEGENINHABER = :GEGENINHABER AND SEPAINFO = :SEPAINFO"));
    QuySetParamIntValue(qu, QStringLiteral("QIV_ID"), importKonto_);
    QuySetParamStr(qu, QStringLiteral("GEGENINHABER"), name);
    QuySetParamStr(qu, QStringLiteral("SEPAINFO"), info);
    return queryInt();
}
