/*
 * Looks for another row that already uses a given short name or bank code and tells the caller
 * whether there is one. The three checks share a pattern: compare in upper case, leave out the row
 * ownId, copy what the message needs, close the query and then show the box if asked. Nothing is
 * written here, so stopping a save is up to the caller.
 */
#include "services/duplicate_checks.h"

#include "base/db/db_exec.h"
#include "base/message_boxes.h"
#include "base/text/string_utils.h"

// Only addresses of the same ART count as duplicates, so two of different ART may share a short
// name.
bool duplicate_checks::AdrKurzExists(fb::Query& query, const QString& kurz, bool showMessage,
                                     const QString& art, int ownId)
{
    QuyExecSQL(
        query,
        QStringLiteral("SELECT ID FROM VQ_ADR WHERE ID<>:ID AND ART=:ART AND UPPER(KURZ)=:KURZ"),
        {{"ID", ownId}, {"ART", QuyUpperCase(art)}, {"KURZ", QuyUpperCase(kurz)}});
    const bool found = !query.eof();
    query.close();
    if (found && showMessage)
        QuyInfoBox(QStringLiteral("Es gibt bereits eine Adresse mit dem Kurznamen \r") + kurz);
    return found;
}

bool duplicate_checks::BLZExists(fb::Query& query, const QString& blz, bool showMessage, int ownId)
{
    QuyExecSQL(query, QStringLiteral("SELECT * FROM VQ_BLZ WHERE ID<>:ID AND UPPER(BLZ)=:BLZ"),
               {{"ID", ownId}, {"BLZ", QuyUpperCase(blz)}});
    const bool found = !query.eof();
    // Read before close(), because the field belongs to the open result.
    const QString bank = found ? query.fieldByName(QStringLiteral("KURZ")).asString() : QString();
    query.close();
    if (found && showMessage)
        QuyInfoBox(QStringLiteral("Es gibt bereits eine BLZ \r") + blz +
                   QStringLiteral(" eingetragen für die Bank ") + bank);
    return found;
}

bool duplicate_checks::BankNameExists(fb::Query& query, const QString& kurz, bool showMessage,
                                      int ownId)
{
    QuyExecSQL(query, QStringLiteral("SELECT * FROM VQ_BLZ WHERE ID<>:ID AND UPPER(KURZ)=:KURZ"),
               {{"ID", ownId}, {"KURZ", QuyUpperCase(kurz)}});
    const bool found = !query.eof();
    const QString blz = found ? query.fieldByName(QStringLiteral("BLZ")).asString() : QString();
    query.close();
    if (found && showMessage)
        QuyInfoBox(QStringLiteral("Es gibt bereits eine Bank \r") + kurz +
                   QStringLiteral(" eingetragen mit der BLZ ") + blz);
    return found;
}
