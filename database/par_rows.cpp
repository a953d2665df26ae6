/*
 * Reads and changes name/value rows of VQ_PAR through five statements whose SQL is set once at
 * construction. They share one transaction, which must be assigned before the first call. Writing
 * looks the name up first and then inserts, updates or leaves the row alone. Statements that
 * change data raise a common counter; committing is left to the caller.
 */
#include "database/par_rows.h"

#include "base/constant_tables.h"
#include "base/db/db_exec.h"
#include "base/db/db_params.h"
#include "base/text/string_utils.h"

const QString ParRows::SelectAllSql = QStringLiteral("SELECT * FROM VQ_PAR P ORDER BY P.NAME");

ParRows::ParRows(fb::Transaction& transaction) : ParRows()
{
    setTransaction(transaction);
}

ParRows::ParRows()
{
    select_.setSql(ParSelectSql());
    nextId_.setSql(QStringLiteral("SELECT GEN_ID(VQ_PAR, 1) FROM RDB$DATABASE"));
    insert_.setSql(ParInsertSql());
    update_.setSql(ParUpdateSql());
    remove_.setSql(QStringLiteral("DELETE FROM VQ_PAR WHERE NAME = :NAME"));
}

void ParRows::setTransaction(fb::Transaction& transaction)
{
    for (fb::Query* query : {&select_, &nextId_, &insert_, &update_, &remove_})
        query->setTransaction(&transaction);
}

// A missing row gives an empty optional, while a row with empty text gives a filled one; write()
// relies on this to choose between insert and update.
std::optional<QString> ParRows::value(const QString& name)
{
    QuySetParamStr(select_, QStringLiteral("NAME"), name);
    QuyExecQuery(select_);
    std::optional<QString> result;
    if (!select_.eof())
        result = select_.fieldByName(QStringLiteral("WERT")).asString();
    select_.close();
    return result;
}

int ParRows::insert(const QString& name, const QString& value)
{
    // Generators run outside transaction control, so a rollback does not return the number and ids
    // may have gaps.
    QuyExecQuery(nextId_);
    const int id = nextId_.field(0).asInteger();
    nextId_.close();
    QuySetParamInt(insert_, QStringLiteral("ID"), id);
    QuySetParamStr(insert_, QStringLiteral("NAME"), name);
    QuySetParamStr(insert_, QStringLiteral("WERT"), value);
    QuyExecQuery(insert_);
    ++changes_;
    return id;
}

// Returns whether a statement was run. With Skip, a stored "abc " and a new "abc" count as equal
// after trimming, so the row keeps its trailing space.
bool ParRows::write(const QString& name, const QString& value, Unchanged unchanged)
{
    const std::optional<QString> stored = this->value(name);
    if (!stored) {
        insert(name, value);
        return true;
    }
    // Values are compared with their letter case: paths differ by it.
    if (unchanged == Unchanged::Skip && QuyTrimSpaces(*stored) == QuyTrimSpaces(value))
        return false;
    QuySetParamStr(update_, QStringLiteral("NAME"), name);
    QuySetParamStr(update_, QStringLiteral("WERT"), value);
    QuyExecQuery(update_);
    ++changes_;
    return true;
}

void ParRows::remove(const QString& name)
{
    QuySetParamStr(remove_, QStringLiteral("NAME"), name);
    QuyExecQuery(remove_);
    // Counts the executed statement, even if no row had this name.
    ++changes_;
}
