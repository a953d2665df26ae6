// The yearly fee target of a child: the monthly contribution list rebuilt from its contracts.
#include "services/fees/yearly_fee_target.h"

#include "base/dates/calendar.h"
#include "base/dates/date_text.h"
#include "base/dates/periods.h"
#include "base/dates/program_date.h"
#include "base/db/db_error_report.h"
#include "base/db/db_exec.h"
#include "base/db/db_params.h"
#include "base/db/db_read.h"
#include "base/db/db_record_columns.h"
#include "base/db/sql_conditions.h"
#include "base/db/sql_quotes.h"
#include "base/errors.h"
#include "base/text/number_format.h"
#include "base/text/string_numbers.h"
#include "services/cache/dm_fast.h"
#include "services/cache/fast_settings.h"
#include "services/dm_ot.h"
#include "services/fees/berlin_platzkosten.h"
#include "services/fees/meal_money.h"
#include "services/sp_wrappers.h"
#include "services/tables/beilisy_rows.h"
#include "services/tools/tools_part_month.h"

namespace {

// The date of the child's last fee list; 0 without one.
TDateTime lastListDate(fb::Query& query, int kindId)
{
    // MAX returns one row even when the child has no list; its value is then null and is read as
    // date 0.
    QuySetSQL(query, QStringLiteral("SELECT MAX(DATUM) FROM VQ_BEILIS WHERE KIND_ID=:KIND_ID"));
    QuySetParamIntValue(query, QStringLiteral("KIND_ID"), kindId);
    QuyExecQuery(query);
    const TDateTime date = query.eof() ? TDateTime() : query.field(0).asDateTime();
    query.close();
    return date;
}

// The end of a condition: the list row has a payment of the position's kind.
const QString kPositionWithoutPayment = QStringLiteral("  SELECT * FROM VQ_BEILISX X"
                                                       "  WHERE X.BEILIS_ID=Y.BEILIS_ID AND "
                                                       "(X.IST <>0 OR NOT X.IST IS NULL)"
                                                       "  AND X.POSART=Y.POSART"
                                                       "  )");

// The fee place of a day-care centre in a month, with its own settings.
struct Beitragsort
{
    // Yes takes the contribution stored in the contract instead of the calculated one.
    QString ohneBeitrag;
    // Yes prices by the income data in the contract row instead of those in VQ_ELTHIS.
    QString ohneElthis;
    int ortId = 0;
    int bfm = 0;
    int vfm = 0;
    int modus = 0;
    int aufnahmetag = 0;
    int beiortId = 0;
};

const RecordColumn<Beitragsort> beitragsortColumns[] = {
    {"OHNEBEITRAG", &Beitragsort::ohneBeitrag},
    {"OHNEELTHIS", &Beitragsort::ohneElthis},
    {"AORT_ID", &Beitragsort::ortId},
    {"ABFM", &Beitragsort::bfm},
    {"AVFM", &Beitragsort::vfm},
    {"BV_MODUS", &Beitragsort::modus},
    {"AUFNAHMETAG", &Beitragsort::aufnahmetag},
    {"ABEIORT_ID", &Beitragsort::beiortId},
};

} // namespace

// One row of VQ_VIEW_KINDHIS. The rows are used in the order the view returns them, and the gap
// test between neighbours relies on that order being by date.
struct YearlyFeeTarget::Vertrag
{
    int id = 0;
    TDateTime datum;
    TDateTime bis;
    int nachKita = 0;
    int nachArt = 0;
    int beitragsfrei = 0;
    // Any value but 0 charges a partial month in full, whatever the mode.
    int eingewPauschale = 0;
    Currency beitrag;
    Currency essengeld;
    Currency einkommen;
    QString freistell;
    Currency maxBeitrag;
    // The id of a step in VQ_BEISTUFE_S, not a head count; GetBeitragC looks it up there.
    int personenAnz = 0;
    TDateTime naechsterVon;
    int progVersion = 0;
};

// The statements of the month loop, each prepared once for all months of a child.
struct YearlyFeeTarget::MonthQueries
{
    explicit MonthQueries(fb::Transaction* transaction)
        : ort(transaction), elthis(transaction), stufe(transaction), stufeOrt(transaction),
          beitrag(transaction), tagGenau(transaction), berlin(transaction)
    {
    }
    fb::KeptQuery ort;
    fb::KeptQuery elthis;
    fb::KeptQuery stufe;
    fb::KeptQuery stufeOrt;
    fb::KeptQuery beitrag;
    fb::KeptQuery tagGenau;
    fb::KeptQuery berlin;
};

struct YearlyFeeTarget::JahressollPar
{
    int kindId = 0;
    int eltId = 0;
    QString kindKurz;
    int behinderungA = 0;
    int behinderungB = 0;
    bool behindAusHis = false;
    bool essengeldAusVertrag = true;
};

// Replaces the shared modules for this object; a null pointer brings the shared one back. Only the
// pointers are kept, so the modules must outlive their use here.
void YearlyFeeTarget::SetFeeTargetModules(TdmFast* fast, TdmPreiseOT* preise)
{
    fast_ = fast;
    preise_ = preise;
}

TdmFast& YearlyFeeTarget::fast()
{
    return fast_ ? *fast_ : *dmFast();
}

TdmPreiseOT& YearlyFeeTarget::preise()
{
    return preise_ ? *preise_ : *dmPreiseOT();
}

// Ends with the current year, or with the last list if that is later, so lists already made for a
// coming year are rebuilt too. With today in 2024 and a last list of 01.02.2025 the end is
// 01.02.2025, which CalcJahressoll extends to 28.02.2025.
bool YearlyFeeTarget::CreateKindJahressollAktuell(fb::DataSet& dataSet, fb::Query& query,
                                                  int kindId)
{
    const TDateTime lastList = lastListDate(query, kindId);
    const TDateTime ende = QuyMaxDate(lastList, QuyEndOfYear(QuySystemDate()));
    return CreateKindJahressoll(dataSet, query, ende, fast().Par().BV_BEGINNTAM, kindId);
}

// Rebuilds the contract positions, then treats those whose contract row is gone, then the
// additional contracts, and last calls SplitZahlerAlle. The select on positions from other sources
// follows CalcZusatzvertraege so that it sees the state left by it. With fee calculation switched
// off nothing is touched and the result is still true.
bool YearlyFeeTarget::CreateKindJahressoll(fb::DataSet& dataSet, fb::Query& query, TDateTime ende,
                                           TDateTime start, int kindId)
{
    const TFastSettings& s = fast().Par();
    if (!s.MitBeitraegeBerechnen)
        return true;
    berlin_place_costs::CheckKommunalanteilBeginn(s.BV_MITKOMMUNALANTEIL,
                                                  s.BV_MITKOMMUNALANTEIL_BEGINNTAM);
    // Months of finished payment runs are never rebuilt.
    start = QuyMaxDate(start, fast().ErsterOffenerBeitragstag());
    dataSet.close();

    CalcJahressoll(dataSet, query, ende, start, kindId);

    BeilisyRows positionen(*query.transaction());
    const auto ofPosition = [&](const char* posArt) {
        return BeilisyRows::Params{{QStringLiteral("KIND_ID"), fb::Value(kindId)},
                                   {QStringLiteral("POSART"), fb::Value(posArt)}};
    };
    // Runs before the zeroing below: a position whose contract row no longer exists is deleted if
    // its list has no VQ_BEILISX row at all.
    for (const char* posArt : {"B", "V"})
        positionen.removeWhere(
            QStringLiteral("Y.KIND_ID=:KIND_ID AND Y.POSART=:POSART AND QUELLE=\"V\" AND NOT "
                           "EXISTS(SELECT * FROM VQ_KINDHIS H WHERE H.ID=Y.QUELLE_ID) AND NOT "
                           "EXISTS(SELECT * FROM VQ_BEILISX X WHERE X.BEILIS_ID=Y.BEILIS_ID)"),
            ofPosition(posArt));
    // What the delete left belongs to a list with VQ_BEILISX rows and is kept with amount 0.
    // CleanupBeiLis has already run inside CalcJahressoll, so it does not remove these in this
    // pass.
    for (const char* posArt : {"B", "V"})
        positionen.setBetragWhere(
            Currency(),
            QStringLiteral("Y.KIND_ID=:KIND_ID AND Y.POSART=:POSART AND QUELLE=\"V\" AND NOT "
                           "EXISTS(SELECT * FROM VQ_KINDHIS H WHERE H.ID=Y.QUELLE_ID)"),
            ofPosition(posArt));

    preise().CalcZusatzvertraege(query, kindId);

    QuySetSelectSQL(dataSet, QStringLiteral("SELECT * FROM VQ_BEILISY WHERE KIND_ID=:KIND_ID AND "
                                            "QUELLE<>\"V\" ORDER BY DATUM"));
    QuySetParamIntValue(dataSet, QStringLiteral("KIND_ID"), kindId);
    QuyOpenTraced(dataSet);
    for (dataSet.first(); !dataSet.eof(); dataSet.next())
        BeiLisYZus(query, dataSet.fieldByName(QStringLiteral("ELT_ID")).asInteger(),
                   dataSet.fieldByName(QStringLiteral("KIND_ID")).asInteger(),
                   dataSet.fieldByName(QStringLiteral("DATUM")).asDateTime(),
                   dataSet.fieldByName(QStringLiteral("BEILIS_ID")).asInteger(),
                   dataSet.fieldByName(QStringLiteral("POSART")).asString(),
                   dataSet.fieldByName(QStringLiteral("UPOSART")).asInteger());

    QuySetSelectSQL(dataSet, QStringLiteral("SELECT COUNT(*),Z.WOFUER,Z.UPOSART FROM VQ_BEIZAHL Z "
                                            "WHERE Z.CALCMODUS IN (\"P\",\"Q\",\"E\",\"F\",\"R\") "
                                            "AND Z.KIND_ID=:KIND_ID GROUP BY Z.WOFUER,Z.UPOSART "
                                            "ORDER BY Z.WOFUER,Z.UPOSART"));
    QuySetParamIntValue(dataSet, QStringLiteral("KIND_ID"), kindId);
    QuyOpenTraced(dataSet);
    for (dataSet.first(); !dataSet.eof(); dataSet.next())
        preise().SplitZahlerAlle(query, kindId, dataSet.field(2).asInteger(),
                                 dataSet.field(1).asString());
    dataSet.close();
    return true;
}

// Empties the contract positions from start on, writes the months again and finally removes what
// stayed empty. A null amount thus marks a position that no contract has claimed in this run,
// while 0 is a computed result. GetBeitragC can throw in the middle, after positions were emptied,
// so the caller has to roll back the transaction of query then.
bool YearlyFeeTarget::CalcJahressoll(fb::DataSet& dataSet, fb::Query& query, TDateTime ende,
                                     TDateTime start, int kindId)
{
    dmOT()->SetParInt(query, QStringLiteral("OHNE_VQ_BEILIS_ZUS"), 0);
    const TDateTime lastList = lastListDate(query, kindId);

    JahressollPar par;
    par.kindId = kindId;
    // The newest row decides the early exits below; rows with status Z do not count. It also
    // supplies the ELT_ID used for all months.
    QuySetSQL(query, QStringLiteral("SELECT FIRST 1 H.KIND_ID,H.DATUM,H.BIS,H.STATUS,K.ELT_ID,"
                                    "K.KURZ FROM VQ_KINDHIS H LEFT JOIN VQ_KIND K ON "
                                    "K.ID=H.KIND_ID WHERE H.STATUS<>\"Z\" AND H.KIND_ID=:KIND_ID "
                                    "ORDER BY H.DATUM DESC"));
    QuySetParamIntValue(query, QStringLiteral("KIND_ID"), kindId);
    QuyExecQuery(query);
    TDateTime datum;
    TDateTime bis;
    if (!query.eof()) {
        datum = query.field(1).asDateTime();
        bis = query.field(2).asDateTime();
        par.eltId = query.field(4).asInteger();
        par.kindKurz = query.field(5).asString();
    }
    query.close();
    if (datum.value() == 0 && bis.value() == 0 && lastList.value() == 0)
        return true;
    // Nothing is open when the newest contract and the last list both lie before start. A later
    // list lets the run go on, as its positions may have to be emptied.
    if (bis.value() != 0 && bis < start && lastList < start)
        return true;

    // The emptying has no upper date limit. Without this line an open-ended contract could stop
    // short of the last list, and positions already emptied there would not be written again.
    ende = QuyMaxDate(ende, QuyEndOfMonth(lastList));
    par.behinderungA = dmOT()->GetParInt(query, QStringLiteral("BEHINDERUNGA"));
    par.behinderungB = dmOT()->GetParInt(query, QStringLiteral("BEHINDERUNGB"));
    par.behindAusHis = dmOT()->GetParBool(query, QStringLiteral("BEHINDAUSHIS"), false);
    par.essengeldAusVertrag = dmOT()->GetParBool(query, QStringLiteral("BVBEILISX_V"), true);

    const auto runFromStart = [&](const QString& sql) {
        QuySetSQL(query, sql);
        QuySetParamIntValue(query, QStringLiteral("KIND_ID"), kindId);
        QuySetParamDate(query, QStringLiteral("START"), start);
        QuyExecQuery(query);
    };
    // The string before CONTAINING is a set of kinds searched for POSART; J stands in it but is
    // taken out by the next condition. Only SOLL is reset, so amounts in IST stay.
    if (fast().Par().BV_MITKOMMUNALANTEIL)
        runFromStart(QStringLiteral("UPDATE VQ_BEILISX SET SOLL = 0 WHERE KIND_ID=:KIND_ID AND "
                                    "\"K;I;J;Q;P;1\" CONTAINING POSART AND POSART<>\"J\" AND "
                                    "DATUM>=:START"));
    BeilisyRows positionen(*query.transaction());
    positionen.setBetragWhere(
        std::nullopt,
        QStringLiteral("EXISTS(SELECT * FROM VQ_KINDHIS H WHERE H.ID=Y.QUELLE_ID AND H.NACHART IS "
                       "NULL) AND Y.KIND_ID=:KIND_ID AND Y.QUELLE=\"V\" AND DATUM>=:START"),
        {{QStringLiteral("KIND_ID"), fb::Value(kindId)},
         {QStringLiteral("START"), fb::Value(start.datePart())}});

    QuySetSelectSQL(dataSet, QStringLiteral("SELECT * FROM VQ_VIEW_KINDHIS(:AKIND_ID)"));
    dataSet.params().byName(QStringLiteral("AKIND_ID")).setAsInteger(kindId);
    QuyOpenTraced(dataSet);
    static const RecordColumn<Vertrag> vertragColumns[] = {
        {"ID", &Vertrag::id},
        {"DATUM", &Vertrag::datum},
        {"BIS", &Vertrag::bis},
        {"NACHKITA", &Vertrag::nachKita},
        {"NACHART", &Vertrag::nachArt},
        {"BEITRAGSFREI", &Vertrag::beitragsfrei},
        {"EINGEWPAUSCHALE", &Vertrag::eingewPauschale},
        {"BEITRAG", &Vertrag::beitrag},
        {"ESSENGELD", &Vertrag::essengeld},
        {"EINKOMMEN", &Vertrag::einkommen},
        {"FREISTELL", &Vertrag::freistell},
        {"MAXBEITRAG", &Vertrag::maxBeitrag},
        {"ELTHISPERSONENANZ", &Vertrag::personenAnz},
        {"NAECHSTER_VON", &Vertrag::naechsterVon},
        {"BEIORT_PROGVERSION", &Vertrag::progVersion},
    };
    std::vector<Vertrag> vertraege;
    for (dataSet.first(); !dataSet.eof(); dataSet.next()) {
        Vertrag v;
        loadRecord(dataSet, vertragColumns, v);
        vertraege.push_back(v);
    }
    dataSet.close();

    MonthQueries monthQueries(query.transaction());
    // Tells the proration whether the contract follows a break; the first contract counts as one
    // that does.
    bool gap = true;
    for (size_t i = 0; i < vertraege.size(); ++i) {
        const Vertrag& v = vertraege[i];
        // Through the contract's own rows: in a new database, without index statistics, the
        // engine would read every later row by date.
        positionen.setBetragWhere(
            std::nullopt,
            QStringLiteral("QUELLE = :QUELLE AND QUELLE_ID = :QUELLE_ID AND DATUM>=:START "
                           "PLAN (Y INDEX (IDX_VQ_BEILISY_QUELLE_ID_DATUM))"),
            {{QStringLiteral("QUELLE"), fb::Value("V")},
             {QStringLiteral("QUELLE_ID"), fb::Value(v.id)},
             {QStringLiteral("START"), fb::Value(start.datePart())}});

        // A row without fee kind (a deregistration) owes nothing: its positions stay empty and
        // are cleaned up below instead of becoming fees of 0 for every later month.
        if (v.nachArt == 0) {
            // There is no gap when the next contract starts no later than the day after this one
            // ends: after 31.07. a start on 01.08. gives false, one on 15.08. gives true. It is
            // set here too because continue skips the same step at the end of the loop.
            if (i + 1 < vertraege.size())
                gap = vertraege[i + 1].datum > v.bis + 1;
            continue;
        }
        // For a contract that ended before start, from lies after to; CalcJahressollMonat then
        // returns at once and the loop below makes no pass.
        const TDateTime from = QuyMaxDate(v.datum, start);
        TDateTime to = v.bis;
        if (to.value() == 0) {
            to = ende;
            // An open-ended contract starting on or after ende still gets the months of its first
            // year: with ende 31.12.2024 and a start on 01.03.2025, to becomes 01.01.2026 and the
            // loop reaches at least December 2025.
            if (ende <= from)
                to = QuyStartOfNextYear(from);
        }
        // The first month may begin on any day, so it is handled apart from the loop, which steps
        // by firsts of a month. A contract from 15.03. to 31.05. gives calls for 15.03., 01.04.
        // and 01.05.
        CalcJahressollMonat(monthQueries, par, v, from, to, gap);
        // Fee places from program version 2243 on also give a contract ending on the first of a
        // month that month.
        const bool lastDayCounts = v.progVersion >= 2243;
        for (TDateTime m = QuyStartOfNextMonth(from); lastDayCounts ? m <= to : m < to;
             m = QuyIncMonth(m, 1))
            CalcJahressollMonat(monthQueries, par, v, m, to, gap);

        if (i + 1 < vertraege.size())
            gap = vertraege[i + 1].datum > v.bis + 1;
    }

    // Has to follow the loop: before it, positions waiting for their new amount are null as well
    // and could be deleted.
    CleanupBeiLis(query, kindId);
    return true;
}

// Writes one month of one contract: find the fee place, price the month, apply exemptions,
// prorate, store. The month is that of from; to may lie months later and is cut to the month's
// end. An early return writes nothing, so an existing position keeps the null set by
// CalcJahressoll and CleanupBeiLis decides on it.
void YearlyFeeTarget::CalcJahressollMonat(MonthQueries& q, const JahressollPar& par,
                                          const Vertrag& v, TDateTime from, TDateTime to, bool gap)
{
    if (to < from)
        return;
    const TDateTime monthStart = QuyStartOfMonth(from);
    const TDateTime monthEnd = QuyEndOfMonth(from);
    if (to > monthEnd)
        to = monthEnd;

    QuySetSQL(q.ort, QStringLiteral("SELECT * FROM VQ_GET_BEIORT_BFM(:KITA_ID, :DATUM) B LEFT JOIN "
                                    "VQ_BEIORT X ON B.ABEIORT_ID = X.ID"));
    QuySetParamIntValue(q.ort, QStringLiteral("KITA_ID"), v.nachKita);
    QuySetParamDate(q.ort, QStringLiteral("DATUM"), from);
    QuyExecQuery(q.ort);
    Beitragsort ort;
    if (!q.ort.eof())
        loadRecord(q.ort, beitragsortColumns, ort);
    q.ort.close();
    const bool ohneBeitrag = QuyIsJa(ort.ohneBeitrag);
    const bool ohneElthis = QuyIsJa(ort.ohneElthis);

    int beitabId = 0;
    int artId = 0;
    // Called even when its amount is not used, as the beitabId and artId it sets are needed by
    // BVTagGenau below.
    const Currency berechnet =
        GetBeitragC(q, par, v, beitabId, artId, ohneElthis, ort.beiortId, ort.ortId, monthStart);
    Currency beitrag = v.beitragsfrei == 1 ? Currency() : (ohneBeitrag ? v.beitrag : berechnet);
    Currency essengeld = v.essengeld;
    if (ort.bfm > 0)
        beitrag = Currency();
    if (ort.vfm > 0)
        essengeld = Currency();

    const int monthDays = QuyDaysBetweenInclusive(monthStart, monthEnd);
    int tage = monthDays;
    double faktor = 1.0;
    if (v.eingewPauschale == 0) {
        if (ort.modus == 0) {
            // Mode 0 gives whole months to the contract in force on the first. With one contract
            // up to 14.04. and the next from 15.04., April goes to the earlier one in full.
            if (from != monthStart)
                return;
        } else if (ort.modus == 3) {
            // Mode 3 is the mirror case: the contract in force on the last day gets the whole
            // month, in that example the later one.
            if (to != monthEnd)
                return;
        } else if (from > monthStart || to < monthEnd) {
            // Both ends count: 10.04. to 30.04. are 21 days.
            tage = QuyDaysBetweenInclusive(from, to);
            beitrag = ProrateByModus(ort.modus, ort.aufnahmetag, tage, faktor, gap, from, to,
                                     v.naechsterVon, beitrag);
            essengeld = ProrateByModus(ort.modus, ort.aufnahmetag, tage, faktor, gap, from, to,
                                       v.naechsterVon, essengeld);
        }
    }

    // The returned list id is passed to the Berlin positions, so this call has to come first. They
    // also get tage, which is the full day count unless the month was prorated.
    const int beilisId =
        BVTagGenau(q.tagGenau, v.nachKita, par.eltId, par.kindId, v.id, artId, beitabId, monthStart,
                   beitrag, essengeld, par.essengeldAusVertrag, faktor);
    berlin_place_costs::WriteBerlinPositionen(q.berlin, v.id, beilisId, tage, par.behinderungB,
                                              par.behinderungA, par.behindAusHis, beitrag,
                                              monthStart);
}

// Prices one month with VQ_GET_BEITRAGC. The contract's income data are the starting values and
// give way to the VQ_ELTHIS row in force on monatsbeginn, unless ohneElthis is set or there is
// none. The step id is then carried over into the fee place's area. Throws when that area lacks
// the step or the procedure fails.
Currency YearlyFeeTarget::GetBeitragC(MonthQueries& q, const JahressollPar& par, const Vertrag& v,
                                      int& beitabId, int& artId, bool ohneElthis, int beiortId,
                                      int ortId, TDateTime monatsbeginn)
{
    Currency einkommen = v.einkommen;
    QString freistell = v.freistell;
    Currency maxBeitrag = v.maxBeitrag;
    int stufeId = v.personenAnz;
    if (!ohneElthis) {
        // A row without BIS is open-ended. Only the first result is read, so with overlapping
        // periods the earliest VON wins.
        QuySetSQL(q.elthis,
                  QStringLiteral("SELECT EINKOMMEN,FREISTELL,MAXBEITRAG,PERSONENANZ FROM "
                                 "VQ_ELTHIS WHERE ELT_ID=:ELT_ID AND ((CAST(:DATUM AS DATE) "
                                 "BETWEEN VON AND BIS) OR (CAST(:DATUM AS DATE)>=VON AND "
                                 "BIS IS NULL)) ORDER BY VON"));
        QuySetParamIntValue(q.elthis, QStringLiteral("ELT_ID"), par.eltId);
        QuySetParamDate(q.elthis, QStringLiteral("DATUM"), monatsbeginn);
        QuyExecQuery(q.elthis);
        if (!q.elthis.eof()) {
            einkommen = q.elthis.field(0).asCurrency();
            freistell = q.elthis.field(1).asString();
            maxBeitrag = q.elthis.field(2).asCurrency();
            stufeId = q.elthis.field(3).asInteger();
        }
        q.elthis.close();
    }
    if (freistell.trimmed().isEmpty())
        freistell = QStringLiteral("N");

    if (stufeId != 0) {
        QuySetSQL(q.stufe, QStringLiteral("SELECT ORT_ID,KURZ FROM VQ_BEISTUFE_S WHERE ID=:ID"));
        QuySetParamIntValue(q.stufe, QStringLiteral("ID"), stufeId);
        QuyExecQuery(q.stufe);
        const bool exists = !q.stufe.eof();
        const int stufeOrt = exists ? q.stufe.field(0).asInteger() : 0;
        const QString stufeKurz = exists ? q.stufe.field(1).asString() : QString();
        q.stufe.close();
        // Step ids belong to an area and KURZ links them: a step with KURZ 3 in area 1 is replaced
        // by the one with KURZ 3 in area 2 when the fee place lies there.
        if (exists && stufeOrt != ortId) {
            // The same step in the fee place's area.
            QuySetSQL(q.stufeOrt,
                      QStringLiteral("SELECT * FROM VQ_BEISTUFE_S S WHERE S.ORT_ID=:ORT_ID AND "
                                     "S.KURZ=:KURZ"));
            QuySetParamIntValue(q.stufeOrt, QStringLiteral("ORT_ID"), ortId);
            QuySetParamStr(q.stufeOrt, QStringLiteral("KURZ"), stufeKurz);
            QuyExecQuery(q.stufeOrt);
            const bool found = !q.stufeOrt.eof();
            stufeId = found ? q.stufeOrt.fieldByName(QStringLiteral("ID")).asInteger() : 0;
            q.stufeOrt.close();
            if (!found)
                throw QuyException(QStringLiteral("Jahressoll Fehler [") + par.kindKurz +
                                   QStringLiteral("]\rKeine gültige Personenanzahl/Beitragstufe "
                                                  "zum ") +
                                   QuyDateTextOrEmpty(monatsbeginn));
        }
    }
    artId = v.nachArt;

    QuySetSQL(q.beitrag,
              QStringLiteral("SELECT ABEITRAG,ABEITAB_ID FROM VQ_GET_BEITRAGC(:AEINKOMMEN,"
                             ":AFREISTELL,:AMAXBEITRAG,:APERSONENANZ,:ABEIORT_ID,:AART_ID,"
                             ":ADATUM)"));
    QuySetParamCurr(q.beitrag, QStringLiteral("AEINKOMMEN"), einkommen);
    QuySetParamStr(q.beitrag, QStringLiteral("AFREISTELL"), freistell);
    QuySetParamCurr(q.beitrag, QStringLiteral("AMAXBEITRAG"), maxBeitrag);
    QuySetParamIntValue(q.beitrag, QStringLiteral("APERSONENANZ"), stufeId);
    QuySetParamInt(q.beitrag, QStringLiteral("ABEIORT_ID"), beiortId);
    QuySetParamInt(q.beitrag, QStringLiteral("AART_ID"), artId);
    QuySetParamDateTime(q.beitrag, QStringLiteral("ADATUM"), monatsbeginn);
    try {
        QuyExecQuery(q.beitrag);
    } catch (const std::exception& error) {
        QuyShowDbError(error, QStringLiteral("GetBeitragC"));
        throw;
    }
    // Without a result row the contribution is 0 and beitabId keeps the value the caller gave it.
    Currency beitrag;
    if (!q.beitrag.eof()) {
        beitrag = q.beitrag.field(0).asCurrency();
        beitabId = q.beitrag.field(1).asInteger();
    }
    q.beitrag.close();
    return beitrag;
}

// Picks the calculation for a partial month. It expects from and to within one month and tage as
// their inclusive day count. The reduced amount is returned and faktor is passed on to be set with
// it; a mode without a case gives the whole amount and factor 1. The caller settles modes 0 and 3
// itself.
Currency YearlyFeeTarget::ProrateByModus(int modus, int aufnahmetag, int tage, double& faktor,
                                         bool gap, TDateTime from, TDateTime to,
                                         TDateTime naechsterVon, Currency betrag)
{
    const int stateIndex = fast().GetBundeslandIndex();
    switch (modus) {
    case 1:
        return AnteilTage365(tage, betrag, faktor);
    case 2:
        return AnteilMonatstage(tage, from, betrag, faktor);
    case 4:
        return AnteilMonatstageGenau(tage, from, betrag, faktor);
    case 5:
        return AnteilHalbmonat(from, to, naechsterVon, betrag, faktor);
    case 6:
        return AnteilTage365Genau(tage, betrag, faktor);
    case 7:
        return AnteilArbeitstage(stateIndex, from, to, betrag, faktor);
    case 8:
        return AnteilArbeitstage20(stateIndex, gap, from, to, betrag, faktor);
    case 9:
        return AnteilStichtagHalb(aufnahmetag, gap, from, betrag, faktor);
    case 10:
        return AnteilTage30(from, to, betrag, faktor);
    case 11:
        return AnteilStichtag(aufnahmetag, gap, from, betrag, faktor);
    case 12:
        return AnteilDurch30(tage, betrag, faktor);
    default:
        faktor = 1.0;
        return betrag;
    }
}

// A list goes only when neither a position nor a VQ_BEILISX row refers to it, so this has to run
// after those two tables are cleaned.
void DeleteEmptyBeiLis(fb::Query& query, int kindId)
{
    QuyExecSQL(query,
               QStringLiteral("DELETE FROM VQ_BEILIS L WHERE L.KIND_ID=:KIND_ID AND NOT EXISTS("
                              "SELECT * FROM VQ_BEILISY Y WHERE Y.BEILIS_ID = L.ID) AND NOT EXISTS("
                              "SELECT * FROM VQ_BEILISX X WHERE X.BEILIS_ID = L.ID)"),
               {{"KIND_ID", kindId}});
}

// Clears up from the inside out: positions, then VQ_BEILISX rows, then lists left with neither,
// and last the references of the surviving lists. An earlier step frees rows for a later one, so
// the order counts. No step is limited by date.
void YearlyFeeTarget::CleanupBeiLis(fb::Query& query, int kindId)
{
    const auto run = [&](const QString& sql) {
        QuySetSQL(query, sql);
        QuySetParamIntValue(query, QStringLiteral("KIND_ID"), kindId);
        QuyExecQuery(query);
    };
    BeilisyRows positionen(*query.transaction());
    const BeilisyRows::Params ofKind = {{QStringLiteral("KIND_ID"), fb::Value(kindId)}};
    // The constant closes the bracket opened by NOT EXISTS. In its test only a null IST fails, so
    // an entry with IST of 0 keeps the position as well.
    positionen.removeWhere(
        QStringLiteral("Y.BETRAG IS NULL AND Y.KIND_ID=:KIND_ID AND NOT EXISTS(") +
            kPositionWithoutPayment,
        ofKind);
    // Kind B is spared: an amount of 0 there stays as a position, while other kinds with 0 go.
    positionen.removeWhere(QStringLiteral("Y.BETRAG = 0 AND Y.KIND_ID=:KIND_ID AND "
                                          "Y.POSART<>\"B\" AND NOT EXISTS(") +
                               kPositionWithoutPayment,
                           ofKind);
    run(QStringLiteral("DELETE FROM VQ_BEILISX X WHERE (X.SOLL = 0 OR X.SOLL IS NULL) AND (X.IST=0 "
                       "OR X.IST IS NULL) AND X.KIND_ID=:KIND_ID"));
    DeleteEmptyBeiLis(query, kindId);
    // A list can survive through other positions or a VQ_BEILISX row. Without a kind B position
    // that has an amount, its BEITRAG_ID and BEITAB_ID would be left over from an earlier state.
    run(QStringLiteral("UPDATE VQ_BEILIS L SET L.BEITRAG_ID = NULL, L.BEITAB_ID = NULL WHERE "
                       "L.KIND_ID=:KIND_ID AND NOT EXISTS(SELECT * FROM VQ_BEILISY Y WHERE "
                       "Y.BEILIS_ID = L.ID AND Y.POSART=\"B\" AND NOT Y.BETRAG IS NULL)"));
}
