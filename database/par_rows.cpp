#include "database/par_rows.h"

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
    select_.setSql(QStringLiteral("SELECT WERT FROM VQ_PAR WHERE NAME = :NAME"));
    insert_.setSql(QStringLiteral(
        "INSERT INTO VQ_PAR (ID, NAME, WERT) VALUES (GEN_ID(VQ_PAR, 1), :NAME, :WERT) "
        "RETURNING ID"));
    update_.setSql(QStringLiteral("UPDATE VQ_PAR SET WERT = :WERT WHERE NAME = :NAME"));
    remove_.setSql(QStringLiteral("DELETE FROM VQ_PAR WHERE NAME = :NAME"));
}

void ParRows::setTransaction(fb::Transaction& transaction)
{
    for (fb::Query* query : {&select_, &insert_, &update_, &remove_})
        query->setTransaction(&transaction);
}

std::optional<QString> ParRows::value(const QString& name)
{
    QuySetParamStr(select_, QStringLiteral("NAME"), name);
    QuyExecQuery(select_);
    std::optional<QString> result;
    if (!select_.eof())
        result = select_.field(0).asString();
    select_.close();
    return result;
}

int ParRows::insert(const QString& name, const QString& value)
{
    QuySetParamStr(insert_, QStringLiteral("NAME"), name);
    QuySetParamStr(insert_, QStringLiteral("WERT"), value);
    QuyExecQuery(insert_);
    return insert_.field(0).asInteger();
}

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
    return true;
}

void ParRows::remove(const QString& name)
{
    QuySetParamStr(remove_, QStringLiteral("NAME"), name);
    QuyExecQuery(remove_);
}
