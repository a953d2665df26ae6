/*
 * Deletes a single project row by its id, on the transaction held by reference.
 */
#include "services/tables/qiv_projekt_rows.h"

#include "base/db/db_exec.h"
#include "base/fb/query.h"

void QivProjektRows::remove(int id)
{
    fb::Query query(&transaction_);
    QuyExecSQL(query, QStringLiteral("DELETE FROM VQ_QIVPROJEKT WHERE ID = :ID"), {{"ID", id}});
}
