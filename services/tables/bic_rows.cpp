/*
 * Looks up and adds BICs in VQ_BIC through two reused statements. The insert does not look for an
 * existing row, so a caller that wants one row per BIC asks contains first.
 */
#include "services/tables/bic_rows.h"

#include "base/db/db_exec.h"
#include "base/db/db_params.h"
#include "database/datenbank.h"

BicRows::BicRows(fb::Transaction& transaction) : count_(&transaction), insert_(&transaction)
{
    count_.setSql(QStringLiteral("SELECT COUNT(*) FROM VQ_BIC WHERE BIC = :BIC"));
    insert_.setSql(QStringLiteral("INSERT INTO VQ_BIC (ID, BIC, KURZ) VALUES (:ID, :BIC, :KURZ)"));
}

bool BicRows::contains(const QString& bic)
{
    QuySetParamStr(count_, QStringLiteral("BIC"), bic);
    QuyExecQuery(count_);
    // COUNT(*) returns one row even for an unknown BIC, with 0 in it, so no eof check is needed.
    const bool found = count_.field(0).asInteger() > 0;
    count_.close();
    return found;
}

int BicRows::insert(const QString& bic)
{
    const int id = Datenbank()->NextId(QStringLiteral("VQ_BIC"), 0);
    QuySetParamIntValue(insert_, QStringLiteral("ID"), id);
    QuySetParamStr(insert_, QStringLiteral("BIC"), bic);
    QuySetParamStr(insert_, QStringLiteral("KURZ"), bic);
    QuyExecQuery(insert_);
    return id;
}
