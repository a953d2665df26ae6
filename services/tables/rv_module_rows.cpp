/*
 * Updates visibility and place of a module that already has rows in VQ_RVMODULE; it inserts none,
 * so a module without a row for the role stays without one.
 */
#include "services/tables/rv_module_rows.h"

#include "base/db/db_exec.h"
#include "base/fb/query.h"
#include "base/text/string_numbers.h"

void RvModuleRows::setPlace(int modulId, int quelle, int rolle, bool sichtbar, int folge)
{
    fb::Query query(&transaction_);
    QString sql = QStringLiteral("UPDATE VQ_RVMODULE SET SICHTBAR = :SICHTBAR, FOLGE = :FOLGE "
                                 "WHERE MODUL_ID = :MODUL_ID AND QUELLE = :QUELLE");
    // Without this condition the UPDATE reaches the rows of all roles, which is why 0 cannot stand
    // for a role of its own.
    if (rolle != 0)
        sql += QStringLiteral(" AND ROLLE_ID = :ROLLE_ID");
    QuyExecSQL(query, sql,
               {{"SICHTBAR", QuyBoolToJN(sichtbar)},
                {"FOLGE", folge},
                {"MODUL_ID", modulId},
                {"QUELLE", quelle},
                {"ROLLE_ID", rolle}});
}
