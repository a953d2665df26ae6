/*
 * Updates KABSCHLUSS of the one account with the given ID, through a query that lives for this
 * call; the caller's commit makes it last.
 */
#include "services/tables/qiv_rows.h"

#include "base/db/db_exec.h"
#include "base/db/db_params.h"
#include "base/fb/query.h"

void QivRows::setKassenabschluss(int kontoId, TDateTime datum)
{
    fb::Query query(&transaction_);
    QuySetSQL(query, QStringLiteral("UPDATE VQ_QIV SET KABSCHLUSS = :KABSCHLUSS WHERE ID = :ID"));
    QuySetParamIntValue(query, QStringLiteral("ID"), kontoId);
    QuySetParamDate(query, QStringLiteral("KABSCHLUSS"), datum);
    QuyExecQuery(query);
}
