// The last steps of a SEPA run, after its positions are booked: the mandates used, the header
// read back, the file's name, and every payment handed to the writer.

#include "base/banking/sepa_text.h"
#include "base/dates/date_text.h"
#include "base/db/db_exec.h"
#include "base/db/db_record_columns.h"
#include "base/developer_flag.h"
#include "base/text/file_name_text.h"
#include "base/text/number_format.h"
#include "base/text/string_charsets.h"
#include "base/text/string_join.h"
#include "base/text/string_search.h"
#include "payments/run_output_file.h"
#include "payments/sepa/dm_sepa_lauf.h"
#include "payments/sepa/sepa_protocol.h"
#include "services/resolvers/dm_get_adr.h"
#include "services/resolvers/dm_get_kind.h"
#include "services/tables/dta_rows.h"
#include "services/tables/dtaiban_rows.h"
#include "services/tools/tools_bank.h"

#include <vector>

// One payment of a run: a payer and child's sum (per child) or a payer total (per payer), with
// the payer's bank details and mandate and the child's mandate.
struct TdmSEPALauf::Zahlung
{
    // Never 0 in practice for a payment: both statements join the payer's row in VQ_ADR by an
    // inner join.
    int ZAHLER_ID = 0;
    QString ZAHLER_KURZ;
    QString IBAN;
    QString BIC;
    QString ZAHLER_KONTO;
    TDateTime ZAHLER_MANDATDATUM;
    QString ZAHLER_MANDATSREFERENZ;
    // Signed: above zero the payer owes it, below zero the payer has a credit. addPayment checks
    // the sign against the run's direction.
    Currency BETRAG;
    // Both purposes are filled only for payer totals; per child the statement delivers NULL and
    // the purpose is built from VZweckMaske.
    QString VZWECK1;
    QString VZWECK2;
    // 0 where the sum belongs to no child: a payer total, or the dunning fees of a per-child run.
    int KIND_ID = 0;
    QString KIND_KURZ;
    QString NAM;
    QString VOR;
    QString KIND_KONTO;
    TDateTime KIND_MANDATDATUM;
    QString KIND_MANDATSREFERENZ;
};

namespace {

using Zahlung = TdmSEPALauf::Zahlung;

// Both statements of WriteSEPAFile deliver every one of these names, with NULL where their mode
// has no value. A column added here has to be added to both.
constexpr RecordColumn<Zahlung> kZahlung[] = {
    {"ZAHLER_ID", &Zahlung::ZAHLER_ID},
    {"ZAHLER_KURZ", &Zahlung::ZAHLER_KURZ},
    {"IBAN", &Zahlung::IBAN},
    {"BIC", &Zahlung::BIC},
    {"ZAHLER_KONTO", &Zahlung::ZAHLER_KONTO},
    {"ZAHLER_MANDATDATUM", &Zahlung::ZAHLER_MANDATDATUM},
    {"ZAHLER_MANDATSREFERENZ", &Zahlung::ZAHLER_MANDATSREFERENZ},
    {"BETRAG", &Zahlung::BETRAG},
    {"VZWECK1", &Zahlung::VZWECK1},
    {"VZWECK2", &Zahlung::VZWECK2},
    {"KIND_ID", &Zahlung::KIND_ID},
    {"KIND_KURZ", &Zahlung::KIND_KURZ},
    {"NAM", &Zahlung::NAM},
    {"VOR", &Zahlung::VOR},
    {"KIND_KONTO", &Zahlung::KIND_KONTO},
    {"KIND_MANDATDATUM", &Zahlung::KIND_MANDATDATUM},
    {"KIND_MANDATSREFERENZ", &Zahlung::KIND_MANDATSREFERENZ},
};

// The common head of both payment statements. It ends in a comma, so the mode's own columns must
// follow, and the statement must give VQ_ADR the alias A.
const QString kZahlerSelect = QStringLiteral(
    "SELECT A.ID ZAHLER_ID, A.KURZ ZAHLER_KURZ, A.IBAN, A.BIC, A.BVAKTENZ ZAHLER_KONTO, "
    "A.MANDATDATUM ZAHLER_MANDATDATUM, A.MANDATSREFERENZ ZAHLER_MANDATSREFERENZ, ");

// A mandate as a payer or child holds it.
struct Mandat
{
    // Together with the run id this is what the lookup of a payment's mandate starts from, so it
    // must be the same id the payment carries.
    int ID = 0; // the payer or child
    QString IBAN;
    QString MANDATSREFERENZ;
    TDateTime MANDATDATUM;
};

constexpr RecordColumn<Mandat> kMandat[] = {
    {"ID", &Mandat::ID},
    {"IBAN", &Mandat::IBAN},
    {"MANDATSREFERENZ", &Mandat::MANDATSREFERENZ},
    {"MANDATDATUM", &Mandat::MANDATDATUM},
};

} // namespace

// Reads the payers of the run from VQ_DTAY and stores one mandate for each, or in per-child mode
// one for each of the payer's children in the run. It has to run before WriteSEPAFile: the
// payments ask there whether their mandate belongs to this run, which makes a standard debit a
// first collection.
void TdmSEPALauf::StoreMandates(TSEPARecord& r)
{
    QuyExecSQL(qu,
               QStringLiteral("SELECT DISTINCT Y.ZAHLER_ID ID, A.IBAN, A.MANDATSREFERENZ, "
                              "A.MANDATDATUM FROM VQ_DTAY Y JOIN VQ_ADR A ON A.ID = Y.ZAHLER_ID "
                              "WHERE Y.DTA_ID = :DTA_ID ORDER BY Y.ZAHLER_ID"),
               {{"DTA_ID", r.DtaId}});
    // The loop body executes qu again, so the payers must be completely loaded before the first
    // pass.
    for (const Mandat& zahler : loadRecords(qu, kMandat)) {
        // Child id 0 marks the payer's own mandate; AddPayerPayment looks it up with the same 0.
        if (r.FuerKunde != 1) {
            StoreMandate(r, zahler.IBAN, zahler.MANDATSREFERENZ, zahler.ID, 0, zahler.MANDATDATUM);
            continue;
        }
        // The children come from the run's positions through the contribution rows. Dunning fees
        // ('M') are left out because they belong to no child, and DISTINCT reduces a child with
        // several positions to one row. The IBAN is NULL only to fill the column map, as the
        // payer's IBAN is stored.
        QuyExecSQL(qu,
                   QStringLiteral("SELECT DISTINCT K.ID, NULL IBAN, K.MANDATSREFERENZ, "
                                  "K.MANDATDATUM FROM VQ_DTAX D JOIN VQ_BEILISX X ON X.ID = "
                                  "D.BEILISX_ID JOIN VQ_KIND K ON K.ID = X.KIND_ID WHERE D.DTA_ID "
                                  "= :DTA_ID AND D.ZAHLER_ID = :ZAHLER_ID AND D.POSART <> 'M'"),
                   {{"DTA_ID", r.DtaId}, {"ZAHLER_ID", zahler.ID}});
        for (const Mandat& kind : loadRecords(qu, kMandat))
            StoreMandate(r, zahler.IBAN, kind.MANDATSREFERENZ, zahler.ID, kind.ID,
                         kind.MANDATDATUM);
    }
}

int TdmSEPALauf::StoreMandate(TSEPARecord& r, const QString& iban, const QString& referenz,
                              int zahlerId, int kindId, TDateTime datum)
{
    DtaIbanRows mandate(tr);
    // IBAN, reference and date are searched together. If a payer keeps the reference but changes
    // the IBAN, nothing is found and a new row is inserted for this run.
    if (const int id = mandate.find(iban, referenz, datum); id != 0)
        return id;
    return mandate.insert(r.DtaId, iban, referenz, datum, zahlerId, kindId);
}

// Replaces the run's parameters by what its header row holds, so that file name and payments
// follow the stored run. Fields without a header column here, such as Testlauf, Protokoll and
// Ausgabeverzeichnis, keep the caller's values.
void TdmSEPALauf::ReadRun(TSEPARecord& r)
{
    const TDtaKopf kopf = DtaRows(tr).read(r.DtaId);
    r.DtaId = kopf.ID;
    r.Laufdatum = kopf.DATUM;
    r.Ausfuehrungsdatum = kopf.FAELLIGAM;
    r.SeqTp = kopf.SEPA_SEQTP;
    r.OhneBIC = kopf.SEPA_OHNEBIC != 0;
    r.EinreicherId = kopf.EINREICHER_ID;
    r.Bez = kopf.BEZ;
    r.Bez2 = kopf.BEZ2;
    r.KitaId = kopf.NURFUERKITA;
    // Only "L" means direct debits; any other kind is treated as a run of transfers.
    r.Lastschrift = kopf.DTAART == u"L";
    r.Von = kopf.VON;
    r.Bis = kopf.BIS;
    r.FuerKunde = kopf.SEPA_FUERKUNDE;
    r.VZweckMaske = kopf.VZWECKMASKE;
    // Needs Von and Bis from the header, so it stays behind them. The text later replaces MM/JJ in
    // the purpose.
    r.Zeitraum = SEPAPeriodText(r.Von, r.Bis);
}

// Direct debits of run 42 for KitaId 7 give a name that starts with SEPA_L_7_ and ends with _42;
// without a KitaId the 7_ is missing. The run id keeps two runs of the same period and name apart.
QString TdmSEPALauf::SEPAFileName(const TSEPARecord& r) const
{
    QString name = QuyIncludeBackslash(r.Ausgabeverzeichnis) + QStringLiteral("SEPA_") +
                   (r.Lastschrift ? QStringLiteral("L_") : QStringLiteral("U_"));
    if (r.KitaId != 0)
        name += QString::number(r.KitaId) + u'_';
    name += QuyDateToYMSep(QStringLiteral("_"), r.Bis) + u'_' + QuyToSafeName(r.Bez) + u'_' +
            QString::number(r.DtaId);
    return name + (QuyIsMeinComputer() ? QStringLiteral(".quySepaXml") : QStringLiteral(".xml"));
}

// Sets the sender, adds the payments, validates and only then saves. A payment against the run's
// direction is reported and the loop goes on, but an IBAN, BIC or mandate the writer refuses
// throws EZymSEPAError, which is not caught here and ends the run's collection.
bool TdmSEPALauf::WriteSEPAFile(TSEPARecord& r, const QString& fileName)
{
    SEPAProtocol p(r);
    // Empties only the payments; the sender's data are set again below.
    sepa_.Clear();
    TdmGetAdr& adr = *dmGetAdr();
    sepa_.SetGlaeubigerID(adr.GetGlaeubigerID(r.EinreicherId));
    sepa_.SetBIC(adr.GetBIC(r.EinreicherId));
    sepa_.SetIBAN(adr.GetIBAN(r.EinreicherId));
    sepa_.SetAbsender(SEPAText(adr.GetKontoinhaber(r.EinreicherId)));
    sepa_.SetAusfuehrungsdatum(r.Ausfuehrungsdatum);
    // The run id becomes the message id and the id of the payment blocks in the file.
    sepa_.NachrichtenNr = r.DtaId;
    // Must be set before the first payment is added, because the writer's BIC check depends on it.
    sepa_.SetOhneBIC(r.OhneBIC);

    // Errors counted earlier in the run do not block the file here, only those added while the
    // payments are handed over.
    const int fehlerVorher = r.Fehler;
    // The test for 'M' stands in the join condition: in the WHERE clause it would drop the fees
    // from the file. So a payer with 100 for one child, 80 for another and 5 of dunning fees gets
    // three payments, the last without a child.
    if (r.FuerKunde == 1) {
        // Dunning fees belong to no child: they go as a payment of the payer alone.
        QuyExecSQL(
            qu,
            kZahlerSelect +
                QStringLiteral("SUM(D.BETRAG) BETRAG, NULL VZWECK1, NULL VZWECK2, K.ID KIND_ID, "
                               "K.KURZ KIND_KURZ, K.NAM, "
                               "K.VOR, K.BVAKTENZ KIND_KONTO, K.MANDATDATUM KIND_MANDATDATUM, "
                               "K.MANDATSREFERENZ KIND_MANDATSREFERENZ FROM VQ_DTAX D JOIN VQ_ADR "
                               "A ON A.ID = D.ZAHLER_ID LEFT JOIN VQ_BEILISX X ON X.ID = "
                               "D.BEILISX_ID AND D.POSART <> 'M' LEFT JOIN VQ_KIND K ON K.ID = "
                               "X.KIND_ID WHERE D.DTA_ID = :DTA_ID GROUP BY A.ID, A.KURZ, A.IBAN, "
                               "A.BIC, A.BVAKTENZ, A.MANDATDATUM, A.MANDATSREFERENZ, K.ID, "
                               "K.KURZ, K.NAM, K.VOR, K.BVAKTENZ, K.MANDATDATUM, "
                               "K.MANDATSREFERENZ ORDER BY A.KURZ, K.KURZ"),
            {{"DTA_ID", r.DtaId}});
        for (const Zahlung& zahlung : loadRecords(qu, kZahlung))
            AddChildPayment(r, zahlung);
    } else {
        // Amount and purposes were already worked out per payer in VQ_DTAY; no position is summed
        // again.
        QuyExecSQL(
            qu,
            kZahlerSelect +
                QStringLiteral("Y.BETRAG, Y.VZWECK1, Y.VZWECK2, NULL KIND_ID, NULL "
                               "KIND_KURZ, NULL NAM, NULL VOR, NULL KIND_KONTO, NULL "
                               "KIND_MANDATDATUM, NULL KIND_MANDATSREFERENZ FROM VQ_DTAY Y JOIN "
                               "VQ_ADR A ON A.ID = Y.ZAHLER_ID WHERE Y.DTA_ID = :DTA_ID "
                               "ORDER BY Y.ID"),
            {{"DTA_ID", r.DtaId}});
        for (const Zahlung& zahlung : loadRecords(qu, kZahlung))
            AddPayerPayment(r, zahlung);
    }

    QStringList meldungen;
    // Collects every objection at once. The messages are plain lines; the error below counts once
    // for all of them.
    const bool gueltig = sepa_.Validate(&meldungen);
    for (const QString& meldung : meldungen)
        p.line(meldung);
    if (!gueltig || r.Fehler != fehlerVorher) {
        p.error(QStringLiteral("Die SEPA-Datei kann nicht geschrieben werden."));
        return false;
    }
    // A test run stops only after validation, so it reports the same objections as a real run.
    if (r.Testlauf)
        return true;
    // Written beside its final name; the commit of the run gives it that name.
    file_ = std::make_unique<RunOutputFile>(fileName);
    try {
        sepa_.SaveToFile(file_->partName());
    } catch (const QuyException&) {
        // The message names the folder the user chose, not the part file.
        p.error(QStringLiteral("Die SEPA-Datei kann nicht in das Verzeichnis ") +
                r.Ausgabeverzeichnis + QStringLiteral(" geschrieben werden."));
        return false;
    }
    return true;
}

// Finds the mandate and builds the purpose for one payer and child, then leaves direction and
// sequence to addPayment.
void TdmSEPALauf::AddChildPayment(TSEPARecord& r, const Zahlung& z)
{
    // Charges and credits that cancel out, such as 50 and -50, give no payment.
    if (z.BETRAG.isZero())
        return;
    // The id is the child's reference, else the child's account, else the payer's account. If all
    // are empty, the writer refuses a debit.
    QString mandat = SEPAMandateReference(z.KIND_MANDATSREFERENZ);
    if (mandat.trimmed().isEmpty())
        mandat = z.KIND_KONTO;
    if (mandat.trimmed().isEmpty())
        mandat = z.ZAHLER_KONTO;
    // The date falls back on its own, whether or not the reference did.
    const TDateTime mandatDatum =
        z.KIND_MANDATDATUM.value() > 0 ? z.KIND_MANDATDATUM : z.ZAHLER_MANDATDATUM;
    // Names as they appear in the mask, replaced one after the other. With Bez "Beitrag" and
    // KitaId 7 the mask "BEZ KITANR" becomes "Beitrag 7"; without a KitaId the name is replaced by
    // nothing instead of staying in the purpose.
    const std::pair<const char*, QString> platzhalter[] = {
        {"VORNAMEN", z.VOR},
        {"NACHNAMEN", z.NAM},
        {"PKKIND", z.KIND_ID != 0 ? dmGetKind()->GetBVAktenzAm(z.KIND_ID, r.Laufdatum) : QString()},
        {"PKZAHLER", z.ZAHLER_KONTO},
        {"MM/JJ", r.Zeitraum},
        {"BEZ", r.Bez},
        {"KITANR", r.KitaId != 0 ? QString::number(r.KitaId) : QString()},
    };
    QString zweck = r.VZweckMaske;
    for (const auto& [name, wert] : platzhalter)
        zweck = QuyReplaceAll(zweck, QLatin1String(name), wert);
    QString wer = QStringLiteral("Zahler \"") + z.ZAHLER_KURZ + u'"';
    if (z.KIND_ID != 0)
        wer += QStringLiteral(", Kind \"") + z.KIND_KURZ + u'"';
    // The purpose is reduced after the replacement, so that inserted names are covered too. A
    // mandate row of this run for the same payer and child marks the mandate as new.
    addPayment(r, z.BETRAG, z.ZAHLER_ID, z.IBAN, z.BIC, SEPAText(zweck), mandat, mandatDatum,
               DtaIbanRows(tr).ofRun(r.DtaId, z.ZAHLER_ID, z.KIND_ID) != 0, wer);
}

// Takes the two stored purposes as they are, joined by a blank; the mandate id is the payer's
// reference or, if that is empty, the payer's account.
void TdmSEPALauf::AddPayerPayment(TSEPARecord& r, const Zahlung& z)
{
    QString mandat = SEPAMandateReference(z.ZAHLER_MANDATSREFERENZ);
    if (mandat.trimmed().isEmpty())
        mandat = SEPAMandateReference(z.ZAHLER_KONTO);
    addPayment(r, z.BETRAG, z.ZAHLER_ID, z.IBAN, z.BIC,
               SEPAText(QuyJoin(z.VZWECK1, z.VZWECK2, QStringLiteral(" "))), mandat,
               z.ZAHLER_MANDATDATUM, DtaIbanRows(tr).ofRun(r.DtaId, z.ZAHLER_ID, 0) != 0,
               QStringLiteral("Zahler \"") + z.ZAHLER_KURZ + u'"');
}

void TdmSEPALauf::addPayment(TSEPARecord& r, Currency betrag, int zahlerId, const QString& iban,
                             const QString& bic, const QString& zweck, const QString& mandatId,
                             TDateTime mandatDatum, bool mandatDiesesLaufs, const QString& wer)
{
    // A credit in a debit run, or a debt in a refund run, would go out with its absolute amount.
    if (r.Lastschrift ? betrag < Currency() : betrag > Currency()) {
        // Shown without its sign, since the wording already says whether it is a credit or a debt.
        const QString summe = QuyFormatN(betrag < Currency() ? -betrag : betrag);
        // The error raises the count, so WriteSEPAFile writes no file at all, even if the other
        // payments are fine.
        SEPAProtocol(r).error(wer + (r.Lastschrift
                                         ? QStringLiteral(": Das Guthaben von ") + summe +
                                               QStringLiteral(" kann nicht eingezogen werden.")
                                         : QStringLiteral(": Der offene Betrag von ") + summe +
                                               QStringLiteral(" kann nicht erstattet werden.")));
        return;
    }
    TdmGetAdr& adr = *dmGetAdr();
    const QString name = SEPAText(adr.GetKontoinhaber(zahlerId));
    // May be empty. The writer then puts NOTPROVIDED into a debit and leaves the bank out of a
    // transfer.
    const QString bicOderLeer = BICIfForeignIBAN(bic, iban, r.OhneBIC);
    const QString eur = QStringLiteral("EUR");
    // The amount stays negative here: the writer recognises transfers by the sign and drops it
    // when formatting, so -25 is written as 25.00.
    if (!r.Lastschrift) {
        sepa_.AddUeberweisung(name, bicOderLeer, betrag, iban, zweck, eur);
        return;
    }
    // In standard mode (0) a mandate stored by this run is collected as a first debit, one known
    // from an earlier run as a recurring one. 1 makes all of them first, 2 all recurring.
    const bool erst = r.SeqTp == 1 || (r.SeqTp == 0 && mandatDiesesLaufs);
    // With a higher value no debit is added, and Validate rejects the empty writer.
    if (r.SeqTp > 2)
        return;
    if (erst)
        sepa_.AddErstlastschrift(name, bicOderLeer, betrag, iban, zweck, mandatId, mandatDatum,
                                 eur);
    else
        sepa_.AddFolgelastschrift(name, bicOderLeer, betrag, iban, zweck, mandatId, mandatDatum,
                                  eur);
}
