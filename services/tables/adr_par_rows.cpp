/*
 * Reads and writes named settings in VQ_ADR_PAR for one user or, with user 0, for everyone. Both
 * public methods look the name up first: write updates the row found or inserts one, while add
 * inserts only when there is none. The lookup and the insert must agree on how user 0 is stored.
 */
#include "services/tables/adr_par_rows.h"

#include "base/db/db_exec.h"
#include "base/db/db_params.h"
#include "base/fb/query.h"
#include "base/text/string_utils.h"
#include "database/datenbank.h"

int AdrParRows::idOf(const QString& name)
{
    fb::Query query(&transaction_);
    // Global settings have NULL as ADR_ID, and in SQL a comparison with NULL is never true, so
    // user 0 needs IS NULL and has no ADR_ID parameter to bind.
    QuySetSQL(query, QStringLiteral("SELECT ID FROM VQ_ADR_PAR WHERE UPPER(NAME) = :NAME") +
                         (adrId_ != 0 ? QStringLiteral(" AND ADR_ID = :ADR_ID")
                                      : QStringLiteral(" AND ADR_ID IS NULL")));
    query.param(QStringLiteral("NAME")).setAsString(QuyUpperCase(name));
    if (adrId_ != 0)
        query.param(QStringLiteral("ADR_ID")).setAsInteger(adrId_);
    QuyExecQuery(query);
    return query.eof() ? 0 : query.field(0).asInteger();
}

void AdrParRows::insert(const QString& name, const QString& value, TDateTime validFrom)
{
    fb::Query query(&transaction_);
    QuySetSQL(query, QStringLiteral("INSERT INTO VQ_ADR_PAR (ID, ADR_ID, NAME, WERT, VON, BIS) "
                                    "VALUES (:ID, :ADR_ID, :NAME, :WERT, :VON, :BIS)"));
    QuySetParamIntValue(query, QStringLiteral("ID"),
                        Datenbank()->NextId(QStringLiteral("VQ_ADR_PAR"), 0));
    QuySetParamInt(query, QStringLiteral("ADR_ID"), adrId_);
    QuySetParamStr(query, QStringLiteral("NAME"), name);
    QuySetParamStr(query, QStringLiteral("WERT"), value);
    QuySetParamDate(query, QStringLiteral("VON"), validFrom);
    // An empty value is NULL, which leaves the setting without an end date.
    query.param(QStringLiteral("BIS")).setValue(fb::Value());
    QuyExecQuery(query);
}

void AdrParRows::write(const QString& name, const QString& value, TDateTime validFrom)
{
    const int id = idOf(name);
    if (id == 0) {
        insert(name, value, validFrom);
        return;
    }
    fb::Query query(&transaction_);
    // Only the value changes; an existing row keeps its VON, so validFrom matters for new rows
    // alone.
    QuySetSQL(query, QStringLiteral("UPDATE VQ_ADR_PAR SET WERT = :WERT WHERE ID = :ID"));
    QuySetParamIntValue(query, QStringLiteral("ID"), id);
    QuySetParamStr(query, QStringLiteral("WERT"), value);
    QuyExecQuery(query);
}

bool AdrParRows::add(const QString& name, const QString& value, TDateTime validFrom)
{
    if (idOf(name) != 0)
        return false;
    insert(name, value, validFrom);
    return true;
}
