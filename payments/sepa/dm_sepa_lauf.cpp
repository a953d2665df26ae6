/*
 * Books the open positions of direct-debit payers for a period and writes them to a SEPA file,
 * with the bookings in one transaction. Execute lets CheckRun validate the settings and bank
 * details first and stops before booking when that fails. CollectPositions then stores the run
 * header, books payer by payer, completes purposes and mandates and writes the file. A test run
 * takes the same path and is rolled back at the end. The TSEPARecord carries the settings in and
 * brings DtaId, Summe and Fehler back, so the steps depend on their order.
 */
#include "payments/sepa/dm_sepa_lauf.h"

#include "base/banking/sepa_text.h"
#include "base/dates/date_format.h"
#include "base/dates/program_date.h"
#include "base/db/db_error_report.h"
#include "base/db/db_exec.h"
#include "base/db/db_params.h"
#include "base/db/db_record_columns.h"
#include "base/db/db_transactions.h"
#include "base/fb/database.h"
#include "base/fb/error.h"
#include "base/file_messages.h"
#include "base/instances.h"
#include "base/message_boxes.h"
#include "base/text/number_format.h"
#include "base/text/string_charsets.h"
#include "base/text/string_join.h"
#include "base/text/string_search.h"
#include "base/text/string_utils.h"
#include "database/datenbank.h"
#include "payments/run_output_file.h"
#include "payments/run_purposes.h"
#include "payments/sepa/sepa_protocol.h"
#include "services/cache/dm_fast.h"
#include "services/dm_ot.h"
#include "services/resolvers/dm_get_adr.h"
#include "services/tables/dta_rows.h"

#include <QCoreApplication>
#include <QPointer>
#include <vector>

namespace {

// An open position of a payer, as the booking needs it.
struct OffenePosition
{
    int ID = 0;
    QString KIND_KURZ;
    int KOSTENST_ID = 0;
};

constexpr RecordColumn<OffenePosition> kOffenePosition[] = {
    {"ID", &OffenePosition::ID},
    {"KIND_KURZ", &OffenePosition::KIND_KURZ},
    {"KOSTENST_ID", &OffenePosition::KOSTENST_ID},
};

// A payer's total in the run.
struct ZahlerBetrag
{
    int ZAHLER_ID = 0;
    Currency BETRAG;
};

constexpr RecordColumn<ZahlerBetrag> kZahlerBetrag[] = {
    {"ZAHLER_ID", &ZahlerBetrag::ZAHLER_ID},
    {"BETRAG", &ZahlerBetrag::BETRAG},
};

// These are 16 letters, the width of the VARCHAR(16) cast in positionFilter; a further letter
// needs a wider cast there.
const QString kPositionsarten = QStringLiteral("BZSVGMRFWAEUCDNH");

// Starts from the full set and removes the letters of the kinds that are switched off, so the
// order of kPositionsarten is kept. With only Beitrag and Mahngebuehr set, "BMRFE" remains.
QString positionMask(const TSEPARecord& r)
{
    const std::pair<bool, const char*> flags[] = {
        {r.Beitrag, "BFRE"}, {r.Mahngebuehr, "M"}, {r.V, "V"}, {r.G, "G"}, {r.H, "H"}, {r.Z, "ZCD"},
        {r.S, "S"},          {r.W, "W"},           {r.A, "A"}, {r.N, "N"}, {r.U, "U"},
    };
    QString mask = kPositionsarten;
    for (const auto& [set, letters] : flags) {
        if (!set)
            for (const char letter : std::string_view(letters))
                mask.remove(QLatin1Char(letter));
    }
    return mask;
}

// The open positions of the run's period, institution, payer and kinds of direct-debit payers
// (X position, L its list, A its payer).
QString positionFilter(const TSEPARecord& r)
{
    // In SQL a comparison with NULL is never true, so the one-sided NULL cases are spelled out:
    // SOLL 50 with IST NULL is open, while NULL on both sides is not. The cast to DATE drops the
    // time of day, so a position dated 15:00 on the last day still falls within :BIS.
    QString filter = QStringLiteral(
        "(X.IST <> X.SOLL OR (X.IST IS NULL AND X.SOLL IS NOT NULL) OR (X.IST IS NOT NULL AND "
        "X.SOLL IS NULL)) AND CAST(X.DATUM AS DATE) BETWEEN :VON AND :BIS AND A.ZAHLART = 'L'");
    // An id of 0 means no restriction. The condition and its parameter are left out together,
    // which is why bindRun asks the statement what it contains.
    if (r.KitaId != 0)
        filter += QStringLiteral(" AND L.KITA_ID = :KITA_ID");
    if (r.ZahlerId != 0)
        filter += QStringLiteral(" AND X.ZAHLER_ID = :ZAHLER_ID");
    if (!r.PosMaske.isEmpty())
        filter += QStringLiteral(" AND POSITION(X.POSART IN CAST(:POSMASKE AS VARCHAR(16))) > 0");
    return filter;
}

// The run's values for the parameters of its statements that use them.
void bindRun(fb::Query& query, const TSEPARecord& r)
{
    // Optional conditions come and go with the settings, so each name is looked up before it is
    // set. Parameters beyond these, such as ZEILE_ZAHLER, are set by the caller.
    const auto has = [&query](const char* name) {
        return query.findParam(QLatin1String(name)) != nullptr;
    };
    if (has("VON"))
        QuySetParamDate(query, QStringLiteral("VON"), r.Von);
    if (has("BIS"))
        QuySetParamDate(query, QStringLiteral("BIS"), r.Bis);
    if (has("KITA_ID"))
        QuySetParamInt(query, QStringLiteral("KITA_ID"), r.KitaId);
    if (has("ZAHLER_ID"))
        QuySetParamInt(query, QStringLiteral("ZAHLER_ID"), r.ZahlerId);
    if (has("POSMASKE"))
        QuySetParamStr(query, QStringLiteral("POSMASKE"), r.PosMaske);
    if (has("DTA_ID"))
        QuySetParamInt(query, QStringLiteral("DTA_ID"), r.DtaId);
}

// The purpose mask at booking time.
QString resolvedMask(const TSEPARecord& r, const QString& mask)
{
    // Fills in the values that are the same for the whole run. With KitaId 12, "Beitrag KITANR"
    // becomes "Beitrag 12"; with 0 the placeholder vanishes. The person placeholders stay in the
    // text for ResolvePersonPurposes, which needs the booked payers.
    QString text = QuyReplaceAll(mask, QStringLiteral("MM/JJ"), r.Zeitraum);
    text = QuyReplaceAll(text, QStringLiteral("BEZ"), r.Bez);
    text = QuyReplaceAll(text, QStringLiteral("KITANR"),
                         r.KitaId != 0 ? QString::number(r.KitaId) : QString());
    return text.left(30);
}

QString dateText(TDateTime date)
{
    return QuyDateToStr(date);
}

} // namespace

// A payer's open sum in the period: kind 0 fee positions of an institution, kind 1 dunning fees.
struct TdmSEPALauf::ZahlerSumme
{
    QString KURZ;
    int KASSENLAUF = 0;
    int ZAHLER_ID = 0;
    // 0 in the rows of dunning fees, which the query does not split by institution.
    int KITA_ID = 0;
    Currency SOLL;
    Currency IST;
    int ART = 0;
};

namespace {

constexpr RecordColumn<TdmSEPALauf::ZahlerSumme> kZahlerSumme[] = {
    {"KURZ", &TdmSEPALauf::ZahlerSumme::KURZ},
    {"KASSENLAUF", &TdmSEPALauf::ZahlerSumme::KASSENLAUF},
    {"ZAHLER_ID", &TdmSEPALauf::ZahlerSumme::ZAHLER_ID},
    {"KITA_ID", &TdmSEPALauf::ZahlerSumme::KITA_ID},
    {"SOLL", &TdmSEPALauf::ZahlerSumme::SOLL},
    {"IST", &TdmSEPALauf::ZahlerSumme::IST},
    {"ART", &TdmSEPALauf::ZahlerSumme::ART},
};

} // namespace

// qu and qu2 both run on tr, so one commit or rollback covers what either of them books.
TdmSEPALauf::TdmSEPALauf(QObject* owner) : QObject(owner), qu(&tr), qu2(&tr), tacho(this)
{
    QuySetDatabaseAndTransaction(this, &tr, &Datenbank()->dbMandant, -1);
}

// Defined here because ZahlerSumme is complete only in this file, and destroying the elements of
// zeilen_ needs the full type.
TdmSEPALauf::~TdmSEPALauf() = default;

// Returns whether checking and collecting succeeded, not whether anything was committed: a test
// run or a run with a zero total can return true and is still rolled back. After collecting, DtaId
// is set back to 0 unless the run was committed, so an id that remains belongs to a stored run.
// Exceptions from collecting or committing are passed on after the rollback.
bool TdmSEPALauf::Execute(TSEPARecord& r)
{
    // Every payer's rows are read by the same statements.
    const fb::KeptStatements kept(tr.defaultDatabase());
    SEPAProtocol protokoll(r);
    if (!CheckRun(r)) {
        protokoll.doubleRule();
        protokoll.line(QStringLiteral("SEPA Lauf wurde abgebrochen."));
        protokoll.doubleRule();
        return false;
    }
    // Drops a file left from an earlier run; its destructor removes the part file if it is still
    // open.
    file_.reset();
    tacho.StartRun(QStringLiteral("SEPA Lauf"), 99, false);
    bool ok = false;
    bool commit = false;
    try {
        ok = CollectPositions(r);
        tacho.Finish(false);
        // A commit that fails is a failure of the run like any other.
        commit = !r.Testlauf && !r.Summe.isZero() && ok;
        if (commit)
            QuyCommitRetaining(&tr);
    } catch (const std::exception& e) {
        tacho.Finish(false);
        // Database errors are shown here; other exceptions reach the caller without a message from
        // this method.
        if (dynamic_cast<const fb::Error*>(&e))
            QuyShowDbError(e, QStringLiteral("SEPA Lauf"));
        // The bookings are undone and the part file removed before the exception leaves, so the
        // module can be used for the next run.
        QuyRollbackRetaining(&tr);
        r.DtaId = 0;
        finishFile(r, false);
        throw;
    }
    if (!commit) {
        QuyRollbackRetaining(&tr);
        r.DtaId = 0;
    }
    // The rename follows the commit, so a finished file name never appears for bookings that could
    // still fail.
    finishFile(r, commit);
    if (r.Summe.isZero())
        protokoll.line(QStringLiteral("Ein SEPA Lauf war nicht erforderlich."));
    return ok;
}

// The file of a committed run takes its name; any other run leaves no file behind.
void TdmSEPALauf::finishFile(TSEPARecord& r, bool committed)
{
    if (!file_)
        return;
    // Moving the file into a local empties file_ on each way out and destroys the object at the
    // end of this method.
    const std::unique_ptr<RunOutputFile> file = std::move(file_);
    if (!committed) {
        file->discard();
        return;
    }
    // The bookings are already committed and cannot be rolled back here, so a failed rename is
    // reported instead of thrown. The result of Execute was fixed before this point and does not
    // change.
    if (!file->commit()) {
        const QString text = QStringLiteral("Die SEPA-Datei konnte nicht umbenannt werden. Der "
                                            "Lauf ist gebucht, die Datei liegt unter ") +
                             file->partName() + QStringLiteral(".");
        SEPAProtocol(r).error(text);
        QuyErrorBox(text);
    }
}

// Writes the head of the protocol and checks the settings without stopping at the first error, so
// one attempt shows the user the whole list. The result is read from r.Fehler at the end. It also
// builds r.Bez2, which CollectPositions stores in the run header.
bool TdmSEPALauf::CheckRun(TSEPARecord& r)
{
    SEPAProtocol p(r);
    // The two columns add up to 72 characters, the width to which the test run title is centred.
    p.setColumns(QStringLiteral("60;12;"), QStringLiteral("L;R;"));
    if (r.Testlauf)
        p.title(QuyCenterChar(QStringLiteral(" T E S T L A U F ohne Buchungen "), 72, u'#'));
    p.line(QStringLiteral("SEPA Lauf vom ") + dateText(r.Laufdatum));
    p.line(QStringLiteral("Ausführungsdatum ") + dateText(r.Ausfuehrungsdatum));
    p.line(QStringLiteral("Zeitraum von ") + dateText(r.Von) + QStringLiteral(" bis ") +
           dateText(r.Bis));
    p.line(r.Lastschrift ? QStringLiteral("Lastschriften werden gebucht. ")
                         : QStringLiteral("Erstattungen werden gebucht. "));

    // The captions are appended one by one, so a record used twice would otherwise carry the list
    // of the previous run in front.
    r.Bez2.clear();
    const auto ausgewertet = [&](const QString& caption, const QString& line) {
        p.line(line);
        r.Bez2 = r.Bez2.isEmpty() ? caption : r.Bez2 + QStringLiteral(", ") + caption;
    };
    if (r.Beitrag)
        ausgewertet(QStringLiteral("Beitrag"), QStringLiteral("Beiträge werden ausgewertet."));
    const TFastSettings& s = dmFast()->Par();
    const std::pair<bool, QString> kinds[] = {
        {r.V, s.BV_BEZ_VERPFLEGUNG}, {r.G, s.BV_BEZ_GETRAENKEGELD}, {r.H, s.BV_BEZ_VPAUSCHALE},
        {r.Z, s.BV_BEZ_ZUSBETR},     {r.S, s.BV_BEZ_SONSTKOST},     {r.W, s.BV_BEZ_WEITEREV},
        {r.A, s.BV_BEZ_ANDEREANG},   {r.N, s.BV_BEZ_BUECHERGELD},   {r.U, s.BV_BEZ_SCHULGELD},
    };
    for (const auto& [set, caption] : kinds) {
        if (set)
            ausgewertet(caption, caption + QStringLiteral(" wird ausgewertet."));
    }
    p.line(QStringLiteral("Absender des SEPA-Laufs: ") +
           dmGetAdr()->GetKontoinhaber(r.EinreicherId));
    p.singleRule();

    // Compares whole days: today is refused whatever the time, tomorrow is accepted.
    if (r.Ausfuehrungsdatum.datePart() <= QuyToday())
        p.error(QStringLiteral("Das Ausführungsdatum muss in der Zukunft liegen. ") +
                dateText(r.Ausfuehrungsdatum));
    if (QuyJoin(r.VZweckMaske1, r.VZweckMaske2, QStringLiteral(" ")).isEmpty())
        p.error(QStringLiteral("Der Verwendungszweck ist leer."));
    if (const int faulty = CheckBankDetails(r); faulty > 0)
        p.error(QString::number(faulty) + QStringLiteral(" fehlerhafte Bankverbindungen."));
    // The folder is created first if needed; the write test runs only once the folder is there.
    if (!QuyForceDir(r.Ausgabeverzeichnis, false) ||
        !QuyCanWriteToDir(r.Ausgabeverzeichnis, false)) {
        p.error(QStringLiteral("Kein Schreibrecht im Ausgabeverzeichnis für SEPA-Dateien."));
        p.line(r.Ausgabeverzeichnis);
    }
    return r.Fehler == 0;
}

// Runs up to three checks one after the other on qu: the payers, their children when the mandate
// is held per child, and the submitter. Returns the number of faults, where a missing submitter or
// a lack of payers counts as one too.
int TdmSEPALauf::CheckBankDetails(TSEPARecord& r)
{
    SEPAProtocol p(r);
    p.title(QStringLiteral("Kontrolle der Bankverbindungen."));
    int faulty = 0;
    // Walks the open result of qu to its end and closes it, so the next statement can be set. The
    // three SELECTs deliver the same column names, because this one check reads them all; an empty
    // message means the row passed.
    const auto check = [&](const QString& label, const TdmOT::TSEPAPruefung& pruefung) {
        for (; !qu.eof(); qu.next()) {
            QString meldung;
            dmOT()->CheckSEPAZahlerDaten(qu, pruefung, meldung);
            if (meldung.isEmpty())
                continue;
            ++faulty;
            p.error(label + QStringLiteral(" \"") +
                    qu.fieldByName(QStringLiteral("KURZ")).asString() + QStringLiteral("\" ") +
                    meldung);
        }
        qu.close();
    };
    // With mandates per child, the payer is checked for bank details only and the child for
    // mandate details only, so neither is faulted for data held by the other.
    const bool proKind = r.FuerKunde == 1;
    // Leaves out the tests for open amounts and position kinds, so it covers at least the payers
    // that positionFilter selects, and also those whose positions are already settled.
    QString filter =
        QStringLiteral("A.ZAHLART = 'L' AND CAST(X.DATUM AS DATE) BETWEEN :VON AND :BIS");
    if (r.KitaId != 0)
        filter += QStringLiteral(" AND L.KITA_ID = :KITA_ID");
    if (r.ZahlerId != 0)
        filter += QStringLiteral(" AND X.ZAHLER_ID = :ZAHLER_ID");
    const QString from = QStringLiteral(" FROM VQ_BEILISX X JOIN VQ_BEILIS L ON L.ID = X.BEILIS_ID "
                                        "JOIN VQ_ADR A ON A.ID = X.ZAHLER_ID ");

    // DISTINCT reports a payer with several positions once.
    QuySetSQL(qu, QStringLiteral("SELECT DISTINCT A.KURZ, A.ZAHLART, A.BLZ, A.KONTO, A.IBAN, "
                                 "A.BIC, A.MANDATDATUM, A.MANDATSREFERENZ, A.BVAKTENZ") +
                      from + QStringLiteral("WHERE ") + filter +
                      QStringLiteral(" ORDER BY A.KURZ"));
    bindRun(qu, r);
    QuyExecQuery(qu);
    // Has to be asked before check runs, since check leaves qu closed at its end.
    if (qu.eof() && !r.OhneZahlerErlaubt) {
        ++faulty;
        p.error(QStringLiteral("Es gibt keine Lastschriftzahler. "));
    }
    check(QStringLiteral("Zahler"), {.bic = true,
                                     .iban = true,
                                     .mandatDatum = !proKind,
                                     .mandatReferenz = !proKind,
                                     .ohneBICBeiDE = r.OhneBIC});
    if (proKind) {
        // The child's mandate under its payer's payment method.
        QuySetSQL(qu, QStringLiteral("SELECT DISTINCT K.KURZ, A.ZAHLART, A.BLZ, A.KONTO, A.IBAN, "
                                     "A.BIC, K.MANDATDATUM, K.MANDATSREFERENZ, K.BVAKTENZ") +
                          from + QStringLiteral("JOIN VQ_KIND K ON K.ID = X.KIND_ID WHERE ") +
                          filter + QStringLiteral(" ORDER BY K.KURZ"));
        // The new statement has its own parameters, so the run's values are bound again.
        bindRun(qu, r);
        QuyExecQuery(qu);
        check(QStringLiteral("Kind"), {.mandatDatum = true, .mandatReferenz = true});
    }
    QuyExecSQL(qu,
               QStringLiteral("SELECT KURZ, ZAHLART, BLZ, KONTO, IBAN, BIC, MANDATDATUM, "
                              "MANDATSREFERENZ, BVAKTENZ FROM VQ_ADR WHERE ID = :ID"),
               {{"ID", r.EinreicherId}});
    // Without a row the following check has nothing to walk and merely closes qu, so the fault is
    // counted here.
    if (qu.eof()) {
        ++faulty;
        p.error(QStringLiteral("Es ist kein Einreicher festgelegt."));
    }
    check(QStringLiteral("Absender"), {.bic = true, .iban = true, .ohneBICBeiDE = r.OhneBIC});
    if (faulty == 0) {
        p.line(QStringLiteral("Alle Bankverbindungen sind in Ordnung."));
        p.doubleRule();
    }
    return faulty;
}

// Returns false when nothing is open, before anything has been inserted, and otherwise whether
// r.Fehler is still 0. The order matters: the id precedes the rows that carry it, the bookings
// precede the payer totals read from VQ_DTAY, and purposes and mandates are stored before the file
// is written.
bool TdmSEPALauf::CollectPositions(TSEPARecord& r)
{
    SEPAProtocol p(r);
    r.DtaId = Datenbank()->NextId(QStringLiteral("VQ_DTA"), 0);
    r.Zeitraum = SEPAPeriodText(r.Von, r.Bis);
    r.AbsenderDTA = QuyToDtaCharset(dmGetAdr()->GetKontoinhaber(r.EinreicherId));
    tacho.Step();
    // The mask comes first, because positionFilter adds the POSART condition according to
    // r.PosMaske.
    r.PosMaske = positionMask(r);
    r.PosFilter = positionFilter(r);

    // Yields one row per payer and institution. The columns are matched by position with the
    // dunning fee part below, and GROUP BY and ORDER BY count them by number, so a new column
    // shifts those numbers.
    QString sql =
        QStringLiteral(
            "SELECT A.KURZ, COALESCE(A.KASSENLAUF, 0) KASSENLAUF, X.ZAHLER_ID, L.KITA_ID, "
            "SUM(COALESCE(X.SOLL, 0)) SOLL, SUM(COALESCE(X.IST, 0)) IST, 0 ART FROM VQ_BEILISX X "
            "JOIN VQ_BEILIS L ON L.ID = X.BEILIS_ID JOIN VQ_ADR A ON A.ID = X.ZAHLER_ID WHERE ") +
        r.PosFilter + QStringLiteral(" GROUP BY 1, 2, 3, 4");
    // Dunning fees have no lower date limit: an unpaid fee from before :VON is collected too. The
    // rows carry no institution, so a restriction to one is made through the payer's positions
    // with EXISTS.
    if (r.PosMaske.contains(u'M')) {
        sql += QStringLiteral(
            " UNION ALL SELECT A.KURZ, COALESCE(A.KASSENLAUF, 0), G.ZAHLER_ID, 0, "
            "SUM(COALESCE(G.SOLL, 0)), SUM(COALESCE(G.IST, 0)), 1 FROM VQ_MAHNG G JOIN VQ_ADR A ON "
            "A.ID = G.ZAHLER_ID WHERE (G.IST <> G.SOLL OR (G.IST IS NULL AND G.SOLL IS NOT NULL) "
            "OR (G.IST IS NOT NULL AND G.SOLL IS NULL)) AND CAST(G.DATUM AS DATE) <= :BIS AND "
            "A.ZAHLART = 'L'");
        if (r.KitaId != 0)
            sql += QStringLiteral(" AND EXISTS(SELECT 1 FROM VQ_BEILISX X2 JOIN VQ_BEILIS L2 ON "
                                  "L2.ID = X2.BEILIS_ID WHERE X2.ZAHLER_ID = G.ZAHLER_ID AND "
                                  "L2.KITA_ID = :KITA_ID)");
        if (r.ZahlerId != 0)
            sql += QStringLiteral(" AND G.ZAHLER_ID = :ZAHLER_ID");
        sql += QStringLiteral(" GROUP BY 1, 2, 3, 4");
    }
    // Sorts by payer, then ART, then SOLL. AddPayerPositions relies on this: a payer's rows must
    // be adjacent, and his fee positions must come before his dunning fees.
    QuySetSQL(qu, sql + QStringLiteral(" ORDER BY 3, 7, 5"));
    bindRun(qu, r);
    QuyExecQuery(qu);
    // Loaded completely, because qu serves other statements while zeilen_ is being worked through.
    zeilen_ = loadRecords(qu, kZahlerSumme);
    if (zeilen_.empty())
        return false;

    TDtaKopf kopf;
    kopf.ID = r.DtaId;
    kopf.DATUM = QuyToday();
    kopf.FAELLIGAM = r.Ausfuehrungsdatum;
    kopf.SEPA_SEQTP = r.SeqTp;
    kopf.SEPA_OHNEBIC = r.OhneBIC ? 1 : 0;
    kopf.EINREICHER_ID = r.EinreicherId;
    kopf.BEZ = r.Bez;
    kopf.BEZ2 = r.Bez2;
    kopf.POSMASKE = r.PosMaske;
    kopf.STATUS = r.Testlauf ? QStringLiteral("T") : QStringLiteral("A");
    kopf.DTAART = r.Lastschrift ? QStringLiteral("L") : QStringLiteral("U");
    kopf.VON = r.Von;
    kopf.BIS = r.Bis;
    kopf.NURFUERKITA = r.KitaId;
    kopf.SEPA_FUERKUNDE = r.FuerKunde;
    kopf.VZWECKMASKE = QuyJoin(r.VZweckMaske1, r.VZweckMaske2, QStringLiteral(" "));
    DtaRows kopfzeilen(tr);
    // A test run inserts its header as well, with status "T", and loses it in the rollback.
    kopfzeilen.insert(kopf);

    tacho.Start(QStringLiteral("Schritt 1 : Erfassen der Buchungen ") +
                    dmFast()->GetKitaBez(r.KitaId),
                int(zeilen_.size()));
    AddPayerPositions(r);

    // Payers whose bookings cancel out to 0 are left out here, so they get no line in the
    // protocol.
    QuyExecSQL(qu,
               QStringLiteral("SELECT Y.ZAHLER_ID, Y.BETRAG FROM VQ_DTAY Y JOIN VQ_ADR A ON A.ID = "
                              "Y.ZAHLER_ID WHERE Y.DTA_ID = :DTA_ID AND Y.BETRAG <> 0 ORDER BY "
                              "Y.ZAHLER_ID"),
               {{"DTA_ID", r.DtaId}});
    const std::vector<ZahlerBetrag> summen = loadRecords(qu, kZahlerBetrag);
    if (!summen.empty()) {
        PurposeText(r);
        // Mandates belong to direct debits; a refund run skips them.
        if (r.Lastschrift)
            StoreMandates(r);
        for (const ZahlerBetrag& summe : summen)
            p.row(dmGetAdr()->GetKontoinhaber(summe.ZAHLER_ID), QuyFormatN(summe.BETRAG));
        p.row(QStringLiteral("Summe"), QuyFormatN(r.Summe));
        p.doubleRule();
        // The header was inserted before the total was known, so the total, the time and the user
        // are added now.
        kopfzeilen.setErstellt(r.DtaId, QuyNow(), Datenbank()->BearbeiterID, r.Summe);
        ReadRun(r);
        const QString fileName = SEPAFileName(r);
        if (WriteSEPAFile(r, fileName)) {
            p.line(QStringLiteral("Dateiname ") + fileName);
            p.singleRule();
        }
    }
    // Errors logged while collecting also make the run fail, and Execute then rolls it back.
    return r.Fehler == 0;
}

// Goes through zeilen_ and books the rows whose balance and KASSENLAUF fit the run, adding each
// booked amount to r.Summe. Fee positions are booked one by one through VQ_DTAX_2009, dunning fees
// through MahngebuehrToDTA.
void TdmSEPALauf::AddPayerPositions(TSEPARecord& r)
{
    fb::Query positionen(&tr);
    // The LEFT JOINs keep positions without a child or an institution, which would otherwise
    // remain unbooked.
    QuySetSQL(positionen,
              QStringLiteral("SELECT X.ID, K.KURZ KIND_KURZ, KI.KOSTENST_ID FROM VQ_BEILISX X JOIN "
                             "VQ_BEILIS L ON L.ID = X.BEILIS_ID JOIN VQ_ADR A ON A.ID = "
                             "X.ZAHLER_ID LEFT JOIN VQ_KIND K ON K.ID = X.KIND_ID LEFT JOIN "
                             "VQ_KITA KI ON KI.ID = L.KITA_ID WHERE ") +
                  r.PosFilter +
                  QStringLiteral(" AND X.ZAHLER_ID = :ZEILE_ZAHLER ORDER BY A.KURZ, X.ZAHLER_ID, "
                                 "L.DATUM, X.POSART"));
    // Its own statement: the dunning fees below use qu and qu2 for theirs.
    fb::Query buchung(&tr);
    // The procedure is called through a SELECT because it returns the booked amount and the id of
    // the payment entry. Its run-wide parameters are set once here; the three that depend on the
    // position are set in the loop.
    QuySetSQL(buchung, QStringLiteral("SELECT ASUMME, BEILISE_ID FROM VQ_DTAX_2009(:ADTA_ID, "
                                      ":ABEILISX_ID, :ADTAY_KOSTENST_ID, :ADTAX_BEZ, :AVZWECK1, "
                                      ":AVZWECK2, :ABEILISE_BELEG, :ABEILISE_BEZ)"));
    const QString beleg = QStringLiteral("SEPA Lauf ") + QuyIntToStr4(r.DtaId);
    const QString bez = QStringLiteral("SEPA Lauf vom ") + dateText(r.Laufdatum);
    QuySetParamInt(buchung, QStringLiteral("ADTA_ID"), r.DtaId);
    QuySetParamStr(buchung, QStringLiteral("AVZWECK1"), resolvedMask(r, r.VZweckMaske1));
    QuySetParamStr(buchung, QStringLiteral("AVZWECK2"), resolvedMask(r, r.VZweckMaske2));
    QuySetParamStr(buchung, QStringLiteral("ABEILISE_BELEG"), beleg);
    QuySetParamStr(buchung, QStringLiteral("ABEILISE_BEZ"), bez);

    // The payer's payment entry of his positions also takes his dunning fees, whose row follows.
    int beiLisEId = 0;
    int zahlerId = 0;
    for (const ZahlerSumme& zeile : zeilen_) {
        // A new payer starts without a payment entry; otherwise his dunning fees would be put on
        // the entry of the payer before him.
        if (zeile.ZAHLER_ID != zahlerId) {
            zahlerId = zeile.ZAHLER_ID;
            beiLisEId = 0;
        }
        const Currency saldo = zeile.SOLL - zeile.IST;
        // SOLL 120 and IST 50 leave 70 for a debit run, SOLL 50 and IST 80 leave -30 for a refund
        // run. A balance of 0, such as open positions of 20 and -20, goes with the debits, so no
        // row fits both kinds of run.
        const bool passt = r.Lastschrift ? saldo >= Currency() : saldo < Currency();
        if (passt && zeile.KASSENLAUF == r.Kassenlauf) {
            if (zeile.ART == 0) {
                bindRun(positionen, r);
                QuySetParamInt(positionen, QStringLiteral("ZEILE_ZAHLER"), zeile.ZAHLER_ID);
                // Executed anew for each row, so it sees what the earlier bookings of this
                // transaction left open.
                QuyExecQuery(positionen);
                // Read first: the bookings change the rows the cursor would still walk.
                for (const OffenePosition& pos : loadRecords(positionen, kOffenePosition)) {
                    QuySetParamInt(buchung, QStringLiteral("ABEILISX_ID"), pos.ID);
                    QuySetParamInt(buchung, QStringLiteral("ADTAY_KOSTENST_ID"), pos.KOSTENST_ID);
                    QuySetParamStr(buchung, QStringLiteral("ADTAX_BEZ"), pos.KIND_KURZ, 128);
                    QuyExecQuery(buchung);
                    r.Summe += buchung.field(0).asCurrency();
                    // A booking without an entry id keeps the one already found; among several ids
                    // the last one counts.
                    if (!buchung.field(1).isNull())
                        beiLisEId = buchung.field(1).asInteger();
                    buchung.close();
                }
            } else {
                // beiLisEId is still 0 here when no position of this payer produced an entry in
                // this run.
                r.Summe += dmOT()->MahngebuehrToDTA(qu, qu2, beiLisEId,
                                                    {.dtaId = r.DtaId,
                                                     .datum = r.Laufdatum,
                                                     .zahlerId = zeile.ZAHLER_ID,
                                                     .stichtag = r.Bis,
                                                     .kitaId = r.KitaId,
                                                     .beleg = beleg,
                                                     .bez = bez});
            }
        }
        // Skipped rows advance the progress too, because its total is the size of zeilen_.
        tacho.Step();
    }
}

void TdmSEPALauf::PurposeText(TSEPARecord& r)
{
    // Passes the masks as entered, since they still show which person placeholders were requested.
    // The query runs on tr, so the changed texts are rolled back along with the bookings.
    ResolvePersonPurposes(qu, r.DtaId, r.VZweckMaske1, r.VZweckMaske2);
}

TdmSEPALauf* dmSEPALauf()
{
    // The application owns the module and deletes it on shutdown; the QPointer then turns null
    // instead of pointing at a destroyed object.
    static QPointer<TdmSEPALauf> instance;
    return QuyModuleInstance(instance,
                             [] { return new TdmSEPALauf(QCoreApplication::instance()); });
}
