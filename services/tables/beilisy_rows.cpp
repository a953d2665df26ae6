/*
 * Writes, changes and deletes rows of VQ_BEILISY in two ways. Single rows go through two
 * statements whose text is set once in the constructor and then reused with new values; bulk
 * changes build a local query from a fixed head and the caller's condition. Both run on the
 * transaction passed in, which is kept by reference and so must outlive the object. Single-row
 * writes carry user and time, while bulk changes leave those columns as they are.
 */
#include "services/tables/beilisy_rows.h"

#include "base/dates/program_date.h"
#include "base/db/db_exec.h"
#include "base/db/db_params.h"
#include "database/datenbank.h"

namespace {

void bind(fb::Query& query, const BeilisyRows::Params& params)
{
    for (const auto& [name, value] : params)
        query.param(name).setValue(value);
}

// Both single-row statements name these two parameters, so this runs before either is executed. An
// update thereby replaces the user and time that the insert stored.
void stamp(fb::Query& query)
{
    QuySetParamInt(query, QStringLiteral("ERFASSTVON"), Datenbank()->BearbeiterID);
    QuySetParamDateTime(query, QStringLiteral("ERFASSTAM"), QuyNow());
}

} // namespace

BeilisyRows::BeilisyRows(fb::Transaction& transaction)
    : transaction_(transaction), insert_(&transaction), update_(&transaction)
{
    insert_.setSql(QStringLiteral(
        "INSERT INTO VQ_BEILISY (ID, BEILIS_ID, KIND_ID, ELT_ID, POSART, UPOSART, BETRAG, DATUM, "
        "ERFASSTVON, ERFASSTAM, BEZ, BEM, QUELLE, QUELLE_ID) VALUES (:ID, :BEILIS_ID, :KIND_ID, "
        ":ELT_ID, :POSART, :UPOSART, :BETRAG, :DATUM, :ERFASSTVON, :ERFASSTAM, :BEZ, :BEM, "
        ":QUELLE, :QUELLE_ID)"));
    update_.setSql(
        QStringLiteral("UPDATE VQ_BEILISY SET BETRAG = :BETRAG, BEZ = :BEZ, "
                       "ERFASSTVON = :ERFASSTVON, ERFASSTAM = :ERFASSTAM WHERE ID = :ID"));
}

int BeilisyRows::insert(const TBeilisyRow& row)
{
    const int id = Datenbank()->NextId(QStringLiteral("VQ_BEILISY"), 0);
    QuySetParamInt(insert_, QStringLiteral("ID"), id);
    QuySetParamInt(insert_, QStringLiteral("BEILIS_ID"), row.BEILIS_ID);
    QuySetParamInt(insert_, QStringLiteral("KIND_ID"), row.KIND_ID);
    QuySetParamInt(insert_, QStringLiteral("ELT_ID"), row.ELT_ID);
    QuySetParamStr(insert_, QStringLiteral("POSART"), row.POSART);
    // Unlike an id, a UPOSART of 0 is stored as 0 and not as NULL.
    QuySetParamIntValue(insert_, QStringLiteral("UPOSART"), row.UPOSART);
    QuySetParamCurr(insert_, QStringLiteral("BETRAG"), row.BETRAG);
    QuySetParamDateTime(insert_, QStringLiteral("DATUM"), row.DATUM);
    QuySetParamStr(insert_, QStringLiteral("BEZ"), row.BEZ);
    QuySetParamStr(insert_, QStringLiteral("BEM"), row.BEM);
    QuySetParamStr(insert_, QStringLiteral("QUELLE"), row.QUELLE);
    QuySetParamInt(insert_, QStringLiteral("QUELLE_ID"), row.QUELLE_ID);
    stamp(insert_);
    QuyExecQuery(insert_);
    insert_.close();
    return id;
}

void BeilisyRows::update(int id, Currency betrag, const QString& bez)
{
    QuySetParamInt(update_, QStringLiteral("ID"), id);
    QuySetParamCurr(update_, QStringLiteral("BETRAG"), betrag);
    QuySetParamStr(update_, QStringLiteral("BEZ"), bez);
    stamp(update_);
    QuyExecQuery(update_);
    update_.close();
}

void BeilisyRows::setBetragWhere(std::optional<Currency> betrag, const QString& condition,
                                 const Params& params)
{
    fb::Query query(&transaction_);
    // The condition completes the statement and must not be empty: "Y.BEILIS_ID = :L" with the
    // pair L and 7 changes the rows of list 7.
    QuySetSQL(query, QStringLiteral("UPDATE VQ_BEILISY Y SET BETRAG = :BETRAG WHERE ") + condition);
    if (betrag)
        QuySetParamCurr(query, QStringLiteral("BETRAG"), *betrag);
    else
        query.param(QStringLiteral("BETRAG")).setValue(fb::Value());
    // Bound after the amount, so an entry named BETRAG in params would replace the new amount.
    // Conditions need other parameter names.
    bind(query, params);
    QuyExecQuery(query);
}

void BeilisyRows::removeWhere(const QString& condition, const Params& params)
{
    fb::Query query(&transaction_);
    QuySetSQL(query, QStringLiteral("DELETE FROM VQ_BEILISY Y WHERE ") + condition);
    bind(query, params);
    QuyExecQuery(query);
}
