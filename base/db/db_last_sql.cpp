#include "base/db/db_last_sql.h"

#include <utility>

namespace {

struct LastSql
{
    QString text;
    // A copy of the parameters whose trace still has to follow the text.
    fb::ParamList params;
    QuyParamTrace trace = nullptr;
};

LastSql& lastSql()
{
    static LastSql last;
    return last;
}

} // namespace

QString QuyLastSql()
{
    LastSql& last = lastSql();
    if (last.trace)
        last.text += std::exchange(last.trace, nullptr)(last.params);
    return last.text;
}

void QuySetLastSql(const QString& sql)
{
    LastSql& last = lastSql();
    last.text = sql;
    last.trace = nullptr;
}

void QuySetLastSql(const QString& sql, const fb::ParamList& params, QuyParamTrace trace)
{
    LastSql& last = lastSql();
    last.text = sql;
    // Assigning into the kept copy reuses its storage from statement to statement.
    last.params = params;
    last.trace = trace;
}
