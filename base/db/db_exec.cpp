/*
 * Runs SQL on queries and datasets and records each statement as the last SQL, so error reports
 * can quote it. Statements with parameters go through three steps in fixed order: set the text,
 * fill the parameters, then execute or open with the values traced. Failures pass through
 * runCapturing, which copies them to the clipboard on a developer's machine and raises them again.
 */
#include "base/db/db_exec.h"

#include "base/clipboard.h"
#include "base/db/db_last_sql.h"
#include "base/db/sql_quotes.h"
#include "base/developer_flag.h"
#include "base/errors.h"
#include "base/internal_error.h"
#include "base/message_boxes.h"

namespace {

const QString ModuleName = QStringLiteral("Qu7_fib");

// Runs the statement; a failure goes to the developer's clipboard (and, when asked, into an
// information box) before it is raised again.
template <class Run> void runCapturing(Run run, bool showInfo)
{
    try {
        run();
    } catch (const std::exception& e) {
        if (QuyIsMeinComputer()) {
            const QString text = QuyExceptionText(e) + QStringLiteral("\r\n\r\n") + QuyLastSql();
            QuySqlToClipboard(text);
            if (showInfo)
                QuyInfoBox(text);
        }
        throw;
    }
}

// Puts each parameter on a line of its own as name=value, with a leading line break so the result
// can follow the SQL directly.
QString crTrace(const fb::ParamList& params)
{
    QString text;
    for (int i = 0; i < params.count(); ++i)
        text += QLatin1Char('\r') + params.at(i).name() + QLatin1Char('=') + params.tracedValue(i);
    return text;
}

void executeAsItStands(fb::Query& query)
{
    // Closes an earlier result first; the SQL text and parameter values are used as already set.
    query.close();
    query.setAutoStartTransaction(true);
    runCapturing([&] { query.execute(); }, false);
}

} // namespace

void QuySetParams(fb::ParamList& list, QuySqlParams params)
{
    // Names the statement does not contain are skipped, and parameters not named here are left
    // untouched.
    for (const auto& [name, value] : params)
        if (fb::Param* param = list.find(QLatin1String(name)))
            param->setValue(value);
}

void QuySetSQL(fb::Query& query, const QString& sql)
{
    query.close();
    const QString converted = QuyConvertQuotes(sql);
    QuySetLastSql(converted);
    query.setSql(converted);
}

void QuyExecQuery(fb::Query& query)
{
    QuySetLastSql(query.sql(), query.params(),
                  [](const fb::ParamList& params) { return params.trace(); });
    executeAsItStands(query);
}

void QuyExecQueryTraced(fb::Query& query)
{
    QuySetLastSql(query.sql(), query.params(), crTrace);
    executeAsItStands(query);
}

void QuyExecSQL(fb::Query& query, const QString& sql)
{
    // Recorded before running, so the text captured on a failure names this statement and not the
    // previous one.
    QuySetLastSql(sql);
    query.close();
    query.setAutoStartTransaction(true);
    query.setSql(QuyConvertQuotes(sql));
    runCapturing([&] { query.execute(); }, false);
}

void QuyExecSQL(fb::Query& query, const QString& sql, QuySqlParams params)
{
    QuySetSQL(query, sql);
    QuySetParams(query.params(), params);
    // Records the statement a second time, now with its parameter values.
    QuyExecQuery(query);
}

void QuyRunSQL(fb::Query& query, const QString& sql)
{
    QuyExecSQL(query, sql);
}

void QuySetSelectSQL(fb::DataSet& dataSet, const QString& sql)
{
    dataSet.close();
    const QString converted = QuyConvertQuotes(sql);
    // Checked before the text is set, so a dataset without transaction or database is reported
    // together with its statement.
    if (!dataSet.transaction())
        QuyRaiseInternalError(ModuleName, sql + QStringLiteral("\rTransaction not assigned"));
    if (!dataSet.database())
        QuyRaiseInternalError(ModuleName, sql + QStringLiteral("\rDatabase not assigned"));
    dataSet.setSelectSql(converted);
}

void QuyOpenSQL(fb::DataSet& dataSet, const QString& sql, bool convert)
{
    // With convert false the statement goes to the dataset exactly as given.
    const QString text = convert ? QuyConvertQuotes(sql) : sql;
    QuySetLastSql(text);
    dataSet.close();
    dataSet.setSelectSql(text);
    // Unlike the other calls here, a failure also opens an information box on a developer's
    // machine.
    runCapturing([&] { dataSet.open(); }, true);
}

void QuyOpenSQL(fb::DataSet& dataSet, const QString& sql, QuySqlParams params)
{
    QuySetSelectSQL(dataSet, sql);
    QuySetParams(dataSet.params(), params);
    QuyOpenTraced(dataSet);
}

void QuyOpenTraced(fb::DataSet& dataSet)
{
    QuySetLastSql(dataSet.selectSql(), dataSet.params(), crTrace);
    // Closing first makes a dataset that is already open run its query again with the current
    // parameters.
    dataSet.close();
    runCapturing([&] { dataSet.open(); }, false);
}
