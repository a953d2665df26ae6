/*
 * Turns the planner days of a child or an adult into priced day rows, sums these into month rows
 * and carries a child's sums into the positions of the fee list. CalcEssengeld drives the whole
 * path: calcEssengeldPerson writes the day rows and calls buildEGEingabeMonat, and for children
 * the sums then go through WriteEssengeldAusAnwesenheit to WritePosition, which ends in
 * SplitZahler. Day and month rows are renewed by marking the old ones, unmarking what is still
 * valid and deleting the rest, so those steps must keep their order. The methods work in the
 * transaction of the query they are given and do not commit it themselves. That query is reused
 * from step to step, so results are copied into vectors before the next statement runs.
 */
#include "services/fees/meal_money.h"

#include "base/dates/calendar.h"
#include "base/dates/periods.h"
#include "base/dates/program_date.h"
#include "base/db/db_exec.h"
#include "base/db/db_params.h"
#include "base/db/db_record_columns.h"
#include "base/db/sql_conditions.h"
#include "base/db/sql_quotes.h"
#include "base/instances.h"
#include "database/datenbank.h"
#include "services/cache/dm_fast.h"
#include "services/dm_ot.h"
#include "services/resolvers/dm_get_kind.h"
#include "services/tables/beilisy_rows.h"

#include <QCoreApplication>
#include <QPointer>
#include <algorithm>
#include <map>
#include <optional>

// The module keeps references only, so the four objects must outlive it.
TdmPreiseOT::TdmPreiseOT(TDatenbank& datenbank, TdmFast& fast, TdmGetKind& getKind, TdmOT& ot,
                         QObject* owner)
    : QObject(owner), db_(datenbank), fast_(fast), getKind_(getKind), ot_(ot)
{
}

// The statements of the month rows, each prepared once for all months of a run.
struct TdmPreiseOT::EGEingabeQueries
{
    // All six statements share the caller's transaction, so the marks set by one are seen by the
    // others.
    explicit EGEingabeQueries(fb::Transaction* transaction)
        : mark(transaction), groups(transaction), find(transaction), update(transaction),
          insert(transaction), remove(transaction)
    {
    }
    fb::KeptQuery mark;
    fb::KeptQuery groups;
    fb::KeptQuery find;
    fb::KeptQuery update;
    fb::KeptQuery insert;
    fb::KeptQuery remove;
};

// Returns the sum of the day prices in the period. For "K" it also renews the child's fee-list
// positions and targets, for "M" it stops after the day and month rows, and for another value it
// gives 0 without touching the database.
Currency TdmPreiseOT::CalcEssengeld(fb::DataSet& dataSet, fb::Query& query,
                                    const QString& personArt, int personId, TDateTime from,
                                    TDateTime to)
{
    if (personArt == QLatin1String("K")) {
        const Currency total = calcEssengeldPerson(query, true, personId, from, to);
        // Sets the child's attendance positions of all months to 0 before the sums are written. A
        // month that no longer has a sum would otherwise keep its old amount.
        BeilisyRows(*query.transaction())
            .setBetragWhere(Currency(),
                            QStringLiteral("Y.KIND_ID=:KIND_ID AND Y.QUELLE=\"A\" AND "
                                           "Y.POSART=\"V\""),
                            {{QStringLiteral("KIND_ID"), fb::Value(personId)}});
        // One fee-list amount: the month rows of one date and one UPOSART added up.
        struct Summe
        {
            Currency betrag;
            TDateTime datum;
            int uPosArt = 0;
        };
        static const RecordColumn<Summe> summeColumns[] = {
            {"BETRAG", &Summe::betrag},
            {"DATUM", &Summe::datum},
            {"UPOSART", &Summe::uPosArt},
        };
        std::vector<Summe> summen;
        // The sums are not limited to the period, because the step above has zeroed the positions
        // of every month. Rows of different prices fall together when they share UPOSART: 42.00
        // and 8.00 in one month become a single 50.00.
        QuySetSQL(query, QStringLiteral("SELECT SUM(BETRAG) AS BETRAG,DATUM,UPOSART FROM "
                                        "VQ_EGEINGABE WHERE KIND_ID=:KIND_ID AND QUELLE=1 GROUP "
                                        "BY DATUM,UPOSART ORDER BY DATUM,UPOSART"));
        QuySetParamIntValue(query, QStringLiteral("KIND_ID"), personId);
        QuyExecQuery(query);
        for (; !query.eof(); query.next())
            loadRecord(query, summeColumns, summen.emplace_back());
        query.close();
        for (const Summe& s : summen)
            WriteEssengeldAusAnwesenheit(query, personId, s.uPosArt, s.betrag, s.datum);
        // Both calls come after all positions are written, so that they work on the new amounts.
        ot_.CleanupBeiLis(query, personId);
        ot_.CreateKindJahressollAktuell(dataSet, query, personId);
        return total;
    }
    if (personArt == QLatin1String("M"))
        return calcEssengeldPerson(query, false, personId, from, to);
    return Currency();
}

// Runs CalcEssengeld from the person's first planner day to the last one.
Currency TdmPreiseOT::CalcEssengeldGesamt(fb::DataSet& dataSet, fb::Query& query,
                                          const QString& personArt, int personId)
{
    if (personArt != QLatin1String("K") && personArt != QLatin1String("M"))
        return Currency();
    // An aggregate without GROUP BY returns exactly one row, so no check for the end of the data
    // is needed before the fields are read.
    QuySetSQL(query, QStringLiteral("SELECT MIN(DATUM),MAX(DATUM) FROM VQ_PLANER P WHERE "
                                    "P.ART=:ART AND P.PERSON_ID=:PERSON_ID"));
    QuySetParamStr(query, QStringLiteral("ART"), personArt);
    QuySetParamIntValue(query, QStringLiteral("PERSON_ID"), personId);
    QuyExecQuery(query);
    const TDateTime from = query.field(0).asDateTime();
    const TDateTime to = query.field(1).asDateTime();
    query.close();
    return CalcEssengeld(dataSet, query, personArt, personId, from, to);
}

// Gives the price valid on the date, or 0 when the price row does not exist. The date condition
// sits in the join and not in the WHERE clause, so a price without a begun history row still
// returns its base row. With base 3.00, 3.50 from 1 January and 4.00 from 1 July, 15 March gives
// 3.50.
Currency TdmPreiseOT::GetPreis(fb::Query& query, int preisId, TDateTime date)
{
    QuySetSQL(query,
              QStringLiteral("SELECT FIRST 1 P.VPREIS AS P_VPREIS,H.VPREIS AS H_VPREIS,H.VON "
                             "FROM VQ_PREISE P LEFT JOIN VQ_PREISHIS H ON H.PREIS_ID=P.ID "
                             "AND H.VON <= :DATUM WHERE P.ID=:ID ORDER BY H.VON DESC"));
    QuySetParamDate(query, QStringLiteral("DATUM"), date);
    QuySetParamIntValue(query, QStringLiteral("ID"), preisId);
    QuyExecQuery(query);
    Currency preis;
    if (!query.eof()) {
        // The value is null in two cases, when no history row has begun and when the newest one
        // carries no price. Both fall back to the base price.
        const fb::Field& history = query.fieldByName(QStringLiteral("H_VPREIS"));
        preis = history.isNull() ? query.fieldByName(QStringLiteral("P_VPREIS")).asCurrency()
                                 : history.asCurrency();
    }
    query.close();
    return preis;
}

namespace {

// The prices of the price rows of a run of days, each read once. Where two history rows begin on
// the same day, the order between them is the engine's: such a day asks the lookup statement, so
// that it gets the row the statement gives.
class PriceLookup
{
public:
    PriceLookup(TdmPreiseOT& preise, fb::Transaction* transaction)
        : preise_(preise), read_(transaction), single_(transaction)
    {
    }

    // Gives the same price as GetPreis but from memory. With base 3.00 and steps of 3.50 on 1
    // January and 4.00 on 1 July, the search for 15 March stops at the July step, and the one
    // before it gives 3.50. On 1 July itself the search passes the July step, so 4.00 applies from
    // its first day.
    Currency price(int preisId, TDateTime date)
    {
        const Prices& p = pricesOf(preisId);
        if (!p.exists)
            return Currency();
        // The time of day is dropped, so every hour of a day leads to the same step.
        const TDateTime day = date.datePart();
        // The newest history row begun by the day, and whether another began with it.
        const auto after = std::upper_bound(p.history.begin(), p.history.end(), day,
                                            [](TDateTime d, const Step& s) { return d < s.von; });
        // No step has begun by the day, so there is no element before this position to look at.
        if (after == p.history.begin())
            return p.base;
        const Step& newest = *(after - 1);
        // Steps sharing a start day are neighbours after the sort, so comparing with the one
        // before is enough. The first check keeps the search from reading before the start of the
        // vector.
        if (after - 1 != p.history.begin() && (after - 2)->von == newest.von)
            return preise_.GetPreis(single_, preisId, date);
        return newest.price ? *newest.price : p.base;
    }

private:
    // One history row: from von on, until the next step begins, its price applies.
    struct Step
    {
        TDateTime von;
        std::optional<Currency> price; // none: the base price
    };
    struct Prices
    {
        // Stays false when the ID has no price row. The entry is kept all the same, so an unknown
        // ID is also read only once.
        bool exists = false;
        Currency base;
        std::vector<Step> history; // by start day
    };

    // Reads a price with its whole history on first request and answers from the map afterwards.
    // The returned reference stays valid while further prices are added, since a std::map does not
    // move its elements.
    const Prices& pricesOf(int preisId)
    {
        const auto known = prices_.find(preisId);
        if (known != prices_.end())
            return known->second;
        Prices& p = prices_[preisId];
        QuySetSQL(read_, QStringLiteral("SELECT P.VPREIS, H.VON, H.VPREIS FROM VQ_PREISE P LEFT "
                                        "JOIN VQ_PREISHIS H ON H.PREIS_ID=P.ID WHERE P.ID=:ID"));
        QuySetParamIntValue(read_, QStringLiteral("ID"), preisId);
        QuyExecQuery(read_);
        for (; !read_.eof(); read_.next()) {
            p.exists = true;
            // The join repeats the base price on every history row, so setting it again changes
            // nothing. A price without history comes as one row with null history columns, which
            // sets the base and is then skipped.
            p.base = read_.field(0).asCurrency();
            // A row without a start day never applies.
            if (read_.field(1).isNull())
                continue;
            Step step{read_.field(1).asDateTime(), std::nullopt};
            if (!read_.field(2).isNull())
                step.price = read_.field(2).asCurrency();
            p.history.push_back(step);
        }
        read_.close();
        // The statement has no ORDER BY, but the binary search in price() needs ascending start
        // days.
        std::stable_sort(p.history.begin(), p.history.end(),
                         [](const Step& a, const Step& b) { return a.von < b.von; });
        return p;
    }

    TdmPreiseOT& preise_;
    fb::KeptQuery read_;
    // GetPreis puts its own statement into the query it gets. A separate one lets read_ keep its
    // prepared statement.
    fb::KeptQuery single_;
    std::map<int, Prices> prices_;
};

} // namespace

// Renews the day rows of the period from the planner and returns the sum of their prices. Old rows
// are marked "D", each priced planner day sets its row back to "N" or inserts one, and what still
// carries "D" is deleted. The month rows are built last because they are counted from the finished
// day rows.
Currency TdmPreiseOT::calcEssengeldPerson(fb::Query& query, bool kind, int personId, TDateTime from,
                                          TDateTime to)
{
    const QString table = kind ? QStringLiteral("VQ_ESSENGELD") : QStringLiteral("VQ_ESSENGADR");
    const QString idField = kind ? QStringLiteral("KIND_ID") : QStringLiteral("ADR_ID");
    // The marking and the planner statement name these three parameters alike, so both cover the
    // same person and the same days.
    const auto setPeriod = [&] {
        QuySetParamIntValue(query, QStringLiteral("PERSON_ID"), personId);
        QuySetParamDate(query, QStringLiteral("VON"), from);
        QuySetParamDate(query, QStringLiteral("BIS"), to);
    };

    // Every day row of the period is marked; what no attendance confirms is deleted below.
    QuySetSQL(query, QStringLiteral("UPDATE ") + table +
                         QStringLiteral(" SET GELOESCHT = :GELOESCHT WHERE ") + idField +
                         QStringLiteral("=:PERSON_ID AND (CAST(DATUM AS DATE) BETWEEN :VON AND "
                                        ":BIS)"));
    QuySetParamStr(query, QStringLiteral("GELOESCHT"), QStringLiteral("D"));
    setPeriod();
    QuyExecQuery(query);

    // A planner day whose status has a meal price, together with what is already stored for it.
    struct Tag
    {
        int planerId = 0;
        QString bez;
        TDateTime datum;
        int preisId = 0;
        // 0 leads to an insert, 1 to an update of zeileId, and more than 1 to a separate lookup of
        // the row.
        int zeilen = 0; // day rows the planner day has already
        int zeileId = 0;
    };
    static const RecordColumn<Tag> tagColumns[] = {
        {"ID", &Tag::planerId},        {"BEZ1", &Tag::bez},      {"DATUM", &Tag::datum},
        {"EGPREIS_ID", &Tag::preisId}, {"ZEILEN", &Tag::zeilen}, {"ZEILE_ID", &Tag::zeileId},
    };
    std::vector<Tag> tage;
    // The day rows of every planner day come along; the loop below writes only the rows of the
    // day at hand, so none of a later day appears meanwhile.
    const QString written = QStringLiteral(" E WHERE E.PLANER_ID=A.ID)");
    // The status is joined with LEFT JOIN, but the condition on EGPREIS_ID drops days without a
    // status or without a meal price. Such days are not confirmed, so their old rows keep the mark
    // and are deleted.
    QuySetSQL(
        query,
        QStringLiteral("SELECT A.ID,P.BEZ1,A.DATUM,K.EGPREIS_ID, (SELECT COUNT(*) FROM ") + table +
            written + QStringLiteral(" AS ZEILEN, (SELECT MIN(E.ID) FROM ") + table + written +
            QStringLiteral(" AS ZEILE_ID FROM VQ_PLANER A  LEFT JOIN "
                           "VQ_KALSTA K ON K.ID=A.STATUS_ID  LEFT JOIN VQ_PREISE P ON "
                           "P.ID=K.EGPREIS_ID WHERE A.PERSON_ID=:PERSON_ID AND A.ART=:ART AND "
                           "NOT K.EGPREIS_ID IS NULL AND (CAST(A.DATUM AS DATE) BETWEEN :VON "
                           "AND :BIS) ORDER BY A.DATUM"));
    setPeriod();
    QuySetParamStr(query, QStringLiteral("ART"), kind ? QStringLiteral("K") : QStringLiteral("M"));
    QuyExecQuery(query);
    for (; !query.eof(); query.next())
        loadRecord(query, tagColumns, tage.emplace_back());
    query.close();

    // Each statement of the day loop is prepared once for all days.
    PriceLookup prices(*this, query.transaction());
    fb::KeptQuery rowQuery(query.transaction());
    fb::KeptQuery updateQuery(query.transaction());
    fb::KeptQuery insertQuery(query.transaction());
    Currency total;
    for (const Tag& tag : tage) {
        const Currency preis = prices.price(tag.preisId, tag.datum);
        // A day priced 0 gets no row. One it had from an earlier run is still marked "D" and goes
        // with the delete below.
        if (preis.isZero())
            continue;
        // ZEILE_ID is the smallest ID, which is the row itself when there is just one.
        int rowId = tag.zeilen == 1 ? tag.zeileId : 0;
        if (tag.zeilen > 1) {
            // Which of several rows comes first is the engine's choice: the statement decides.
            QuySetSQL(rowQuery, QStringLiteral("SELECT ID FROM ") + table +
                                    QStringLiteral(" WHERE PLANER_ID=:ID"));
            QuySetParamIntValue(rowQuery, QStringLiteral("ID"), tag.planerId);
            QuyExecQuery(rowQuery);
            rowId = rowQuery.eof() ? 0 : rowQuery.field(0).asInteger();
            rowQuery.close();
        }
        // Updates and inserts alternate from day to day. With a query for each, neither replaces
        // the other's prepared statement.
        fb::KeptQuery& write = rowId != 0 ? updateQuery : insertQuery;
        if (rowId != 0) {
            QuySetSQL(write, QStringLiteral("UPDATE ") + table +
                                 QStringLiteral(" SET   PREIS_ID = :PREIS_ID,  BETRAG = :BETRAG,  "
                                                "DATUM = :DATUM,  ERFASST_AM = :ERFASST_AM,  "
                                                "ERFASST_VON = :ERFASST_VON,  GELOESCHT = "
                                                ":GELOESCHT,  BEZ = :BEZ WHERE ID =:ID"));
            QuySetParamInt(write, QStringLiteral("ID"), rowId);
        } else {
            // idField serves as column name and as parameter name, so one text fits both tables.
            QuySetSQL(write, QStringLiteral("INSERT INTO ") + table + QStringLiteral(" ( ID,  ") +
                                 idField +
                                 QStringLiteral(",  PLANER_ID, PREIS_ID, BETRAG,  BEZ,  DATUM,  "
                                                "ERFASST_AM,  ERFASST_VON,  GELOESCHT) VALUES  "
                                                "(:ID, :") +
                                 idField +
                                 QStringLiteral(", :PLANER_ID,:PREIS_ID,:BETRAG, :BEZ, :DATUM, "
                                                ":ERFASST_AM, :ERFASST_VON, :GELOESCHT)"));
            QuySetParamInt(write, QStringLiteral("ID"), db_.NextId(table, 0));
            QuySetParamInt(write, idField, personId);
            QuySetParamInt(write, QStringLiteral("PLANER_ID"), tag.planerId);
        }
        // From here on both statements use the same parameter names, so one block fills either of
        // them.
        QuySetParamCurr(write, QStringLiteral("BETRAG"), preis);
        QuySetParamInt(write, QStringLiteral("PREIS_ID"), tag.preisId);
        QuySetParamInt(write, QStringLiteral("ERFASST_VON"), db_.BearbeiterID);
        QuySetParamDateTime(write, QStringLiteral("ERFASST_AM"), QuyNow());
        QuySetParamDateTime(write, QStringLiteral("DATUM"), tag.datum);
        QuySetParamStr(write, QStringLiteral("BEZ"), tag.bez);
        // Takes the mark off the row. Without this the delete below would remove a day that was
        // just confirmed.
        QuySetParamStr(write, QStringLiteral("GELOESCHT"), QStringLiteral("N"));
        QuyExecQuery(write);
        total += preis;
    }

    // Only the mark decides here, not the period. Of several rows for one planner day just the
    // chosen one was unmarked, so its marked duplicates disappear as well.
    QuySetSQL(query, QStringLiteral("DELETE FROM ") + table + QStringLiteral(" WHERE ") + idField +
                         QStringLiteral("=:PERSON_ID AND GELOESCHT=\"D\""));
    QuySetParamIntValue(query, QStringLiteral("PERSON_ID"), personId);
    QuyExecQuery(query);

    // A period ending on the first of a month does not build that month.
    EGEingabeQueries monthQueries(query.transaction());
    // Stepping starts at the first of the month so that no month is jumped over. For 20 January to
    // 10 February it visits both months, while steps from 20 January would reach 20 February and
    // miss the second.
    for (TDateTime m = QuyStartOfMonth(from); m < to; m = QuyIncMonth(m, 1)) {
        const int mode =
            kind ? fast_.GetEssengeldModusKinder(m) : fast_.GetEssengeldModusMitarbeiter(m);
        // The mode is asked for each month, so it may change within a period. It governs only the
        // month rows; the day rows and the returned total do not depend on it.
        if (mode == 2 || mode == 3 || mode == 5)
            buildEGEingabeMonat(monthQueries, kind ? 1 : 3, m, personId);
    }
    return total;
}

// Builds a single month for callers outside a run. Their query is closed and only lends its
// transaction; the statements run on queries of their own.
void TdmPreiseOT::BuildEGEingabeMonat(fb::Query& query, int quelle, TDateTime month, int personId)
{
    query.close();
    EGEingabeQueries queries(query.transaction());
    buildEGEingabeMonat(queries, quelle, month, personId);
}

// Renews the month rows of one person from the day rows, one for each price and unit amount.
// Twelve days at 3.50 become a row with ANZAHL 12, EBETRAG 3.50 and BETRAG 42.00. quelle is 1 for
// a child and 3 for an adult; with another value nothing happens.
void TdmPreiseOT::buildEGEingabeMonat(EGEingabeQueries& queries, int quelle, TDateTime month,
                                      int personId)
{
    if (quelle != 1 && quelle != 3)
        return;
    const bool kind = quelle == 1;
    const TDateTime first = QuyStartOfMonth(month);
    const TDateTime last = QuyEndOfMonth(month);
    // Marking, finding and deleting share this condition. If they differed, rows could be marked
    // and never deleted, or be found in another month.
    const QString w =
        (kind ? QStringLiteral(" WHERE KIND_ID=") : QStringLiteral(" WHERE ADR_ID=")) +
        QStringLiteral(":PERSON_ID AND QUELLE=:QUELLE AND (CAST(DATUM AS DATE) "
                       "BETWEEN :VON AND :BIS)");
    const auto setMonth = [&](fb::Query& query) {
        QuySetParamIntValue(query, QStringLiteral("PERSON_ID"), personId);
        QuySetParamIntValue(query, QStringLiteral("QUELLE"), quelle);
        QuySetParamDate(query, QStringLiteral("VON"), first);
        QuySetParamDate(query, QStringLiteral("BIS"), last);
    };

    // Month rows are marked with "J", whereas the day rows use "D".
    QuySetSQL(queries.mark, QStringLiteral("UPDATE VQ_EGEINGABE SET GELOESCHT=\"J\"") + w);
    setMonth(queries.mark);
    QuyExecQuery(queries.mark);

    struct Gruppe
    {
        int anzahl = 0;
        int preisId = 0;
        // The amount of a single day, not the sum of the group.
        Currency betrag;
        QString kurz;
        QString bez;
        int uPosArt = 0;
    };
    static const RecordColumn<Gruppe> gruppeColumns[] = {
        {"ANZAHL", &Gruppe::anzahl}, {"PREIS_ID", &Gruppe::preisId}, {"BETRAG", &Gruppe::betrag},
        {"KURZ", &Gruppe::kurz},     {"BEZ1", &Gruppe::bez},         {"UPOSART", &Gruppe::uPosArt},
    };
    std::vector<Gruppe> gruppen;
    // Grouping by the amount splits a month in which the price changed: ten days at 3.50 and five
    // at 4.00 give two rows for the same PREIS_ID.
    QuySetSQL(
        queries.groups,
        QStringLiteral("SELECT COUNT(*) AS ANZAHL, E.PREIS_ID,E.BETRAG,P.KURZ,P.BEZ1,P.UPOSART "
                       "FROM ") +
            (kind ? QStringLiteral("VQ_ESSENGELD") : QStringLiteral("VQ_ESSENGADR")) +
            QStringLiteral(" E LEFT JOIN VQ_PREISE P ON P.ID=E.PREIS_ID WHERE ") +
            (kind ? QStringLiteral("E.KIND_ID") : QStringLiteral("E.ADR_ID")) +
            QStringLiteral("=:PERSON_ID AND (CAST(E.DATUM AS DATE) BETWEEN :VON AND :BIS) GROUP BY "
                           "E.PREIS_ID,E.BETRAG,P.KURZ,P.BEZ1,P.UPOSART"));
    // This statement has no QUELLE parameter, so setMonth does not fit and the three values are
    // set singly.
    QuySetParamIntValue(queries.groups, QStringLiteral("PERSON_ID"), personId);
    QuySetParamDate(queries.groups, QStringLiteral("VON"), first);
    QuySetParamDate(queries.groups, QStringLiteral("BIS"), last);
    QuyExecQuery(queries.groups);
    for (; !queries.groups.eof(); queries.groups.next())
        loadRecord(queries.groups, gruppeColumns, gruppen.emplace_back());
    queries.groups.close();

    for (const Gruppe& g : gruppen) {
        // Price and unit amount are enough to find the row of a group, since the other grouped
        // columns come from the price row itself.
        QuySetSQL(queries.find, QStringLiteral("SELECT ID FROM VQ_EGEINGABE") + w +
                                    QStringLiteral(" AND PREIS_ID=:PREIS_ID AND EBETRAG=:EBETRAG"));
        setMonth(queries.find);
        QuySetParamIntValue(queries.find, QStringLiteral("PREIS_ID"), g.preisId);
        QuySetParamCurr(queries.find, QStringLiteral("EBETRAG"), g.betrag);
        QuyExecQuery(queries.find);
        // A row that is found keeps its ID and is updated; 0 means that the group is new.
        const int rowId = queries.find.eof() ? 0 : queries.find.field(0).asInteger();
        queries.find.close();
        fb::Query& query = rowId != 0 ? queries.update : queries.insert;
        if (rowId != 0) {
            QuySetSQL(query,
                      QStringLiteral(
                          "UPDATE VQ_EGEINGABE SET   ID = :ID,  QUELLE = :QUELLE,  KIND_ID = "
                          ":KIND_ID,  ADR_ID = :ADR_ID,  DATUM = :DATUM,  PREIS_ID = :PREIS_ID,  "
                          "UPOSART = :UPOSART,  ANZAHL = :ANZAHL,  EBETRAG = :EBETRAG,  BETRAG = "
                          ":BETRAG,  ERFASST_AM = :ERFASST_AM,  ERFASST_VON = :ERFASST_VON,  "
                          "GELOESCHT = :GELOESCHT,  BEZ = :BEZ,  KURZ = :KURZ WHERE ID =:ID"));
            QuySetParamInt(query, QStringLiteral("ID"), rowId);
        } else {
            QuySetSQL(query,
                      QStringLiteral(
                          "INSERT INTO VQ_EGEINGABE ( ID,  QUELLE,  KIND_ID,  ADR_ID,  DATUM,  "
                          "PREIS_ID, UPOSART,  ANZAHL,  EBETRAG,  BETRAG,   ERFASST_AM,  "
                          "ERFASST_VON,  GELOESCHT,  BEZ,  KURZ) VALUES  (:ID, :QUELLE, :KIND_ID, "
                          ":ADR_ID, :DATUM, :PREIS_ID,:UPOSART, :ANZAHL, :EBETRAG, :BETRAG,  "
                          ":ERFASST_AM, :ERFASST_VON, :GELOESCHT, :BEZ, :KURZ)"));
            QuySetParamInt(query, QStringLiteral("ID"),
                           db_.NextId(QStringLiteral("VQ_EGEINGABE"), 0));
        }
        QuySetParamInt(query, QStringLiteral("QUELLE"), quelle);
        // A row belongs to a child or to an adult, and the other column is given 0.
        QuySetParamInt(query, QStringLiteral("KIND_ID"), kind ? personId : 0);
        QuySetParamInt(query, QStringLiteral("ADR_ID"), kind ? 0 : personId);
        // Month rows are dated on the first of the month. CalcEssengeld groups by this date, and
        // WritePosition looks up the fee-list row with it.
        QuySetParamDateTime(query, QStringLiteral("DATUM"), first);
        QuySetParamInt(query, QStringLiteral("PREIS_ID"), g.preisId);
        QuySetParamIntValue(query, QStringLiteral("UPOSART"), g.uPosArt);
        QuySetParamIntValue(query, QStringLiteral("ANZAHL"), g.anzahl);
        QuySetParamCurr(query, QStringLiteral("EBETRAG"), g.betrag);
        QuySetParamCurr(query, QStringLiteral("BETRAG"), g.betrag * qint64(g.anzahl));
        QuySetParamDateTime(query, QStringLiteral("ERFASST_AM"), QuyNow());
        QuySetParamInt(query, QStringLiteral("ERFASST_VON"), db_.BearbeiterID);
        QuySetParamStr(query, QStringLiteral("GELOESCHT"), QStringLiteral("N"));
        QuySetParamStr(query, QStringLiteral("BEZ"), g.bez);
        QuySetParamStr(query, QStringLiteral("KURZ"), g.kurz);
        QuyExecQuery(query);
    }

    // Removes the rows whose price and amount no longer occur in the month. When the month has no
    // day rows left, the loop unmarks nothing and all its rows go.
    QuySetSQL(queries.remove, QStringLiteral("DELETE FROM VQ_EGEINGABE") + w +
                                  QStringLiteral(" AND GELOESCHT=\"J\""));
    setMonth(queries.remove);
    QuyExecQuery(queries.remove);
}

// Writes only when the children's mode on the date is 2. In another mode CalcEssengeld has already
// set the position to 0, and it stays so.
void TdmPreiseOT::WriteEssengeldAusAnwesenheit(fb::Query& query, int kindId, int uPosArt,
                                               Currency betrag, TDateTime date)
{
    if (fast_.GetEssengeldModusKinder(date) == 2)
        WriteVerpflegung(query, kindId, uPosArt, QStringLiteral("Essengeld aus Anwesenheit"),
                         QStringLiteral("A"), betrag, date);
}

// Counterpart for mode 3. QUELLE "E" keeps its position apart from the attendance position "A",
// which CalcEssengeld resets.
void TdmPreiseOT::WriteEssengeldAusEingabe(fb::Query& query, int kindId, int uPosArt,
                                           Currency betrag, TDateTime date)
{
    if (fast_.GetEssengeldModusKinder(date) == 3)
        WriteVerpflegung(query, kindId, uPosArt, QStringLiteral("Essengeld aus Eingabe"),
                         QStringLiteral("E"), betrag, date);
}

// Fixes POSART to "V" and passes 0 as QUELLE_ID.
void TdmPreiseOT::WriteVerpflegung(fb::Query& query, int kindId, int uPosArt, const QString& text,
                                   const QString& quelle, Currency betrag, TDateTime date)
{
    WritePosition(query, kindId, 0, text, quelle, uPosArt, QStringLiteral("V"), betrag, date);
}

// Depends on the program parameter and not on a mode by date, and writes POSART "C", so these
// amounts never meet a meal position.
void TdmPreiseOT::WriteZusatzstundenAusEingabe(fb::Query& query, int kindId, int uPosArt,
                                               Currency betrag, TDateTime date)
{
    if (fast_.Par().ZUSATZSTUNDEN_AUS == 11)
        WritePosition(query, kindId, 0, QStringLiteral("Zusatzstunden aus Eingabe"),
                      QStringLiteral("E"), uPosArt, QStringLiteral("C"), betrag, date);
}

// Stores one amount in the child's fee-list row of the date and then has the payers split anew.
// POSART, UPOSART and QUELLE identify the position within that row, so a second call with the same
// three updates it instead of adding another.
void TdmPreiseOT::WritePosition(fb::Query& query, int kindId, int quelleId, const QString& text,
                                const QString& quelle, int uPosArt, const QString& posArt,
                                Currency betrag, TDateTime date)
{
    QuySetSQL(query,
              QStringLiteral("SELECT * FROM VQ_BEILIS WHERE DATUM=:DATUM AND KIND_ID=:KIND_ID"));
    QuySetParamDate(query, QStringLiteral("DATUM"), date);
    QuySetParamIntValue(query, QStringLiteral("KIND_ID"), kindId);
    QuyExecQuery(query);
    // Without a fee-list row for the date there is nothing to attach a position to, and the amount
    // is not stored.
    if (query.eof()) {
        query.close();
        return;
    }
    // Both values are read before closing, as the query is needed for the next statement.
    const int beilisId = query.fieldByName(QStringLiteral("ID")).asInteger();
    const int eltId = query.fieldByName(QStringLiteral("ELT_ID")).asInteger();
    query.close();

    QuySetSQL(query, QStringLiteral("SELECT * FROM VQ_BEILISY WHERE BEILIS_ID=:BEILIS_ID AND "
                                    "POSART=:POSART AND UPOSART=:UPOSART AND QUELLE=:QUELLE"));
    QuySetParamIntValue(query, QStringLiteral("BEILIS_ID"), beilisId);
    QuySetParamStr(query, QStringLiteral("POSART"), posArt);
    QuySetParamIntValue(query, QStringLiteral("UPOSART"), uPosArt);
    QuySetParamStr(query, QStringLiteral("QUELLE"), quelle);
    QuyExecQuery(query);
    const int positionId = query.eof() ? 0 : query.fieldByName(QStringLiteral("ID")).asInteger();
    query.close();

    BeilisyRows rows(*query.transaction());
    // An existing position is updated even to 0, so that an amount that no longer applies
    // disappears from it. A new position is only made for an amount other than 0.
    if (positionId != 0)
        rows.update(positionId, betrag, text);
    else if (!betrag.isZero())
        rows.insert({.BEILIS_ID = beilisId,
                     .KIND_ID = kindId,
                     .ELT_ID = eltId,
                     .POSART = posArt,
                     .UPOSART = uPosArt,
                     .BETRAG = betrag,
                     .DATUM = date,
                     .BEZ = text,
                     .QUELLE = quelle,
                     .QUELLE_ID = quelleId});

    // Runs after an update to 0 as well, so that the split follows the amount down.
    SplitZahler(query, beilisId, uPosArt, posArt, date, kindId, eltId);
}

// Splits the payers anew for all positions of the child with this POSART and UPOSART. Only "V" is
// handled, in either case of the letter; for others it returns false and does nothing. True is
// also returned when no position was found.
bool TdmPreiseOT::SplitZahlerAlle(fb::Query& query, int kindId, int uPosArt, const QString& posArt)
{
    if (posArt.compare(QLatin1String("V"), Qt::CaseInsensitive) != 0)
        return false;
    struct Position
    {
        int beilisId = 0;
        TDateTime datum;
        int eltId = 0;
    };
    static const RecordColumn<Position> positionColumns[] = {
        {"BEILIS_ID", &Position::beilisId},
        {"DATUM", &Position::datum},
        {"ELT_ID", &Position::eltId},
    };
    // The positions are collected first because SplitZahler gets the same query and would end a
    // result still being read.
    std::vector<Position> positionen;
    QuySetSQL(query, QStringLiteral("SELECT * FROM VQ_BEILISY WHERE KIND_ID=:KIND_ID AND "
                                    "POSART=:POSART AND UPOSART=:UPOSART ORDER BY DATUM,ID"));
    QuySetParamIntValue(query, QStringLiteral("KIND_ID"), kindId);
    QuySetParamStr(query, QStringLiteral("POSART"), posArt);
    QuySetParamIntValue(query, QStringLiteral("UPOSART"), uPosArt);
    QuyExecQuery(query);
    for (; !query.eof(); query.next())
        loadRecord(query, positionColumns, positionen.emplace_back());
    query.close();
    for (const Position& p : positionen)
        SplitZahler(query, p.beilisId, uPosArt, posArt, p.datum, kindId, p.eltId);
    return true;
}

// The lambda fetches the database and the three other modules when the module is created, and
// their references are then kept for its whole life.
TdmPreiseOT* dmPreiseOT()
{
    static QPointer<TdmPreiseOT> instance;
    return QuyModuleInstance(instance, [] {
        return new TdmPreiseOT(*Datenbank(), *dmFast(), *dmGetKind(), *dmOT(),
                               QCoreApplication::instance());
    });
}
