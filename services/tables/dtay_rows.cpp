/*
 * Sets the two purpose lines of an existing VQ_DTAY row, found by the row's own ID and not by run
 * or payer; with an unknown id no row changes.
 */
#include "services/tables/dtay_rows.h"

#include "base/db/db_exec.h"
#include "base/db/db_params.h"

DtayRows::DtayRows(fb::Transaction& transaction) : purposes_(&transaction)
{
    purposes_.setSql(
        QStringLiteral("UPDATE VQ_DTAY SET VZWECK1 = :VZWECK1, VZWECK2 = :VZWECK2 WHERE ID = :ID"));
}

void DtayRows::setPurposes(int id, const QString& vzweck1, const QString& vzweck2)
{
    QuySetParamIntValue(purposes_, QStringLiteral("ID"), id);
    QuySetParamStr(purposes_, QStringLiteral("VZWECK1"), vzweck1, 30);
    QuySetParamStr(purposes_, QStringLiteral("VZWECK2"), vzweck2, 30);
    QuyExecQuery(purposes_);
}
