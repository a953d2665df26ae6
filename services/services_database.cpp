/*
 * Holds the one connection the shared services use, without owning it, and draws new row ids from
 * database generators; the connection must be set before the first id is requested.
 */
#include "services/services_database.h"

#include "base/errors.h"
#include "base/fb/query.h"
#include "base/fb/transaction.h"

namespace {

fb::Database* g_database = nullptr;

} // namespace

fb::Database* QuyServicesDatabase()
{
    return g_database;
}

void QuySetServicesDatabase(fb::Database* database)
{
    g_database = database;
}

// The generator name becomes part of the SQL text, since an identifier cannot be a bound
// parameter.
int QuyServicesNextId(const QString& generator)
{
    if (!g_database)
        throw QuyException(QStringLiteral("Keine Datenbank für %1").arg(generator));
    // Generators are outside transactions, so a short one of its own does.
    fb::Transaction tr(g_database);
    fb::Query query(&tr);
    query.setSql(QStringLiteral("SELECT GEN_ID(%1, 1) FROM RDB$DATABASE").arg(generator));
    query.execute();
    const int id = int(query.field(0).asInt64());
    query.close();
    tr.commit();
    return id;
}
