/*
 * Stores shift templates, assigns a staff member to a shift from a date, and spreads weekly
 * working minutes over the attendance rows of that week. Assigning runs a database procedure first
 * and the distribution second, so the distribution sees the rows as the procedure left them. The
 * distribution takes the weekly minutes from the employment history, subtracts what is already
 * planned and hands the remainder to the open rows in order of start. ShiftQueries carries the
 * statements and the cached employment rows between these steps; the overloads taking a plain
 * query build one for a single call. Nothing here commits.
 */
#include "services/shifts.h"

#include "base/dates/calendar.h"
#include "base/dates/periods.h"
#include "base/db/db_exec.h"
#include "base/db/db_params.h"
#include "base/db/db_read.h"
#include "base/db/db_transactions.h"
#include "database/datenbank.h"

#include <algorithm>

// The parent row in VQ_SCHICHT goes in first because its id is the SCHICHT_ID of the weekday rows.
// The caller's query is reused for all six inserts, and the parent id is returned.
int shifts::AddSchicht(fb::Query& query, int kitaId, int gruppeId, const QString& kurz,
                       const QString& vonHHMM)
{
    const int id = Datenbank()->NextId(QStringLiteral("VQ_SCHICHT"), 0);
    QuySetSQL(query, QStringLiteral("INSERT INTO VQ_SCHICHT ( ID,  KITA_ID,  KURZ) VALUES  (:ID, "
                                    ":KITA_ID, :KURZ)"));
    QuySetParamInt(query, QStringLiteral("ID"), id);
    QuySetParamInt(query, QStringLiteral("KITA_ID"), kitaId);
    QuySetParamStr(query, QStringLiteral("KURZ"), kurz);
    QuyExecQuery(query);
    // Weekdays 1 to 5 get a row apiece with an id of its own from the VQ_SCHICHTX generator, all
    // with the same start, group and short name.
    for (int weekday = 1; weekday <= 5; ++weekday) {
        QuySetSQL(query, QStringLiteral("INSERT INTO VQ_SCHICHTX ( ID,  SCHICHT_ID,  WOCHENTAG,  "
                                        "VONHHMM,  MINUTEN,  PAUSE,  GRP_ID,  KURZ) VALUES  (:ID, "
                                        ":SCHICHT_ID, :WOCHENTAG, :VONHHMM, :MINUTEN, :PAUSE, "
                                        ":GRP_ID, :KURZ)"));
        QuySetParamInt(query, QStringLiteral("ID"),
                       Datenbank()->NextId(QStringLiteral("VQ_SCHICHTX"), 0));
        QuySetParamInt(query, QStringLiteral("SCHICHT_ID"), id);
        QuySetParamInt(query, QStringLiteral("WOCHENTAG"), weekday);
        QuySetParamStr(query, QStringLiteral("VONHHMM"), vonHHMM);
        QuySetParamInt(query, QStringLiteral("MINUTEN"), 480);
        QuySetParamInt(query, QStringLiteral("PAUSE"), 45);
        QuySetParamInt(query, QStringLiteral("GRP_ID"), gruppeId);
        QuySetParamStr(query, QStringLiteral("KURZ"), kurz);
        QuyExecQuery(query);
    }
    return id;
}

shifts::ShiftQueries::ShiftQueries(fb::Transaction* transaction)
    : schicht(transaction), historie(transaction), geplant(transaction), offen(transaction),
      update(transaction)
{
}

// For a single day: the bundle lives only for this call, so its employment cache is gone
// afterwards. Over a run of days, pass one ShiftQueries instead.
void shifts::SetMitSchicht(fb::Query& query, int mitId, TDateTime datum, int schichtId)
{
    query.close();
    ShiftQueries queries(query.transaction());
    SetMitSchicht(queries, mitId, datum, schichtId);
}

void shifts::SetMitSchicht(ShiftQueries& queries, int mitId, TDateTime datum, int schichtId)
{
    fb::Query& query = queries.schicht;
    QuySetSQL(query, QStringLiteral("SELECT * FROM VQ_SET_MITSCHICHT(:AMIT_ID,:ADATUM,:AWOCHENTAG,"
                                    ":ASCHICHT_ID)"));
    QuySetParamInt(query, QStringLiteral("AMIT_ID"), mitId);
    QuySetParamDateTime(query, QStringLiteral("ADATUM"), datum);
    QuySetParamIntValue(query, QStringLiteral("AWOCHENTAG"), QuyWeekdayOfDate(datum));
    QuySetParamInt(query, QStringLiteral("ASCHICHT_ID"), schichtId);
    QuyExecQuery(query);
    query.close();
    // Must follow the procedure call, since the distribution reads VQ_MITANW in the same
    // transaction.
    DistributeSollMinuten(queries, mitId, datum);
}

void shifts::DistributeSollMinuten(fb::Query& query, int mitId, TDateTime datum)
{
    query.close();
    ShiftQueries queries(query.transaction());
    DistributeSollMinuten(queries, mitId, datum);
}

namespace {

// The weekly minutes of the employment row valid on the date: begun by then and not ended
// before it, the newest such row.
int weeklyMinutes(shifts::ShiftQueries& queries, int mitId, TDateTime datum)
{
    // The history is read again only when the staff member changes. Id 0 equals the initial mark,
    // so on a new bundle it finds no rows and yields 0 without a query.
    if (queries.employmentsOf != mitId) {
        fb::Query& historie = queries.historie;
        QuyExecSQL(historie,
                   QStringLiteral("SELECT VONDAT, BISDAT, ARBSTUNDEN FROM VQ_MITHIS WHERE "
                                  "MIT_ID=:MIT_ID ORDER BY ID DESC"),
                   {{"MIT_ID", mitId}});
        queries.employments.clear();
        for (; !historie.eof(); historie.next()) {
            shifts::ShiftQueries::Employment row;
            if (!historie.field(0).isNull())
                row.von = historie.field(0).asDateTime();
            if (!historie.field(1).isNull())
                row.bis = historie.field(1).asDateTime();
            // Adding 0.5 before the cast rounds to the nearest minute: 38.5 hours give 2310.5, cut
            // to 2310. Without it a product just below a whole number would lose a minute.
            row.weeklyMinutes = int(historie.field(2).asDouble() * 60.0 + 0.5);
            queries.employments.push_back(row);
        }
        historie.close();
        // Set even when no row was found, so a staff member without history is not queried again.
        queries.employmentsOf = mitId;
    }
    // The time of day is dropped so that the last day still counts: an end of the 31st at midnight
    // covers the 31st at 14:00.
    const TDateTime tag = datum.datePart();
    for (const shifts::ShiftQueries::Employment& row : queries.employments)
        if (row.von && *row.von <= tag && (!row.bis || *row.bis >= tag))
            return row.weeklyMinutes;
    return 0;
}

} // namespace

// Example: with 2310 weekly and 1440 planned minutes the rest is 870. Three open rows of 480 then
// get 480 and 390, and the third stays open because nothing is left.
void shifts::DistributeSollMinuten(ShiftQueries& queries, int mitId, TDateTime datum)
{
    const int weekly = weeklyMinutes(queries, mitId, datum);
    if (weekly <= 0)
        return;
    // From midnight of the week's first day is from that day on, and the start's index serves.
    const QString week = QStringLiteral(" WHERE MIT_ID=:MIT_ID AND VON>=:WOCHENANFANG "
                                        "AND CAST(BIS AS DATE)<=:WOCHENENDE");
    // Both selects share these bounds, so the sum and the open rows cover the same week. A row
    // ending after the week's last day is in neither.
    const QuySqlParams weekParams = {{"MIT_ID", mitId},
                                     {"WOCHENANFANG", QuyStartOfWeek(datum).datePart()},
                                     {"WOCHENENDE", QuyEndOfWeek(datum).datePart()}};
    // The planned minutes, and whether any row is still without target minutes.
    fb::Query& geplant = queries.geplant;
    // An aggregate without GROUP BY gives one row even for an empty week, so no eof check is
    // needed; the count is then 0 and the method returns.
    QuyExecSQL(geplant,
               QStringLiteral("SELECT SUM(SOLLMINUTEN), COUNT(CASE WHEN SOLLMINUTEN IS NULL OR "
                              "SOLLMINUTEN = 0 THEN 1 END) FROM VQ_MITANW ") +
                   week,
               weekParams);
    const int planned = geplant.field(0).asInteger();
    const bool hasOpen = geplant.field(1).asInteger() > 0;
    geplant.close();
    if (planned >= weekly || !hasOpen)
        return;
    int rest = weekly - planned;
    fb::Query& offen = queries.offen;
    QuyExecSQL(offen,
               QStringLiteral("SELECT * FROM VQ_MITANW ") + week +
                   QStringLiteral(" AND (SOLLMINUTEN IS NULL OR SOLLMINUTEN = 0) ORDER BY VON"),
               weekParams);
    // A statement of its own, because the open rows are still being read while their target
    // minutes are written.
    fb::Query& update = queries.update;
    for (; !offen.eof() && rest > 0; offen.next()) {
        const int minutes =
            std::min(offen.fieldByName(QStringLiteral("MINUTEN")).asInteger(), rest);
        QuySetSQL(update, QStringLiteral(
                              "UPDATE VQ_MITANW SET   SOLLMINUTEN = :SOLLMINUTEN WHERE ID =:ID"));
        QuySetParamIntValue(update, QStringLiteral("SOLLMINUTEN"), minutes);
        QuySetParamInt(update, QStringLiteral("ID"),
                       offen.fieldByName(QStringLiteral("ID")).asInteger());
        QuyExecQuery(update);
        rest -= minutes;
    }
    offen.close();
}
