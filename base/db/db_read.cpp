/*
 * Builds small select statements, runs them and hands back a single value, a row count or a joined
 * list. The value readers all go through one of the two firstValueOf functions, which close the
 * dataset or query again, and then convert the result to the wanted type. The select-by-ID
 * functions and the list leave theirs open.
 */
#include "base/db/db_read.h"

#include "base/db/db_exec.h"
#include "base/text/string_tokens.h"

namespace {

fb::Value firstValueOf(fb::DataSet& dataSet, const QString& sql)
{
    QuyOpenSQL(dataSet, sql, true);
    // The value is kept in a local variable because the dataset is closed before it is returned. A
    // result without columns gives an empty value instead of a field access.
    const fb::Value value = dataSet.fieldCount() > 0 ? dataSet.field(0).value() : fb::Value();
    dataSet.close();
    return value;
}

// Counterpart for a query, which can also take named parameters; without them the list is empty
// and the text runs as it is after conversion.
fb::Value firstValueOf(fb::Query& query, const QString& sql, QuySqlParams params = {})
{
    QuyExecSQL(query, sql, params);
    const fb::Value value = query.fieldCount() > 0 ? query.field(0).value() : fb::Value();
    query.close();
    return value;
}

QString countSql(const QString& table)
{
    return QStringLiteral("SELECT COUNT(*) FROM ") + table;
}

} // namespace

// The table T and id 7 give "SELECT * FROM T WHERE ID=7". The callers' row count of 0 or 1 relies
// on ID being unique in the table.
QString QuySelectByIdSql(const QString& table, int id)
{
    return QStringLiteral("SELECT * FROM ") + table + QStringLiteral(" WHERE ID=") +
           QString::number(id);
}

int QuyQuerySelectById(fb::Query& query, const QString& table, int id)
{
    QuyExecSQL(query, QuySelectByIdSql(table, id));
    return query.recordCount();
}

int QuyOpenById(fb::DataSet& dataSet, const QString& table, int id)
{
    QuyOpenSQL(dataSet, QuySelectByIdSql(table, id), true);
    return dataSet.recordCount();
}

int QuyCountTable(fb::DataSet& dataSet, const QString& table)
{
    return firstValueOf(dataSet, countSql(table)).toInt();
}

// The condition is put behind the table name after one blank and must bring its own WHERE, as in
// "WHERE ID>5". An empty condition counts the whole table. QuyQueryCountWhere follows the same
// rule.
int QuyCountWhere(fb::DataSet& dataSet, const QString& table, const QString& condition)
{
    return firstValueOf(dataSet, countSql(table) + QLatin1Char(' ') + condition).toInt();
}

int QuyQueryCountWhere(fb::Query& query, const QString& table, const QString& condition)
{
    return firstValueOf(query, countSql(table) + QLatin1Char(' ') + condition).toInt();
}

int QuySelectInt(fb::DataSet& dataSet, const QString& sql)
{
    return firstValueOf(dataSet, sql).toInt();
}

int QuyQueryInt(fb::Query& query, const QString& sql, QuySqlParams params)
{
    return firstValueOf(query, sql, params).toInt();
}

Currency QuySelectCurr(fb::DataSet& dataSet, const QString& sql)
{
    return firstValueOf(dataSet, sql).toCurrency();
}

Currency QuyQueryCurr(fb::Query& query, const QString& sql, QuySqlParams params)
{
    return firstValueOf(query, sql, params).toCurrency();
}

// Items come in the order of the select, with duplicates kept. Without rows the list is empty and
// the field name is never looked up, so a wrong name shows only once there is a row.
QString QuyColumnToSemicolonList(fb::Query& query, const QString& sql, const QString& fieldName)
{
    QuyExecSQL(query, sql);
    QString list;
    for (; !query.eof(); query.next())
        list += QuySemicolonItem(query.fieldByName(fieldName).asString());
    return list;
}
