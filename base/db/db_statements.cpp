/*
 * Keeps one query per SQL text, so a second call with the same text returns the same object and
 * closes the cursor of the first.
 */
#include "base/db/db_statements.h"

void QuyStatements::setTransaction(fb::Transaction* transaction)
{
    if (transaction != transaction_)
        statements_.clear();
    transaction_ = transaction;
}

fb::Query& QuyStatements::statement(const QString& sql)
{
    std::unique_ptr<fb::Query>& query = statements_[sql];
    if (!query) {
        query = std::make_unique<fb::Query>(transaction_);
        QuySetSQL(*query, sql);
    }
    // A kept query may still hold its last run's cursor and values; a parameter not set this time
    // must not reuse them.
    query->close();
    fb::ParamList& params = query->params();
    for (int i = 0; i < params.count(); ++i)
        params.at(i).clear();
    return *query;
}

fb::Query& QuyStatements::exec(const QString& sql, QuySqlParams params)
{
    fb::Query& query = statement(sql);
    QuySetParams(query.params(), params);
    QuyExecQuery(query);
    return query;
}
