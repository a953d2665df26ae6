/*
 * Carries out a dunning run: finds payers with open items, decides for each whether a notice is
 * due and writes run, notices, positions and fees in one transaction. Execute keeps its parameters
 * in members and hands each payer to CheckPayer, which spreads unassigned payments over the open
 * rows and passes what remains to DunItem and DunFee. The run and notice rows are created by the
 * first dunned item, and their ids in runId_ and noticeId_ steer the later steps, so items have to
 * be handled before fees. Execute commits at the end, or rolls back after a cancel or an error.
 */
#include "payments/dunning/dm_mahnlauf.h"

#include "base/dates/date_format.h"
#include "base/dates/periods.h"
#include "base/dates/program_date.h"
#include "base/db/db_error_report.h"
#include "base/db/db_exec.h"
#include "base/db/db_record_columns.h"
#include "base/db/db_statements.h"
#include "base/db/db_transactions.h"
#include "base/instances.h"
#include "base/text/delphi_format.h"
#include "base/text/number_format.h"
#include "base/text/string_utils.h"
#include "database/datenbank.h"
#include "framework/forms/quy_tacho.h"
#include "services/cache/dm_fast.h"
#include "services/dm_par.h"
#include "services/resolvers/dm_get_kind.h"
#include "services/tables/adr_rows.h"

#include <QCoreApplication>
#include <QPointer>
#include <algorithm>

// An open item (VQ_BEILISX) or open dunning fee (VQ_MAHNG) of the payer; NULL amounts read 0.
struct TdmMahnlauf::OpenRow
{
    int ID = 0;
    int KIND_ID = 0;
    int ELT_ID = 0;
    TDateTime DATUM;
    // SOLL minus IST is what is still open on the row; CheckPayer may raise IST by unassigned
    // payments before it decides.
    Currency SOLL;
    Currency IST;
    int MAHNSTUFE = 0;
    // Goes into the WOFUER column of the notice position; fee rows have none and are written with
    // "M" instead.
    QString POSART;
};

namespace {

// Serves both the item and the fee query, which is why the fee query selects typed NULLs for the
// columns it lacks.
constexpr RecordColumn<TdmMahnlauf::OpenRow> openRowColumns[] = {
    {"ID", &TdmMahnlauf::OpenRow::ID},
    {"KIND_ID", &TdmMahnlauf::OpenRow::KIND_ID},
    {"ELT_ID", &TdmMahnlauf::OpenRow::ELT_ID},
    {"DATUM", &TdmMahnlauf::OpenRow::DATUM},
    {"SOLL", &TdmMahnlauf::OpenRow::SOLL},
    {"IST", &TdmMahnlauf::OpenRow::IST},
    {"MAHNSTUFE", &TdmMahnlauf::OpenRow::MAHNSTUFE},
    {"POSART", &TdmMahnlauf::OpenRow::POSART},
};

// In SQL a comparison with NULL is not true, so rows with just one of the two amounts need their
// own conditions. The text ends in AND, so another condition must follow it.
const QString kOpen = QStringLiteral(
    "((X.SOLL<>X.IST) OR (X.SOLL<>0 AND X.IST IS NULL ) OR (X.IST<>0 AND X.SOLL IS NULL)) AND ");
// The due date bound of one payer's items: "+ 0" keeps the engine off the date index, whose
// range over every payer's items it would otherwise read for each payer beside the payer's own
// index.
const QString kDue = QStringLiteral("X.DATUM <= :DUE");
const QString kDueOfPayer = QStringLiteral("X.DATUM + 0 <= :DUE");

// Longest run name written to VQ_MAHN; DunItem cuts longer ones.
constexpr int kKurzWidth = 60;

// Dereferences the parsed value without a test, so it is meant only for literals in valid plain
// notation such as "10.00".
Currency amount(const char* text)
{
    return *Currency::fromPlainText(QLatin1String(text));
}

// In the parameters 0 means no restriction to a child or institution; the notice stores that as
// NULL.
fb::Value nullIfZero(int value)
{
    return value == 0 ? fb::Value() : fb::Value(value);
}

} // namespace

// qu and statements_ work on the same transaction, so the commit or rollback in Execute covers the
// statements of both.
TdmMahnlauf::TdmMahnlauf(fb::Database* database, QObject* owner)
    : QObject(owner), tr(database), statements_(&tr)
{
    setObjectName(QStringLiteral("dmMahnlauf"));
    qu.setTransaction(&tr);
}

// Sets one fee for each of the three levels. Execute reads the fees under the same names, whereas
// the other limits reach it as arguments.
void TdmMahnlauf::SetParameters(int modus)
{
    TdmPAR& par = *dmPAR();
    par.SetInt(QStringLiteral("MAHN_MODUS"), modus);
    par.SetCurrency(QStringLiteral("MAHN_GEBUEHR_1"), amount("1.00"));
    par.SetCurrency(QStringLiteral("MAHN_GEBUEHR_2"), amount("2.00"));
    par.SetCurrency(QStringLiteral("MAHN_GEBUEHR_3"), amount("3.00"));
    par.SetCurrency(QStringLiteral("MAHN_MINDESTBETRAG"), amount("10.00"));
    par.SetInt(QStringLiteral("MAHN_ABSTAND"), 14);
    par.SetInt(QStringLiteral("MAHN_MAXMAHNSTUFE"), 3);
}

// Returns the number of notices, or -1 after a cancel; errors are shown and thrown on. runId
// receives an id only after the commit and stays 0 if no item was dunned.
int TdmMahnlauf::Execute(int kitaId, int zahlerId, int& runId, Currency& total, TDateTime mahndatum,
                         const QString& name, Currency minAmount, TDateTime dueUntil, int abstand,
                         int maxLevel, bool mitMahnstop, bool ignoreUnassigned, int modus,
                         bool mahngebuehrenMahnen, const Log& log)
{
    // The module object outlives a run, so ids left over from the last one would attach new
    // notices to the old run.
    runId_ = 0;
    noticeId_ = 0;
    mahndatum_ = mahndatum;
    name_ = name.isEmpty() ? QStringLiteral("Mahnlauf vom ") + QuyDateToStr(mahndatum) : name;
    minAmount_ = minAmount;
    dueUntil_ = dueUntil;
    abstand_ = abstand;
    maxLevel_ = maxLevel;
    mitMahnstop_ = mitMahnstop;
    ignoreUnassigned_ = ignoreUnassigned;
    modus_ = modus;
    mahngebuehrenMahnen_ = mahngebuehrenMahnen;
    log_ = log;
    runId = 0;
    total = {};
    int result = 0;

    TQuyTacho tacho;
    try {
        // Index 0 holds the fee of level 1. A level without a setting gets the zero amount as its
        // default.
        mgb.clear();
        for (int n = 1; n <= maxLevel; ++n)
            mgb.push_back(
                dmPAR()->GetCurrency(QStringLiteral("MAHN_GEBUEHR_%1").arg(n), Currency()));

        // The join yields a row per open item, and the grouping reduces that to one per payer. The
        // placeholders for institution and payer are in the text only when their ids are not 0,
        // though their values are always listed.
        QuyExecSQL(qu,
                   QStringLiteral("SELECT A.ID,A.KURZ,A.MAHNSTOP,A.MAHNSPERRE ") +
                       BuildOpenItemsSql(zahlerId, 0, kitaId) +
                       QStringLiteral(" GROUP BY A.ID,A.KURZ,A.MAHNSTOP,A.MAHNSPERRE  ORDER BY "
                                      "A.KURZ"),
                   {{"DUE", dueUntil}, {"KITA_ID", kitaId}, {"ZAHLER_ID", zahlerId}});
        static constexpr RecordColumn<Payer> payerColumns[] = {
            {"ID", &Payer::ID},
            {"KURZ", &Payer::KURZ},
            {"MAHNSTOP", &Payer::MAHNSTOP},
            {"MAHNSPERRE", &Payer::MAHNSPERRE},
        };
        // The payers are read completely before the first one is processed, so the writes made for
        // one payer cannot change the list being walked.
        std::vector<Payer> payers;
        for (; !qu.eof(); qu.next())
            loadRecord(qu, payerColumns, payers.emplace_back());
        qu.close();

        WriteRunHeader(zahlerId, kitaId, payers);
        if (payers.size() > 1)
            AddLog(QStringLiteral("%1 Zahler mit offenen Posten werden überprüft.")
                       .arg(payers.size()));

        tacho.StartWait(int(payers.size()), true);
        tacho.Step();
        for (const Payer& payer : payers) {
            // Leaves only the loop; what earlier payers have written is undone by the rollback
            // below.
            if (tacho.Cancelled())
                break;
            Currency sum;
            result += CheckPayer(payer, kitaId, sum);
            total += sum;
            tacho.Step();
        }
        // Taken before Finish ends the progress display, because the choice between commit and
        // rollback depends on it.
        const bool cancelled = tacho.Cancelled();
        tacho.Finish(false);

        if (cancelled) {
            QuyRollbackRetaining(&tr);
            AddLog(QStringLiteral("Der Mahnlauf wurde vom Bediener abgebrochen."));
            // With the rollback the notices already counted are gone, so count and total must not
            // report them.
            result = -1;
            total = {};
        } else {
            QuyCommitRetaining(&tr);
            AddLog(QStringLiteral("Es wurden ") +
                   QuyCountText(result, QStringLiteral("Mahnung"), QStringLiteral("Mahnungen")) +
                   QStringLiteral(" mit einer Gesamtsumme von ") + QuyFormatN(total) +
                   QStringLiteral(" erzeugt."));
            // Handed out only after the commit, so the caller never receives the id of a run that
            // was rolled back.
            runId = runId_;
        }
    } catch (const std::exception& error) {
        tacho.Finish(false);
        // A later run must not commit what this one left.
        QuyRollbackRetaining(&tr);
        QuyShowDbError(error, QStringLiteral("dm_Mahnlauf"));
        log_ = nullptr;
        throw;
    }
    // The callback may refer to objects of the caller, as the protocol window's does, so it is not
    // kept beyond the call; the error path drops it too.
    log_ = nullptr;
    return result;
}

// Returns the query from FROM onwards; callers put their own column list in front and grouping or
// order behind. An id of 0 leaves its condition out, so the text has to fit the values that are
// passed along.
QString TdmMahnlauf::BuildOpenItemsSql(int zahlerId, int kindId, int kitaId) const
{
    QString sql = QStringLiteral(" FROM VQ_BEILISX X LEFT JOIN VQ_BEILIS B ON B.ID=X.BEILIS_ID "
                                 "LEFT JOIN VQ_ADR A ON A.ID=X.ZAHLER_ID WHERE ") +
                  kOpen + (zahlerId != 0 ? kDueOfPayer : kDue);
    if (kitaId != 0)
        sql += QStringLiteral(" AND B.KITA_ID=:KITA_ID");
    if (zahlerId != 0)
        sql += QStringLiteral(" AND X.ZAHLER_ID=:ZAHLER_ID");
    if (kindId != 0)
        sql += QStringLiteral(" AND X.KIND_ID=:KIND_ID");
    return sql;
}

// KIND_ID is taken from the notice that raised the fee, hence the join to VQ_MAHNK. There is no
// restriction to an institution here.
QString TdmMahnlauf::BuildOpenFeesSql(int zahlerId, int kindId) const
{
    QString sql = QStringLiteral(" FROM VQ_MAHNG X LEFT JOIN VQ_MAHNK K ON K.ID=X.MAHNK_ID LEFT "
                                 "JOIN VQ_ADR A ON A.ID=X.ZAHLER_ID WHERE ") +
                  kOpen + kDue;
    if (zahlerId != 0)
        sql += QStringLiteral(" AND X.ZAHLER_ID=:ZAHLER_ID");
    if (kindId != 0)
        sql += QStringLiteral(" AND K.KIND_ID=:KIND_ID");
    return sql;
}

// Reads the rows into memory and closes the query before returning, so the caller can update the
// same tables while it goes through them.
std::vector<TdmMahnlauf::OpenRow> TdmMahnlauf::openRows(const QString& select, int zahlerId,
                                                        int kindId, int kitaId)
{
    fb::Query& query = statements_.exec(
        select,
        {{"DUE", dueUntil_}, {"KITA_ID", kitaId}, {"ZAHLER_ID", zahlerId}, {"KIND_ID", kindId}});
    std::vector<OpenRow> rows;
    for (; !query.eof(); query.next())
        loadRecord(query, openRowColumns, rows.emplace_back());
    query.close();
    return rows;
}

// Levels outside the table cost nothing. With fees of 1.00, 2.00 and 3.00, level 2 gives 2.00,
// while levels 0 and 4 give zero.
Currency TdmMahnlauf::FeeForLevel(int level) const
{
    return level >= 1 && level <= int(mgb.size()) ? mgb[level - 1] : Currency();
}

// Expects a query with the parameters ZAHLER_ID and BIS whose first column is the sum; without a
// row the result is zero.
Currency TdmMahnlauf::sumOf(const QString& sql, int zahlerId, TDateTime until)
{
    fb::Query& query = statements_.exec(sql, {{"ZAHLER_ID", zahlerId}, {"BIS", until}});
    const Currency sum = query.eof() ? Currency() : query.field(0).asCurrency();
    query.close();
    return sum;
}

// Returns the row's paid amount including its share of the credit and reduces the credit by that
// share. With a credit of 50, a row of 30 with nothing paid counts as fully paid and leaves 20; a
// following row of 40 with 10 paid then counts as 30 paid and uses up the rest. An overpaid row
// has a negative open amount and so adds to the credit.
Currency TdmMahnlauf::creditedIst(const OpenRow& row, Currency& credit)
{
    const Currency open = row.SOLL - row.IST;
    if (open < credit) {
        credit -= open;
        return row.SOLL;
    }
    const Currency ist = row.IST + credit;
    credit = {};
    return ist;
}

// With a highest level of 3, level 0 becomes 1, 2 becomes 3 and 3 stays 3; an item already at 5
// stays at 5.
int TdmMahnlauf::nextLevel(const OpenRow& row) const
{
    // Never above the highest level, and never below the level the item already has.
    return row.MAHNSTUFE < maxLevel_ ? row.MAHNSTUFE + 1 : row.MAHNSTUFE;
}

// Returns the number of notices counted for this payer and puts their open amount into sum. The
// tests run in a fixed order: minimum amount, dunning stop, dunning block, then the interval for
// each group. The first one that fails is logged as the reason.
int TdmMahnlauf::CheckPayer(const Payer& payer, int kitaId, Currency& sum)
{
    sum = {};
    int count = 0;
    payerKurz_ = payer.KURZ;
    const TDateTime heute = QuySystemDate();

    // Adds up the full amounts due by the bound, including items already paid, because the
    // payments are subtracted as a whole. Neither sum is restricted to the institution.
    const Currency due = sumOf(QStringLiteral("SELECT SUM(SOLL)  FROM VQ_BEILISX X  WHERE NOT SOLL "
                                              "IS NULL  AND ZAHLER_ID=:ZAHLER_ID  AND CAST(DATUM "
                                              "AS DATE) <=:BIS"),
                               payer.ID, dueUntil_);
    // Payments count up to today and not just up to the due date bound, so money received since
    // then prevents a notice.
    const Currency paid = sumOf(QStringLiteral("SELECT SUM(BETRAG) FROM VQ_BEILISE  WHERE NOT "
                                               "BETRAG IS NULL  AND ZAHLER_ID=:ZAHLER_ID  AND "
                                               "CAST(DATUM AS DATE) <=:BIS"),
                                payer.ID, heute);
    // The balance has to exceed the minimum: with 120.00 due, 110.00 paid and a minimum of 10.00,
    // the payer is not dunned.
    if (due - paid <= minAmount_) {
        const Currency assigned =
            // The outer join reads the payer's payments first and their positions by index;
            // the inner one let the engine scan every position. The sum is the same.
            sumOf(QStringLiteral("SELECT SUM(X.BETRAG) FROM VQ_BEILISE E LEFT JOIN VQ_BEILISEX X "
                                 "ON E.ID=X.BEILISE_ID WHERE E.ZAHLER_ID=:ZAHLER_ID AND "
                                 "CAST(E.DATUM AS DATE) <=:BIS"),
                  payer.ID, heute);
        // If the payments are fully assigned to positions, the small balance is real and the payer
        // is done. Otherwise part of the money is unassigned: the log then asks for a new
        // assignment, unless unassigned payments are to be ignored, in which case the check goes
        // on to the single items.
        if (assigned == paid) {
            LogNoNotice(QStringLiteral("Mindestbetrag nicht erreicht."));
            return 0;
        }
        if (!ignoreUnassigned_) {
            LogNoNotice(QStringLiteral("Zahlungseingang neu zuordnen."));
            return 0;
        }
    }

    // Both stay zero when unassigned payments are ignored; each row is then judged by its own IST
    // alone.
    Currency itemCredit;
    Currency feeCredit;
    if (!ignoreUnassigned_) {
        const Currency itemPaid = sumOf(QStringLiteral("SELECT SUM(IST)  FROM VQ_BEILISX X  WHERE "
                                                       "NOT IST IS NULL  AND ZAHLER_ID=:ZAHLER_ID "
                                                       " AND CAST(DATUM AS DATE) <=:BIS"),
                                        payer.ID, dueUntil_);
        const Currency feePaid = sumOf(QStringLiteral("SELECT SUM(IST)  FROM VQ_MAHNG G  WHERE "
                                                      "NOT IST IS NULL  AND ZAHLER_ID=:ZAHLER_ID  "
                                                      "AND CAST(DATUM AS DATE) <=:BIS"),
                                       payer.ID, dueUntil_);
        // What has been paid but not booked on items or fees due by the bound: 100.00 paid, 60.00
        // on items and 10.00 on fees leave 30.00 to spread over the open items.
        itemCredit = paid - itemPaid - feePaid;
        if (mahngebuehrenMahnen_)
            feeCredit = feePaid;
    }

    // Tested after the amounts, so a stopped payer with too small a balance is logged with the
    // minimum amount as the reason.
    if (payer.MAHNSTOP) {
        LogNoNotice(QStringLiteral("Mahnstop."));
        return 0;
    }
    if (payer.MAHNSPERRE) {
        LogNoNotice(QStringLiteral("Mahnsperre."));
        return 0;
    }

    // In mode 1 there is one group, and so one notice, per KIND_ID with open items. Otherwise the
    // single entry 0 stands for the payer as a whole and adds no condition to the queries.
    std::vector<int> groups;
    if (modus_ == 1) {
        fb::Query& query = statements_.exec(
            QStringLiteral("SELECT DISTINCT X.KIND_ID ") + BuildOpenItemsSql(payer.ID, 0, kitaId) +
                QStringLiteral(" ORDER BY X.KIND_ID"),
            {{"DUE", dueUntil_}, {"KITA_ID", kitaId}, {"ZAHLER_ID", payer.ID}});
        for (; !query.eof(); query.next())
            groups.push_back(query.field(0).asInteger());
        query.close();
    } else {
        groups.push_back(0);
    }

    QString prefix;
    for (const int kindId : groups) {
        // Makes the first dunned item of each group open a notice of its own.
        noticeId_ = 0;
        int maxLvl = 0;
        // The last notice is looked up with the same restrictions as the new one, so in mode 1 a
        // recent notice for one child does not count against another.
        QString condition = QStringLiteral("ZAHLER_ID = :ZAHLER_ID");
        if (kindId != 0) {
            condition += QStringLiteral(" AND KIND_ID=:KIND_ID");
            fb::Query& kind = statements_.exec(
                QStringLiteral("SELECT KURZ FROM VQ_KIND WHERE ID = :ID"), {{"ID", kindId}});
            prefix = QStringLiteral("(%1) ").arg(kind.eof() ? QString() : kind.field(0).asString());
            kind.close();
        }
        if (kitaId != 0)
            condition += QStringLiteral(" AND KITA_ID=:KITA_ID");
        fb::Query& latest =
            statements_.exec(QStringLiteral("SELECT MAX(DATUM) FROM VQ_MAHNK WHERE ") + condition,
                             {{"ZAHLER_ID", payer.ID}, {"KIND_ID", kindId}, {"KITA_ID", kitaId}});
        const TDateTime last = latest.eof() ? TDateTime() : latest.field(0).asDateTime();
        latest.close();
        // The interval must have passed in full: with 14 days and a last notice on 1 March, 14
        // March is still too early and 15 March is allowed.
        if (abstand_ > mahndatum_.value() - last.value()) {
            LogNoNotice(prefix + QStringLiteral("Mahnabstand zwischen zwei Mahnungen "
                                                "unterschritten."));
            return count;
        }

        Currency sumSoll;
        Currency sumIst;
        // Handles one open row for both lists. The credit is passed by reference and declared
        // outside the group loop, so what one row or group uses up is gone for the next.
        const auto dun = [&](const OpenRow& row, Currency& credit, bool isFee) {
            const Currency ist = creditedIst(row, credit);
            // A row covered by the credit gets no position and no higher level, but it has used
            // its share of the credit.
            if (row.SOLL <= ist)
                return;
            const int level = nextLevel(row);
            maxLvl = std::max(maxLvl, level);
            sumIst += ist;
            sumSoll += row.SOLL;
            if (isFee)
                DunFee(row, payer.ID, kindId, ist, row.SOLL, level);
            else
                DunItem(row, payer.ID, kindId, kitaId, ist, row.SOLL, level);
        };
        // The order decides which items the credit settles: the oldest first, then the smaller
        // amount, with the ID making the result repeatable.
        for (const OpenRow& item :
             openRows(QStringLiteral("SELECT X.ID, X.KIND_ID, X.ELT_ID, X.DATUM, X.SOLL, X.IST, "
                                     "X.MAHNSTUFE, X.POSART") +
                          BuildOpenItemsSql(payer.ID, kindId, kitaId) +
                          QStringLiteral(" ORDER BY X.DATUM,X.SOLL,X.ID"),
                      payer.ID, kindId, kitaId))
            dun(item, itemCredit, false);
        // Comes after the items because DunFee writes only into a notice that an item has already
        // opened.
        if (mahngebuehrenMahnen_)
            for (const OpenRow& fee :
                 openRows(QStringLiteral("SELECT X.ID, CAST(NULL AS INTEGER) AS KIND_ID, "
                                         "CAST(NULL AS INTEGER) AS ELT_ID, X.DATUM, X.SOLL, "
                                         "X.IST, X.MAHNSTUFE, CAST(NULL AS CHAR(1)) AS POSART") +
                              BuildOpenFeesSql(payer.ID, kindId) +
                              QStringLiteral(" ORDER BY X.DATUM,X.SOLL,X.ID"),
                          payer.ID, kindId, kitaId))
                dun(fee, feeCredit, true);

        // Needs the final maximum, so it has to follow both loops.
        WriteFeeRows(payer.ID, maxLvl);
        ++count;
        // The new fee belongs to the amount demanded: with 80.00 due, 20.00 paid and a fee of
        // 2.00, the total grows by 62.00.
        sumSoll += FeeForLevel(maxLvl);
        sum += sumSoll - sumIst;
        LogNotice(prefix, sumSoll, sumIst);
    }
    return count;
}

// Writes one position of the current notice. ist is the paid amount after the credit and not the
// row's own IST, so BETRAG is what is really demanded.
void TdmMahnlauf::insertPosition(const OpenRow& row, int zahlerId, int kindId, int eltId,
                                 const QString& wofuer, Currency ist, Currency soll, int level)
{
    statements_.exec(
        QStringLiteral("INSERT INTO VQ_MAHNX ( ID,  MAHNK_ID,  BEILISX_ID,  ZAHLER_ID,  "
                       "KIND_ID,  ELT_ID,  DATUM,  BETRAG,  MAHNSTUFE,  WOFUER,  SOLL,  "
                       "IST) VALUES  (:ID, :MAHNK_ID, :BEILISX_ID, :ZAHLER_ID, :KIND_ID, "
                       ":ELT_ID, :DATUM, :BETRAG, :MAHNSTUFE, :WOFUER, :SOLL, :IST)"),
        {{"ID", Datenbank()->NextId(QStringLiteral("VQ_MAHNX"), 0)},
         {"MAHNK_ID", noticeId_},
         {"BEILISX_ID", row.ID},
         {"ZAHLER_ID", zahlerId},
         {"KIND_ID", kindId},
         {"ELT_ID", eltId},
         {"DATUM", row.DATUM},
         {"BETRAG", soll - ist},
         {"MAHNSTUFE", level},
         {"WOFUER", wofuer},
         {"SOLL", soll},
         {"IST", ist}});
}

// Creates what is missing from the top down, run, notice and then position, since each row stores
// the id of the one above. Because this waits for the first item, a run that duns nothing leaves
// no run row behind.
void TdmMahnlauf::DunItem(const OpenRow& item, int zahlerId, int kindId, int kitaId, Currency ist,
                          Currency soll, int level)
{
    if (runId_ == 0) {
        runId_ = Datenbank()->NextId(QStringLiteral("VQ_MAHN"), 0);
        statements_.exec(
            QStringLiteral("INSERT INTO VQ_MAHN ( ID,  DATUM,  KURZ) VALUES  (:ID, :DATUM, "
                           ":KURZ)"),
            {{"ID", runId_}, {"DATUM", mahndatum_}, {"KURZ", name_.left(kKurzWidth)}});
    }
    if (noticeId_ == 0) {
        noticeId_ = Datenbank()->NextId(QStringLiteral("VQ_MAHNK"), 0);
        statements_.exec(QStringLiteral("INSERT INTO VQ_MAHNK ( ID,  MAHN_ID,  ZAHLER_ID, DATUM,  "
                                        "KIND_ID,  KITA_ID,  MAHNUNGBIS) VALUES  (:ID, :MAHN_ID, "
                                        ":ZAHLER_ID, :DATUM, :KIND_ID, :KITA_ID, :MAHNUNGBIS)"),
                         {{"ID", noticeId_},
                          {"MAHN_ID", runId_},
                          {"ZAHLER_ID", zahlerId},
                          {"DATUM", mahndatum_},
                          {"KIND_ID", nullIfZero(kindId)},
                          {"KITA_ID", nullIfZero(kitaId)},
                          {"MAHNUNGBIS", dueUntil_}});
    }
    // The position keeps the item's own KIND_ID, even where the notice covers the whole payer and
    // stores NULL there.
    insertPosition(item, zahlerId, item.KIND_ID, item.ELT_ID, item.POSART, ist, soll, level);
    // A notice carries the highest level of its positions and that level's fee.
    statements_.exec(
        QStringLiteral("UPDATE VQ_MAHNK SET  MAHNSTUFE = :MAHNSTUFE,  MAHNGEBUEHR = "
                       ":MAHNGEBUEHR  WHERE ID = :ID  AND ((MAHNSTUFE IS NULL) OR "
                       "(MAHNSTUFE<:MAHNSTUFE))"),
        {{"MAHNSTUFE", level}, {"MAHNGEBUEHR", FeeForLevel(level)}, {"ID", noticeId_}});
    // The level is stored on the item itself, from where the next run raises it by one.
    statements_.exec(QStringLiteral("UPDATE VQ_BEILISX SET  MAHNSTUFE = :MAHNSTUFE,  MAHNDATUM = "
                                    ":MAHNDATUM  WHERE ID = :ID"),
                     {{"MAHNSTUFE", level}, {"MAHNDATUM", mahndatum_}, {"ID", item.ID}});
}

void TdmMahnlauf::DunFee(const OpenRow& fee, int zahlerId, int kindId, Currency ist, Currency soll,
                         int level)
{
    // An open fee alone opens no notice.
    if (runId_ == 0 || noticeId_ == 0)
        return;
    // Fee rows carry no ELT_ID, so it is looked up through the child; a notice for the whole payer
    // gets 0.
    const int eltId = kindId != 0 ? dmGetKind()->GetEltID(kindId) : 0;
    insertPosition(fee, zahlerId, kindId, eltId, QStringLiteral("M"), ist, soll, level);
    statements_.exec(QStringLiteral("UPDATE VQ_MAHNG SET   MAHNSTUFE = :MAHNSTUFE,  MAHNDATUM = "
                                    ":MAHNDATUM WHERE ID =:ID"),
                     {{"MAHNSTUFE", level}, {"MAHNDATUM", mahndatum_}, {"ID", fee.ID}});
}

// Closes the notice with its own fee and, at the highest level, stops further dunning of the payer
// if the run was asked to.
void TdmMahnlauf::WriteFeeRows(int zahlerId, int level)
{
    // Stands before the fee test so that the stop is also set when the highest level costs
    // nothing. It runs in the same transaction, so a rollback removes it again; once committed,
    // CheckPayer turns the payer away in later runs.
    if (level >= maxLevel_ && mitMahnstop_)
        AdrRows(*qu.transaction()).setMahnstop(zahlerId);
    const Currency fee = FeeForLevel(level);
    if (fee <= Currency())
        return;
    // The fee is dated on the first of the dunning month, so for a run on 17 March it is 1 March.
    const TDateTime datum = QuyStartOfMonth(mahndatum_);
    statements_.exec(
        QStringLiteral("INSERT INTO VQ_MAHNX  ( ID, MAHNK_ID, ZAHLER_ID, DATUM, BETRAG, "
                       "WOFUER, SOLL) VALUES  (:ID,:MAHNK_ID,:ZAHLER_ID,:DATUM,:BETRAG,"
                       ":WOFUER,:SOLL)"),
        {{"ID", Datenbank()->NextId(QStringLiteral("VQ_MAHNX"), 0)},
         {"MAHNK_ID", noticeId_},
         {"ZAHLER_ID", zahlerId},
         {"DATUM", datum},
         {"BETRAG", fee},
         {"WOFUER", QStringLiteral("M")},
         {"SOLL", fee}});
    // The fee is stored twice: above as a position of this notice, here as an open fee that
    // BuildOpenFeesSql finds in later runs. IST is left unset, which the NULL conditions of kOpen
    // count as open.
    statements_.exec(
        QStringLiteral("INSERT INTO VQ_MAHNG ( ID, MAHNK_ID, ZAHLER_ID, DATUM, SOLL)  VALUES "
                       "(:ID,:MAHNK_ID,:ZAHLER_ID,:DATUM,:SOLL)"),
        {{"ID", Datenbank()->NextId(QStringLiteral("VQ_MAHNG"), 0)},
         {"MAHNK_ID", noticeId_},
         {"ZAHLER_ID", zahlerId},
         {"DATUM", datum},
         {"SOLL", fee}});
}

// Has to run after the fees are loaded, since it lists them by level. The payer's name comes from
// the list just read and stays empty if that payer has no open items.
void TdmMahnlauf::WriteRunHeader(int zahlerId, int kitaId, const std::vector<Payer>& payers)
{
    LogValue(QStringLiteral("Mahnlauf"), name_);
    LogValue(QStringLiteral("Mahndatum"), QuyDateToStr(mahndatum_));
    LogValue(QStringLiteral("Fälligkeit bis"), QuyDateToStr(dueUntil_));
    if (kitaId != 0)
        LogValue(QStringLiteral("Mahnungen für Einrichtung"), dmFast()->GetKitaBez(kitaId));
    if (zahlerId != 0)
        LogValue(QStringLiteral("Mahnungen für Zahler"),
                 payers.empty() ? QString() : payers.front().KURZ);
    LogValue(QStringLiteral("Mindestmahnbetrag"), QuyFormatN(minAmount_));
    LogValue(QStringLiteral("Mindestabstand zwischen 2 Mahnungen"),
             QStringLiteral("%1 Tage").arg(abstand_));
    LogValue(QStringLiteral("Maximale Mahnstufe "), QString::number(maxLevel_));
    for (int n = 1; n <= int(mgb.size()); ++n)
        LogValue(QStringLiteral("Mahngebühr für Mahnstufe %1").arg(n), QuyFormatN(mgb[n - 1]));
    AddLog(modus_ == 1 ? QStringLiteral("Es wird eine Mahnung pro Zahler und Kind erstellt.")
                       : QStringLiteral("Es wird eine Mahnung pro Zahler erstellt."));
}

// Without a callback the lines are dropped, so a run can also be made without a log.
void TdmMahnlauf::AddLog(const QString& line)
{
    if (log_)
        log_(line);
}

// Label and value each take 40 characters, so the values stand below one another.
void TdmMahnlauf::LogValue(const QString& label, const QString& value)
{
    AddLog(QuyFieldLeft(label, 40, u' ') + QLatin1Char(' ') + QuyFieldLeft(value, 40, u' '));
}

// Uses the name CheckPayer stores at its start, so it is only meaningful while a payer is being
// checked.
void TdmMahnlauf::LogNoNotice(const QString& reason)
{
    AddLog(QStringLiteral("Keine Mahnung für ") + payerKurz_ + QLatin1Char(' ') + reason);
}

// The text fills 60 characters and the amount ten more with two decimals, which keeps the amounts
// in one column.
void TdmMahnlauf::LogNotice(const QString& prefix, Currency soll, Currency ist)
{
    AddLog(QuyFieldLeft(QStringLiteral("Mahnung für ") + payerKurz_ + prefix, 60, u' ') +
           QLatin1Char(' ') + QuyFormat(QStringLiteral("%10.2n"), {soll - ist}));
}

TdmMahnlauf* dmMahnlauf()
{
    // The application object owns the module, and the QPointer becomes null once the module is
    // deleted, so no dangling pointer is left behind.
    static QPointer<TdmMahnlauf> instance;
    return QuyModuleInstance(instance, [] {
        return new TdmMahnlauf(&Datenbank()->dbMandant, QCoreApplication::instance());
    });
}
