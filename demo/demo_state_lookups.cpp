/*
 * Looks up a price id through the caller's query and closes that query again before returning.
 */
#include "demo/demo_state_lookups.h"

#include "base/db/db_exec.h"

int DemoPreisId(fb::Query& query, const QString& kurz)
{
    QuyExecSQL(query, QStringLiteral("SELECT ID FROM VQ_PREISE WHERE KURZ=:KURZ"),
               {{"KURZ", fb::Value(kurz)}});
    const int id = query.eof() ? 0 : query.field(0).asInteger();
    query.close();
    return id;
}
