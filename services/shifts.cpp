#include "services/shifts.h"

#include "base/dates/calendar.h"
#include "base/dates/periods.h"
#include "base/db/db_exec.h"
#include "base/db/db_params.h"
#include "base/db/db_read.h"
#include "base/db/db_transactions.h"
#include "database/datenbank.h"

#include <algorithm>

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

void shifts::SetMitSchicht(fb::Query& query, int mitId, TDateTime datum, int schichtId)
{
    QuySetSQL(query, QStringLiteral("SELECT * FROM VQ_SET_MITSCHICHT(:AMIT_ID,:ADATUM,:AWOCHENTAG,"
                                    ":ASCHICHT_ID)"));
    QuySetParamInt(query, QStringLiteral("AMIT_ID"), mitId);
    QuySetParamDateTime(query, QStringLiteral("ADATUM"), datum);
    QuySetParamIntValue(query, QStringLiteral("AWOCHENTAG"), QuyWeekdayOfDate(datum));
    QuySetParamInt(query, QStringLiteral("ASCHICHT_ID"), schichtId);
    QuyExecQuery(query);
    query.close();
    DistributeSollMinuten(query, mitId, datum);
}

void shifts::DistributeSollMinuten(fb::Query& query, int mitId, TDateTime datum)
{
    // The history row valid on the date: begun by then and not ended before it.
    QuyExecSQL(query,
               QStringLiteral("SELECT * FROM VQ_MITHIS  WHERE MIT_ID=:MIT_ID AND VONDAT<=:TAG AND "
                              "(BISDAT>=:TAG OR BISDAT IS NULL) ORDER BY ID DESC"),
               {{"MIT_ID", mitId}, {"TAG", datum.datePart()}});
    const int weekly =
        query.eof() ? 0
                    : int(query.fieldByName(QStringLiteral("ARBSTUNDEN")).asDouble() * 60.0 + 0.5);
    query.close();
    if (weekly <= 0)
        return;
    const QString week =
        QStringLiteral(" WHERE MIT_ID=:MIT_ID AND CAST(VON AS DATE)>=:WOCHENANFANG "
                       "AND CAST(BIS AS DATE)<=:WOCHENENDE");
    const QuySqlParams weekParams = {{"MIT_ID", mitId},
                                     {"WOCHENANFANG", QuyStartOfWeek(datum).datePart()},
                                     {"WOCHENENDE", QuyEndOfWeek(datum).datePart()}};
    const int planned = QuyQueryInt(query,
                                    QStringLiteral("SELECT SUM(SOLLMINUTEN) FROM VQ_MITANW ") +
                                        week + QStringLiteral(" AND NOT SOLLMINUTEN IS NULL"),
                                    weekParams);
    if (planned >= weekly)
        return;
    int rest = weekly - planned;
    QuyExecSQL(query,
               QStringLiteral("SELECT * FROM VQ_MITANW ") + week +
                   QStringLiteral(" AND (SOLLMINUTEN IS NULL OR SOLLMINUTEN = 0) ORDER BY VON"),
               weekParams);
    auto update = QuyNewQuery(query);
    for (; !query.eof() && rest > 0; query.next()) {
        const int minutes =
            std::min(query.fieldByName(QStringLiteral("MINUTEN")).asInteger(), rest);
        QuySetSQL(*update, QStringLiteral(
                               "UPDATE VQ_MITANW SET   SOLLMINUTEN = :SOLLMINUTEN WHERE ID =:ID"));
        QuySetParamIntValue(*update, QStringLiteral("SOLLMINUTEN"), minutes);
        QuySetParamInt(*update, QStringLiteral("ID"),
                       query.fieldByName(QStringLiteral("ID")).asInteger());
        QuyExecQuery(*update);
        rest -= minutes;
    }
    query.close();
}
