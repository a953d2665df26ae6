#include "services/user_passwords.h"

#include "base/db/db_exec.h"
#include "base/fb/query.h"

void QuyStoreBearbeiterPasswort(fb::Query& query, int userId, qint32 hash)
{
    QuySetSQL(query, QStringLiteral("UPDATE VQ_ADR SET PASSWORT = :PASSWORT WHERE ID = :ID"));
    query.param(QStringLiteral("PASSWORT")).setAsInteger(hash);
    query.param(QStringLiteral("PASSWORT")).setSecret(true);
    query.param(QStringLiteral("ID")).setAsInteger(userId);
    QuyExecQuery(query);
}

void QuyClearBearbeiterPasswoerter(fb::Query& query)
{
    QuyExecSQL(query, QStringLiteral("UPDATE VQ_ADR SET PASSWORT = NULL WHERE ART = 'B'"));
}
