/*
 * Makes an in-memory table editable against one database table: opening works out the shared
 * columns, and posts and deletes run prepared statements built from them. currentKey_ carries the
 * key from the start of an edit or insert to the post, where -1 stands for a row to insert.
 * Changing the connection, table, key or search fields drops the prepared statements, which are
 * built again when next needed. TZymFIBExTable adds search fields: filling them during an insert
 * can load an existing row, and the post then updates that row.
 */
#include "base/db/fib_table.h"

#include "base/errors.h"
#include "base/text/string_utils.h"

namespace {

bool isTextField(const fb::Field& field)
{
    return fb::isStringType(field.type());
}

} // namespace

TZymFIBCustomTable::TZymFIBCustomTable(QObject* parent) : TZymMemTable(parent) {}

TZymFIBCustomTable::~TZymFIBCustomTable()
{
    // The statements were made on the transaction, so they go before the table signs off as its
    // client.
    freeStatements();
    if (transaction_)
        transaction_->removeClient(this);
}

void TZymFIBCustomTable::SetDatabase(fb::Database* database)
{
    if (database == database_)
        return;
    database_ = database;
    Changed();
}

void TZymFIBCustomTable::SetTransaction(fb::Transaction* transaction)
{
    // Setting the same transaction again returns early and so keeps the prepared statements.
    if (transaction == transaction_)
        return;
    if (transaction_)
        transaction_->removeClient(this);
    transaction_ = transaction;
    if (transaction_)
        transaction_->addClient(this);
    Changed();
}

// Drops the pointer without calling removeClient on the dying transaction. From then on
// checkConnection throws until another transaction is set.
void TZymFIBCustomTable::transactionDestroyed()
{
    freeStatements();
    transaction_ = nullptr;
}

void TZymFIBCustomTable::SetGenerator(const QString& name)
{
    // The name is put into the SQL text without quotes, so it has to be a plain identifier.
    generator_ = QuyUpperCase(name.trimmed());
    freeStatements();
}

void TZymFIBCustomTable::SetPrimaryKey(const QString& name)
{
    primaryKey_ = QuyUpperCase(name.trimmed());
    freeStatements();
}

void TZymFIBCustomTable::SetTable(const QString& name)
{
    table_ = QuyUpperCase(name.trimmed());
    freeStatements();
}

void TZymFIBCustomTable::Changed()
{
    freeStatements();
}

void TZymFIBCustomTable::freeStatements()
{
    for (auto& statement : statements_)
        statement.reset();
}

void TZymFIBCustomTable::checkConnection()
{
    if (!database_)
        throw EZymFIBException(QStringLiteral("Database leer"));
    if (!transaction_)
        throw EZymFIBException(QStringLiteral("Transaktion leer"));
    // A default database the transaction already has is kept, even if it differs from database_.
    if (!transaction_->defaultDatabase())
        transaction_->setDefaultDatabase(database_);
}

fb::Field* TZymFIBCustomTable::keyField() const
{
    // Gives null when no key is named, the field does not exist or it is not of an integer type.
    // canModify is then false, so the table can be read but not edited.
    if (primaryKey_.isEmpty())
        return nullptr;
    fb::Field* field = findField(primaryKey_);
    return field && fb::isIntegerType(field->type()) ? field : nullptr;
}

void TZymFIBCustomTable::readFieldDefs()
{
    checkConnection();
    fb::Query query(transaction_);
    // The condition 1=0 matches no row, and the query is prepared but not executed: its column
    // descriptions are what is wanted.
    query.setSql(QStringLiteral("select * from %1 where 1=0").arg(table_));
    query.prepare();
    // Comes after prepare, so a failing statement leaves the present fields in place.
    clearFields();
    for (const auto& field : query.fields()) {
        fb::FieldDef def = field->def();
        // The key and NOT NULL columns with defaults get their values on post.
        def.required = false;
        addField(def);
    }
}

void TZymFIBCustomTable::buildFieldList()
{
    checkConnection();
    fb::Query query(transaction_);
    query.setSql(QStringLiteral("select * from %1 where 1=0").arg(table_));
    query.prepare();
    // Keeps the columns that exist on both sides as data fields. With the table columns ID, KURZ
    // and ORT and the fields ID, KURZ and a calculated SUMME, the list is ID, KURZ. The insert,
    // update and search statements are built from it.
    columns_.clear();
    for (const auto& column : query.fields()) {
        const fb::Field* field = findField(column->name());
        if (field && field->kind() == fb::FieldKind::Data)
            columns_.append(field->name());
    }
    if (columns_.isEmpty())
        throw EZymFIBException(QStringLiteral("Ziel und Tabelle enthält keine identischen Felder"));
}

void TZymFIBCustomTable::internalOpen()
{
    checkConnection();
    if (table_.isEmpty())
        throw EZymFIBException(QStringLiteral("Tabellenname fehlt"));
    // With two or more fields already defined, those stay and the table's own definitions are not
    // read.
    if (fieldCount() < 2)
        readFieldDefs();
    // Has to run before statement() is first used, and before the base class opens, so that a
    // table without common columns fails early.
    buildFieldList();
    TZymMemTable::internalOpen();
}

void TZymFIBCustomTable::internalClose()
{
    TZymMemTable::internalClose();
    freeStatements();
}

bool TZymFIBCustomTable::canModify() const
{
    return TZymMemTable::canModify() && database_ && transaction_ && keyField();
}

void TZymFIBCustomTable::checkCanModify()
{
    checkConnection();
    // A missing connection is reported with a text by checkConnection, whereas a missing key ends
    // in QuyAbort.
    if (!keyField())
        throw QuyAbort();
}

fb::Query& TZymFIBCustomTable::statement(Statement which)
{
    std::unique_ptr<fb::Query>& query = statements_[which];
    if (query)
        return *query;
    // With table T, key ID and columns ID and KURZ, the insert is "insert into T(ID,KURZ) values
    // (:ID,:KURZ)" and the update "update T set ID=:ID,KURZ=:KURZ where ID=:ID". Each parameter
    // bears its column's name, which is how setParamsFromFields finds the value.
    const QString fieldList = columns_.join(QLatin1Char(','));
    QStringList params, assignments;
    for (const QString& column : std::as_const(columns_)) {
        params.append(QLatin1Char(':') + column);
        assignments.append(column + QStringLiteral("=:") + column);
    }
    QString sql;
    switch (which) {
    case Insert:
        sql = QStringLiteral("insert into %1(%2) values (%3)")
                  .arg(table_, fieldList, params.join(QLatin1Char(',')));
        break;
    case Update:
        sql = QStringLiteral("update %1 set %2 where %3=:%3")
                  .arg(table_, assignments.join(QLatin1Char(',')), primaryKey_);
        break;
    case Delete:
        sql = QStringLiteral("delete from %1 where %2=:%2").arg(table_, primaryKey_);
        break;
    case SelectBySearch:
        sql = QStringLiteral("select %1 from %2 where %3").arg(fieldList, table_, SearchWhere());
        break;
    case SelectKey:
        sql = QStringLiteral("select %1 from %2 where %1=:%1").arg(primaryKey_, table_);
        break;
    case StatementCount:
        break;
    }
    query = std::make_unique<fb::Query>(transaction_);
    query->setSql(sql);
    query->prepare();
    return *query;
}

void TZymFIBCustomTable::setParamsFromFields(fb::Query& query, const Row& row)
{
    for (int i = 0; i < query.params().count(); ++i) {
        fb::Param& param = query.params().at(i);
        const fb::Field* field = findField(param.name());
        // Values come from the row handed in, by field index, while SetSearchParams reads the
        // fields themselves. A parameter without a matching field gets an empty value.
        param.setValue(field ? row[size_t(field->index())] : fb::Value());
    }
}

bool TZymFIBCustomTable::SetSearchParams(fb::Query& query)
{
    for (int i = 0; i < query.params().count(); ++i) {
        fb::Param& param = query.params().at(i);
        const fb::Field* field = findField(param.name());
        param.setValue(field ? field->value() : fb::Value());
    }
    return query.params().count() > 0;
}

bool TZymFIBCustomTable::IsSearchField(const fb::Field&) const
{
    return false;
}

void TZymFIBCustomTable::doBeforeEdit()
{
    checkConnection();
    transaction_->start();
    // Needs a key field, which canModify asks for. A key other than -1 makes the post an update
    // unless extTestUpdate_ is set.
    currentKey_ = keyField()->asInteger();
    TZymMemTable::doBeforeEdit();
}

void TZymFIBCustomTable::doBeforeInsert()
{
    checkConnection();
    transaction_->start();
    // Marks the row as new; a search hit during the insert replaces the -1 with the key found.
    currentKey_ = -1;
    TZymMemTable::doBeforeInsert();
}

void TZymFIBCustomTable::internalDelete(const Row& row)
{
    const fb::Field* key = keyField();
    checkConnection();
    transaction_->start();
    // A row without a key has no database row to delete and is just dropped from memory. The
    // database comes first: if the delete throws, the row stays in the table.
    if (!row[size_t(key->index())].isNull()) {
        fb::Query& query = statement(Delete);
        setParamsFromFields(query, row);
        query.execute();
    }
    TZymMemTable::internalDelete(row);
}

void TZymFIBCustomTable::NewKey()
{
    checkConnection();
    const fb::Field* key = keyField();
    if (!key)
        return;
    // Without a generator the key field's present value is taken. With one, gen_id moves it on by
    // 1 and returns the new value; a rollback does not undo this, so gaps in the keys are normal.
    if (generator_.isEmpty()) {
        currentKey_ = key->asInteger();
        return;
    }
    fb::Query query(transaction_);
    query.setSql(QStringLiteral("select gen_id(%1, 1) from rdb$database").arg(generator_));
    query.execute();
    currentKey_ = query.field(0).asInteger();
}

void TZymFIBCustomTable::internalPost(Row& row, bool inserting)
{
    blankStringsToNull(row);
    checkRequiredFields(row);
    checkConnection();
    transaction_->start();

    // Decided before the key is settled, because NewKey changes currentKey_ and the test against
    // -1 would then take a new row for an existing one. With extTestUpdate_ the database is asked
    // instead, so a key whose row no longer exists leads to an insert.
    bool update;
    if (extTestUpdate_) {
        fb::Query& query = statement(SelectKey);
        query.param(primaryKey_).setAsInteger(currentKey_);
        query.execute();
        update = !query.eof() && !query.field(0).isNull();
        query.close();
    } else {
        update = currentKey_ != -1;
    }

    fb::Field* key = keyField();
    // A key already in the row wins over currentKey_. Otherwise an update writes currentKey_ into
    // the row, and an insert draws a new key first: with the generator at 41, NewKey gives 42, and
    // the row and its :ID parameter get 42.
    if (key && !row[size_t(key->index())].isNull()) {
        currentKey_ = row[size_t(key->index())].toInt();
    } else {
        if (!update)
            NewKey();
        if (key) {
            busy_ = true;
            row[size_t(key->index())] = currentKey_;
            busy_ = false;
        }
    }

    fb::Query& query = statement(update ? Update : Insert);
    setParamsFromFields(query, row);
    try {
        query.execute();
    } catch (const fb::Error&) {
        // A failed insert inserts again on the next post; a failed update keeps its key so
        // that the corrected row updates the same database row.
        if (!update)
            currentKey_ = -1;
        throw;
    }
    // Reached after the statement has succeeded, so a row the database refused is not taken into
    // memory as posted.
    TZymMemTable::internalPost(row, inserting);
}

void TZymFIBCustomTable::fieldChanged(fb::Field& field)
{
    // Searching is limited to inserts. While busy_ is set, field changes made by loadFromQuery
    // start no further search; it is reset on an error too, or later inputs would no longer be
    // looked up.
    if (state() == fb::DataSetState::Insert && !busy_) {
        busy_ = true;
        try {
            lookupSearchFields(field);
        } catch (...) {
            busy_ = false;
            throw;
        }
        busy_ = false;
    }
    TZymMemTable::fieldChanged(field);
}

void TZymFIBCustomTable::lookupSearchFields(fb::Field& field)
{
    if (!IsSearchField(field))
        return;
    fb::Query& query = statement(SelectBySearch);
    // False means the search values are not complete yet, so nothing is run and the input simply
    // goes on.
    if (!SetSearchParams(query))
        return;
    try {
        query.execute();
        loadFromQuery(query);
    } catch (...) {
        query.close();
        throw;
    }
    query.close();
}

void TZymFIBCustomTable::loadFromQuery(fb::Query& query)
{
    const fb::Field* key = query.findField(primaryKey_);
    // Without a hit the fields and currentKey_ stay as they are. The select reads just the shared
    // columns, so the primary key must be among them for a hit to count.
    if (query.eof() || !key || key->isNull())
        return;
    // This turns the insert into an update: with -1 before and a hit on row 42, the post writes to
    // row 42. If several rows match, the first one is taken.
    currentKey_ = key->asInteger();
    for (const auto& column : query.fields()) {
        fb::Field* field = findField(column->name());
        // Search fields keep what was entered, which under an upper-case search may differ from
        // the stored text.
        if (field && !IsSearchField(*field))
            field->setValue(column->value());
    }
}

void TZymFibTableSearchItem::SetFieldName(const QString& name)
{
    if (name == fieldName_)
        return;
    fieldName_ = name;
    // The name is part of the search condition, so a select prepared with the old name must go.
    table_->Changed();
}

void TZymFibTableSearchItem::SetNotNull(bool on)
{
    if (on == notNull_)
        return;
    notNull_ = on;
    table_->Changed();
}

void TZymFibTableSearchItem::SetUpper(bool on)
{
    if (on == upper_)
        return;
    upper_ = on;
    table_->Changed();
}

QString TZymFibTableSearchItem::DisplayName(const QString& inherited) const
{
    return fieldName_.isEmpty() ? inherited : fieldName_;
}

void TZymFibTableSearchItem::Assign(const TZymFibTableSearchItem& other)
{
    // Goes through the setters so that this item's own table drops its statements; the link to the
    // table is not copied.
    SetFieldName(other.fieldName_);
    SetNotNull(other.notNull_);
    SetUpper(other.upper_);
}

TZymFIBExTable::TZymFIBExTable(QObject* parent) : TZymFIBCustomTable(parent) {}

TZymFIBExTable::~TZymFIBExTable()
{
    qDeleteAll(items_);
}

TZymFibTableSearchItem& TZymFIBExTable::addMasterField(const QString& fieldName, bool notNull,
                                                       bool upper)
{
    // The table owns the item. The reference returned is valid until clearMasterFields or the
    // table's end.
    auto* item = new TZymFibTableSearchItem(this);
    items_.append(item);
    item->SetFieldName(fieldName);
    item->SetNotNull(notNull);
    item->SetUpper(upper);
    Changed();
    return *item;
}

void TZymFIBExTable::clearMasterFields()
{
    qDeleteAll(items_);
    items_.clear();
    Changed();
}

// SearchWhere and SetSearchParams both ask here, so the column and its parameter are upper-cased
// together or not at all. Upper on a field that is not text has no effect.
bool TZymFIBExTable::isUpperText(const TZymFibTableSearchItem& item) const
{
    const fb::Field* field = findField(item.FieldName());
    return item.Upper() && field && isTextField(*field);
}

QString TZymFIBExTable::SearchWhere() const
{
    QString condition;
    for (const TZymFibTableSearchItem* item : items_) {
        const QString name = item->FieldName();
        // With KURZ as an upper-case text and NR as a number, the condition becomes
        // "upper(KURZ)=:KURZ and NR=:NR".
        const QString test = isUpperText(*item) ? QStringLiteral("upper(%1)=:%1").arg(name)
                                                : QStringLiteral("%1=:%1").arg(name);
        condition = condition.isEmpty() ? test : condition + QStringLiteral(" and ") + test;
    }
    return condition;
}

bool TZymFIBExTable::IsSearchField(const fb::Field& field) const
{
    for (const TZymFibTableSearchItem* item : items_) {
        if (field.name().compare(item->FieldName(), Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

bool TZymFIBExTable::SetSearchParams(fb::Query& query)
{
    for (const TZymFibTableSearchItem* item : items_) {
        const fb::Field* field =
            item->FieldName().isEmpty() ? nullptr : findField(item->FieldName());
        if (!field)
            return false;
        fb::Param& param = query.param(item->FieldName());
        if (field->isNull()) {
            // A NotNull item holds the search back until its field is filled. Other items pass
            // NULL on, and as an SQL comparison with NULL is not true, such a search finds no row.
            if (item->NotNull())
                return false;
            param.clear();
        } else if (isUpperText(*item)) {
            param.setAsString(QuyUpperCase(field->asString()));
        } else {
            param.setValue(field->value());
        }
    }
    return true;
}
