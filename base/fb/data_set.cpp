/*
 * Runs a select through a Query and copies its rows into memory, then turns posts and deletes of
 * those rows into SQL. Opening hands the executed query over to cursor_, which readMoreRows()
 * drains packet by packet and frees at the last row, so a non-null cursor_ means that rows are
 * still waiting. Post and delete take the handwritten statement or build one from the field
 * definitions, and both end in runChange(), which binds parameters by field name. The dataset
 * registers as a client of its transaction and must close before that transaction ends or is
 * replaced, because the cursor lives inside it.
 */
#include "base/fb/data_set.h"

#include "base/fb/error.h"
#include "base/fb/query.h"

#include <limits>

namespace fb {

DataSet::DataSet(Transaction* transaction, QObject* parent) : AbstractDataSet(parent)
{
    setTransaction(transaction);
}

DataSet::~DataSet()
{
    if (transaction_)
        transaction_->removeClient(this);
}

void DataSet::setTransaction(Transaction* transaction)
{
    // Setting the same transaction again leaves an open dataset open. Otherwise the dataset closes
    // while the old transaction is still assigned, since the cursor belongs to it.
    if (transaction == transaction_)
        return;
    close();
    if (transaction_)
        transaction_->removeClient(this);
    transaction_ = transaction;
    if (transaction_)
        transaction_->addClient(this);
}

Database* DataSet::database() const
{
    return transaction_ ? transaction_->defaultDatabase() : nullptr;
}

void DataSet::setSelectSql(const QString& sql)
{
    close();
    selectSql_ = sql;
    // A fresh list drops the values of the previous text, even for parameters whose names occur in
    // both.
    params_ = ParamList();
    params_.setNames(parseNamedParams(sql).names);
}

// Runs before every statement of this class. An inactive transaction is started here unless
// autoStartTransaction is off; the errors name the select even when a change was about to run.
void DataSet::ensureTransaction()
{
    if (!transaction_)
        throw Error(QStringLiteral("Transaktion nicht zugewiesen"), selectSql_);
    if (!transaction_->active()) {
        if (!autoStartTransaction)
            throw Error(QStringLiteral("Transaktion nicht aktiv"), selectSql_);
        transaction_->start();
    }
}

void DataSet::internalOpen()
{
    ensureTransaction();
    // The query stays in a local until it has run and its fields are defined, so a statement that
    // fails leaves cursor_ empty.
    auto cursor = std::make_unique<Query>(transaction_);
    Query& query = *cursor;
    query.setSql(selectSql_);
    for (int i = 0; i < params_.count(); ++i) {
        Param& param = query.param(params_.at(i).name());
        param.setValue(params_.at(i).value());
        param.setSecret(params_.at(i).isSecret());
    }
    query.execute();
    std::vector<FieldDef> defs;
    for (const auto& field : query.fields()) {
        FieldDef def = field->def();
        // NOT NULL columns may get their value from a default or a trigger.
        def.required = false;
        defs.push_back(def);
    }
    defineFields(defs);
    cursor_ = std::move(cursor);
    for (Row& row : readMoreRows(fetchPacket > 0 ? fetchPacket : std::numeric_limits<int>::max()))
        appendLoadedRow(std::move(row));
}

std::vector<AbstractDataSet::Row> DataSet::readMoreRows(int count)
{
    std::vector<Row> rows;
    if (!cursor_)
        return rows;
    if (count <= 0)
        count = fetchPacket > 0 ? fetchPacket : std::numeric_limits<int>::max();
    // With a packet of 100 and 250 rows, successive calls return 100, 100 and 50. The row is taken
    // before next() moves on, and the cursor is tested again after the loop, so it is freed
    // together with the last row and not by a further, empty read.
    while (!cursor_->eof() && int(rows.size()) < count) {
        rows.push_back(cursor_->takeRow());
        cursor_->next();
    }
    if (cursor_->eof())
        cursor_.reset();
    return rows;
}

void DataSet::internalClose()
{
    cursor_.reset();
    // The columns come again with the next open; fields declared by code stay.
    defineFields({});
}

void DataSet::transactionEnding()
{
    close();
}

// The pointer is cleared without removeClient(), and the destructor then has no dead transaction
// to call.
void DataSet::transactionDestroyed()
{
    close();
    transaction_ = nullptr;
}

QString DataSet::effectiveUpdateTable() const
{
    if (!updateTable.isEmpty())
        return updateTable;
    // Expressions have no relation and are skipped: columns from A, an expression and A again give
    // A, while columns from A and B give an empty name, which rules out generated statements.
    QString table;
    for (const auto& field : fields()) {
        if (field->def().relation.isEmpty())
            continue;
        if (!table.isEmpty() && table != field->def().relation)
            return QString();
        table = field->def().relation;
    }
    return table;
}

QStringList DataSet::effectiveKeyFields() const
{
    // "ID;NR" gives two keys, and empty parts such as a trailing ";" are dropped. The fallback to
    // ID applies only if the select has such a field.
    if (!keyFields.isEmpty())
        return keyFields.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    if (findField(QStringLiteral("ID")))
        return {QStringLiteral("ID")};
    return {};
}

bool DataSet::canModify() const
{
    // One handwritten statement is enough for true, whichever operation it serves.
    return !insertSql.isEmpty() || !updateSql.isEmpty() || !deleteSql.isEmpty() ||
           (!effectiveUpdateTable().isEmpty() && !effectiveKeyFields().isEmpty());
}

QString DataSet::columnOf(const Field& field) const
{
    // A renamed column differs from its field: SQL text needs the table's column name, while
    // parameters use the field name.
    return field.def().column.isEmpty() ? field.name() : field.def().column;
}

void DataSet::runChange(const QString& sql, const Row& row, const Row& old, bool mustChangeRow)
{
    ensureTransaction();
    Query query(transaction_);
    query.setSql(sql);
    for (int i = 0; i < query.params().count(); ++i) {
        Param& param = query.params().at(i);
        const QString name = param.name();
        // The full name is tried first, so a field really called OLD_X wins over the prefix.
        // Otherwise OLD_NAME loses its four leading characters and takes NAME from the old row,
        // and NEW_NAME takes it from the new one. A name that matches no field is an error, not a
        // NULL.
        if (const Field* field = findField(name)) {
            param.setValue(row[size_t(field->index())]);
            continue;
        }
        const bool isOld = name.startsWith(QLatin1String("OLD_"));
        const bool isNew = name.startsWith(QLatin1String("NEW_"));
        const Field* field = (isOld || isNew) ? findField(name.mid(4)) : nullptr;
        if (!field)
            throw Error(QStringLiteral("Parameter %1 hat kein Feld").arg(name), sql);
        param.setValue((isOld ? old : row)[size_t(field->index())]);
    }
    query.execute();
    // Without refuseChangedRows, a statement that hits no row passes silently. Inserts are exempt
    // through mustChangeRow.
    if (mustChangeRow && refuseChangedRows && query.rowsAffected() == 0)
        throw RowChangedError(sql);
}

QStringList DataSet::rowConditions(const QString& table) const
{
    QStringList conditions;
    for (const QString& key : effectiveKeyFields()) {
        const Field& field = fieldByName(key);
        // Keys compare with "=", which never matches NULL, so a row whose key was NULL is not
        // found.
        conditions.append(columnOf(field) + QStringLiteral("=:OLD_") + field.name());
    }
    if (!refuseChangedRows)
        return conditions;
    for (const auto& field : fields()) {
        // IS NOT DISTINCT FROM treats two NULLs as equal; with "=" a column that was NULL and
        // still is would count as changed. Key columns of the table appear here a second time,
        // which does no harm.
        if (field->kind() == FieldKind::Data &&
            field->def().relation.compare(table, Qt::CaseInsensitive) == 0)
            conditions.append(columnOf(*field) + QStringLiteral(" IS NOT DISTINCT FROM :OLD_") +
                              field->name());
    }
    return conditions;
}

void DataSet::internalPost(Row& row, bool inserting)
{
    checkRequiredFields(row);
    const QString table = effectiveUpdateTable();
    const QStringList keys = effectiveKeyFields();
    QString sql = inserting ? insertSql : updateSql;
    if (sql.isEmpty()) {
        // An insert needs just the table; an update also needs a key, or its WHERE clause would
        // have nothing to identify the row.
        if (table.isEmpty() || (!inserting && keys.isEmpty()))
            throw Error(QStringLiteral("Die Datenmenge kann nicht geändert werden"), selectSql_);
        QStringList columns, values, assignments;
        for (const auto& field : fields()) {
            if (field->kind() != FieldKind::Data ||
                field->def().relation.compare(table, Qt::CaseInsensitive) != 0)
                continue;
            // Unset columns are left out of an INSERT so that their defaults apply.
            if (inserting && row[size_t(field->index())].isNull())
                continue;
            columns.append(columnOf(*field));
            values.append(QLatin1Char(':') + field->name());
            assignments.append(columnOf(*field) + QStringLiteral("=:") + field->name());
        }
        if (inserting && columns.isEmpty())
            throw Error(QStringLiteral("Keine Felder zum Einfügen"), selectSql_);
        // For table T with fields ID and NAME and key ID, the update reads UPDATE T SET
        // ID=:ID,NAME=:NAME WHERE ID=:OLD_ID. The key is found by its old value, so it may itself
        // be edited.
        sql = inserting
                  ? QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                        .arg(table, columns.join(QLatin1Char(',')), values.join(QLatin1Char(',')))
                  : QStringLiteral("UPDATE %1 SET %2 WHERE %3")
                        .arg(table, assignments.join(QLatin1Char(',')),
                             rowConditions(table).join(QStringLiteral(" AND ")));
    }
    Row old(row.size());
    if (!inserting) {
        for (int i = 0; i < fieldCount(); ++i)
            old[size_t(i)] = oldValue(i);
    }
    runChange(sql, row, old, !inserting);
}

void DataSet::internalDelete(const Row& row)
{
    QString sql = deleteSql;
    if (sql.isEmpty()) {
        const QString table = effectiveUpdateTable();
        const QStringList keys = effectiveKeyFields();
        if (table.isEmpty() || keys.isEmpty())
            throw Error(QStringLiteral("Die Datenmenge kann nicht geändert werden"), selectSql_);
        sql = QStringLiteral("DELETE FROM %1 WHERE %2")
                  .arg(table, rowConditions(table).join(QStringLiteral(" AND ")));
    }
    // The row serves as new and old values alike, so a delete statement may use :ID or :OLD_ID.
    runChange(sql, row, row, true);
}

void DataSet::refreshRecord()
{
    if (!active() || isEmpty())
        return;
    // Pending edits are settled first, because the row in memory is replaced below.
    checkBrowseMode();
    ensureTransaction();
    Query query(transaction_);
    const QStringList keys = effectiveKeyFields();
    if (!refreshSql.isEmpty()) {
        query.setSql(refreshSql);
    } else {
        if (keys.isEmpty())
            throw Error(QStringLiteral("Kein Schlüsselfeld zum Aktualisieren"), selectSql_);
        QStringList conditions;
        // The select becomes a derived table R, whose columns carry the result names, hence the
        // field name here and not columnOf().
        for (const QString& key : keys)
            conditions.append(QStringLiteral("R.%1=:OLD_%1").arg(fieldByName(key).name()));
        query.setSql(QStringLiteral("SELECT * FROM (%1) R WHERE %2")
                         .arg(selectSql_, conditions.join(QStringLiteral(" AND "))));
    }
    for (int i = 0; i < query.params().count(); ++i) {
        Param& param = query.params().at(i);
        // The select's own parameters come first, since its text is nested in the generated
        // statement. For "SELECT * FROM T WHERE X=:X" with key ID, :X takes the select's parameter
        // and :OLD_ID the current row's ID.
        if (const Param* own = params_.find(param.name())) {
            param.setValue(own->value());
            param.setSecret(own->isSecret());
            continue;
        }
        const QString name = param.name();
        const Field* field = findField(name);
        if (!field && (name.startsWith(QLatin1String("OLD_")) || name.startsWith("NEW_")))
            field = findField(name.mid(4));
        if (field)
            param.setValue(field->value());
    }
    query.execute();
    // The row is gone or no longer meets the select's conditions; the copy in memory stays as it
    // was.
    if (query.eof())
        return;
    // Fields are matched by name and start out unset, so a handwritten refresh statement must
    // return each column that is to keep a value.
    Row row(static_cast<size_t>(fieldCount()));
    for (const auto& field : fields()) {
        if (const Field* source = query.findField(field->name()))
            row[size_t(field->index())] = source->value();
    }
    replaceCurrentRow(std::move(row));
}

void DataSet::fullRefresh()
{
    const QStringList keys = effectiveKeyFields();
    // The key values are copied before close() discards the rows. With no key, no rows or a closed
    // dataset the list stays empty, and the select is merely opened without a search.
    QList<Value> keyValues;
    if (active() && !isEmpty()) {
        for (const QString& key : keys)
            keyValues.append(fieldByName(key).value());
    }
    close();
    open();
    if (!keyValues.isEmpty())
        locate(keys.join(QLatin1Char(';')), keyValues);
}

} // namespace fb
