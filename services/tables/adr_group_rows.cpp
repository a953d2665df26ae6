/*
 * Replaces an address's group memberships by deleting its old rows and inserting one per listed
 * id; an empty list leaves none, and a repeated id is inserted again.
 */
#include "services/tables/adr_group_rows.h"

#include "base/db/db_exec.h"
#include "base/fb/query.h"

void AdrGroupRows::replace(int adrId, const QList<int>& groupIds)
{
    fb::Query query(&transaction_);
    QuyExecSQL(query, QStringLiteral("DELETE FROM VQ_ADR_G WHERE ADR_ID = :ADR_ID"),
               {{"ADR_ID", adrId}});
    for (int groupId : groupIds)
        QuyExecSQL(query,
                   QStringLiteral("INSERT INTO VQ_ADR_G (ADR_ID, ADRGRP_ID) VALUES "
                                  "(:ADR_ID, :ADRGRP_ID)"),
                   {{"ADR_ID", adrId}, {"ADRGRP_ID", groupId}});
}
