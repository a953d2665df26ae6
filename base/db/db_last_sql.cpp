#include "base/db/db_last_sql.h"

namespace {

QString& lastSql()
{
    static QString text;
    return text;
}

} // namespace

QString QuyLastSql()
{
    return lastSql();
}

void QuySetLastSql(const QString& sql)
{
    lastSql() = sql;
}
