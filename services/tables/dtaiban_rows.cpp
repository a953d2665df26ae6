/*
 * Finds and adds mandate rows in VQ_DTAIBAN. One search goes across all runs by IBAN, reference
 * and date, the other stays within a run and goes by payer and child; both give the lowest
 * matching ID. The insert does not check for an existing row, so a caller that wants one row per
 * mandate searches first.
 */
#include "services/tables/dtaiban_rows.h"

#include "base/db/db_exec.h"
#include "base/db/db_params.h"
#include "base/text/string_utils.h"
#include "database/datenbank.h"

namespace {

// Works character by character on a copy, so the length stays the same: "ß" remains "ß" and does
// not become "SS".
QString upper(const QString& text)
{
    QString result = text;
    for (QChar& c : result)
        c = c.toUpper();
    return result;
}

// The caller binds the parameters first. Closing the query after the read lets the same statement
// run again.
int firstId(fb::Query& query)
{
    QuyExecQuery(query);
    const int id = query.eof() ? 0 : query.field(0).asInteger();
    query.close();
    return id;
}

} // namespace

DtaIbanRows::DtaIbanRows(fb::Transaction& transaction)
    : find_(&transaction), insert_(&transaction), ofRun_(&transaction)
{
    // IS NOT DISTINCT FROM treats two NULLs as equal. With a plain "=", a mandate without a date
    // or reference would never be found again.
    find_.setSql(QStringLiteral(
        "SELECT FIRST 1 ID FROM VQ_DTAIBAN WHERE IBAN IS NOT DISTINCT FROM :IBAN AND "
        "UPPER(MANDATSREFERENZ) IS NOT DISTINCT FROM :REFERENZ AND MANDATDATUM IS NOT DISTINCT "
        "FROM :DATUM ORDER BY ID"));
    insert_.setSql(QStringLiteral(
        "INSERT INTO VQ_DTAIBAN (ID, DTA_ID, IBAN, MANDATDATUM, MANDATSREFERENZ, ZAHLER_ID, "
        "KIND_ID) VALUES (:ID, :DTA_ID, :IBAN, :DATUM, :REFERENZ, :ZAHLER_ID, :KIND_ID)"));
    ofRun_.setSql(QStringLiteral(
        "SELECT FIRST 1 ID FROM VQ_DTAIBAN WHERE DTA_ID = :DTA_ID AND ZAHLER_ID = :ZAHLER_ID AND "
        "KIND_ID IS NOT DISTINCT FROM :KIND_ID ORDER BY ID"));
}

int DtaIbanRows::find(const QString& iban, const QString& referenz, TDateTime datum)
{
    QuySetParamStr(find_, QStringLiteral("IBAN"), iban);
    // Only the reference ignores case: "ab-1" finds a stored "AB-1", while the IBAN must match
    // exactly as written.
    QuySetParamStr(find_, QStringLiteral("REFERENZ"), upper(referenz));
    QuySetParamDateTime(find_, QStringLiteral("DATUM"), datum);
    return firstId(find_);
}

int DtaIbanRows::insert(int dtaId, const QString& iban, const QString& referenz, TDateTime datum,
                        int zahlerId, int kindId)
{
    const int id = Datenbank()->NextId(QStringLiteral("VQ_DTAIBAN"), 0);
    QuySetParamInt(insert_, QStringLiteral("ID"), id);
    QuySetParamInt(insert_, QStringLiteral("DTA_ID"), dtaId);
    QuySetParamStr(insert_, QStringLiteral("IBAN"), iban);
    QuySetParamDateTime(insert_, QStringLiteral("DATUM"), datum);
    QuySetParamStr(insert_, QStringLiteral("REFERENZ"), referenz);
    QuySetParamInt(insert_, QStringLiteral("ZAHLER_ID"), zahlerId);
    QuySetParamInt(insert_, QStringLiteral("KIND_ID"), kindId);
    QuyExecQuery(insert_);
    return id;
}

int DtaIbanRows::ofRun(int dtaId, int zahlerId, int kindId)
{
    QuySetParamInt(ofRun_, QStringLiteral("DTA_ID"), dtaId);
    QuySetParamInt(ofRun_, QStringLiteral("ZAHLER_ID"), zahlerId);
    // A child of 0 is bound as NULL and so matches the row whose KIND_ID is NULL.
    QuySetParamInt(ofRun_, QStringLiteral("KIND_ID"), kindId);
    return firstId(ofRun_);
}
