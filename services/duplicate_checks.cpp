#include "services/duplicate_checks.h"

#include "base/db/db_exec.h"
#include "base/db/sql_quotes.h"
#include "base/message_boxes.h"
#include "base/text/string_utils.h"

bool duplicate_checks::AdrKurzExists(fb::Query& query, const QString& kurz, bool showMessage,
                                     const QString& art, int ownId)
{
    QuySetSQL(query, QStringLiteral("SELECT ID FROM VQ_ADR WHERE ID<>%1 AND ART=:ART AND "
                                    "UPPER(KURZ)=:KURZ")
                         .arg(ownId));
    query.param(QStringLiteral("ART")).setAsString(QuyUpperCase(art));
    query.param(QStringLiteral("KURZ")).setAsString(QuyUpperCase(kurz));
    QuyExecQuery(query);
    const bool found = !query.eof();
    query.close();
    if (found && showMessage)
        QuyInfoBox(QStringLiteral("Es gibt bereits eine Adresse mit dem Kurznamen \r") + kurz);
    return found;
}

bool duplicate_checks::BLZExists(fb::Query& query, const QString& blz, bool showMessage, int ownId)
{
    QuySetSQL(query,
              QStringLiteral("SELECT * FROM VQ_BLZ WHERE ID<>%1 AND UPPER(BLZ)=").arg(ownId) +
                  QuyQuotedSqlValue(QuyUpperCase(blz)));
    QuyExecQuery(query);
    const bool found = !query.eof();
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
    QuySetSQL(query,
              QStringLiteral("SELECT * FROM VQ_BLZ WHERE ID<>%1 AND UPPER(KURZ)=").arg(ownId) +
                  QuyQuotedSqlValue(QuyUpperCase(kurz)));
    QuyExecQuery(query);
    const bool found = !query.eof();
    const QString blz = found ? query.fieldByName(QStringLiteral("BLZ")).asString() : QString();
    query.close();
    if (found && showMessage)
        QuyInfoBox(QStringLiteral("Es gibt bereits eine Bank \r") + kurz +
                   QStringLiteral(" eingetragen mit der BLZ ") + blz);
    return found;
}
