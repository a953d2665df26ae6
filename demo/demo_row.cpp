/*
 * Writes demo rows through one prepared INSERT per table, built from the schema's own column list.
 * begin() finds or prepares the statement, clears its parameters and fills in defaults, moment and
 * user; the setters then overwrite single parameters and insert() adds the id and executes. A
 * DemoRow is only a reference to the statement its writer keeps, so it must not outlive the
 * writer. For the same reason a second begin() on a table wipes the values of a row of that table
 * not yet inserted.
 */
#include "demo/demo_row.h"

#include "base/dates/program_date.h"
#include "base/db/db_params.h"
#include "base/internal_error.h"
#include "database/datenbank.h"
#include "database/schema/schema_tables.h"
#include "framework/forms/quy_tacho.h"

#include <QHash>
#include <array>
#include <span>
#include <vector>

// The upper members are worked out once, when the statement is prepared; step, reservedId, userId
// and tacho belong to the current row and are set again by begin().
struct DemoRow::Statement
{
    QString table;
    fb::Query query;
    bool hasId = false;
    QStringList moments; // recorded at
    QStringList users;   // recorded by
    std::vector<std::pair<QString, fb::Value>> defaults;
    QHash<QString, int> sizes; // text columns
    bool step = false;
    int reservedId = 0;
    int userId = 0;
    TQuyTacho* tacho = nullptr;
};

namespace {

// Tables spell these columns in different ways, so begin() looks for each spelling and fills those
// the table has.
const QStringList momentColumns{QStringLiteral("ERFASSTAM"), QStringLiteral("ERFASST_AM")};
const QStringList userColumns{QStringLiteral("ERFASSTVON"), QStringLiteral("ERFASST_VON"),
                              QStringLiteral("BEARBEITER"), QStringLiteral("BEARBEITER_ID")};

} // namespace

namespace {

// Searches the schema areas in turn with an exact, case-sensitive comparison. An unknown table
// gives an empty span, which begin() turns into an internal error.
std::span<const schema::FieldSpec> fieldsOf(const QString& table)
{
    const std::array areas{schema::settingsTables(),   schema::institutionTables(),
                           schema::childTables(),      schema::feeTables(),
                           schema::paymentRunTables(), schema::cashbookTables()};
    for (const auto& area : areas)
        for (const schema::TableSpec& spec : area)
            if (table == QLatin1String(spec.name))
                return spec.fields;
    return {};
}

// The schema's default of a column: a quoted text or a whole number.
fb::Value defaultOf(const char* sql)
{
    const QString text = QString::fromUtf8(sql);
    // The outer quotes go and doubled inner ones become single: 'it''s' gives it's. Any other text
    // goes through toInt(), which gives 0 for what is not a whole number, so a schema default in a
    // third form needs its own case here.
    if (text.startsWith(u'\''))
        return fb::Value(
            text.mid(1, text.size() - 2).replace(QStringLiteral("''"), QStringLiteral("'")));
    return fb::Value(text.toInt());
}

// The domain of a column; nullptr for an unknown one.
const schema::DomainSpec* domainOf(const QString& table, const QString& column)
{
    // A field names its type only by domain, so the lookup takes two steps: the field in the
    // table, then the domain of that name.
    for (const schema::FieldSpec& field : fieldsOf(table))
        if (column == QLatin1String(field.name)) {
            for (const schema::DomainSpec& domain : schema::domains())
                if (qstrcmp(domain.name, field.domain) == 0)
                    return &domain;
            return nullptr;
        }
    return nullptr;
}

} // namespace

// The 0 for columns that are not text means "no limit" to the callers: begin() does not store it,
// and checkLength() then lets any length pass.
int DemoRowWriter::columnSize(const QString& table, const QString& column)
{
    const schema::DomainSpec* domain = domainOf(table, column);
    return domain && (qstrcmp(domain->dataType, "VARCHAR") == 0 ||
                      qstrcmp(domain->dataType, "CHAR") == 0)
               ? domain->size
               : 0;
}

bool DemoRowWriter::isMemo(const QString& table, const QString& column)
{
    const schema::DomainSpec* domain = domainOf(table, column);
    return domain && qstrcmp(domain->dataType, "BLOB(TEXT)") == 0;
}

QStringList DemoRowWriter::columnsOf(const QString& table)
{
    QStringList columns;
    for (const schema::FieldSpec& field : fieldsOf(table))
        columns.append(QLatin1String(field.name));
    return columns;
}

DemoRowWriter::DemoRowWriter(fb::Transaction& transaction) : transaction_(transaction) {}

// Defined here because destroying the statements needs the complete DemoRow::Statement, which the
// header only declares.
DemoRowWriter::~DemoRowWriter() = default;

DemoRow DemoRowWriter::begin(const QString& table, Step step)
{
    // The map owns the statements through pointers, so a DemoRow's reference stays valid while
    // statements for other tables are added.
    std::unique_ptr<DemoRow::Statement>& statement = statements_[table];
    if (!statement) {
        const QStringList columns = columnsOf(table);
        // Checked before the statement is created, so the entry stays empty and a later call for
        // the same unknown name fails in the same way.
        if (columns.isEmpty())
            QuyRaiseInternalError(QStringLiteral("dm_Demo"),
                                  QStringLiteral("Tabelle %1 ist nicht im Schema.").arg(table));
        statement = std::make_unique<DemoRow::Statement>();
        statement->table = table;
        statement->query.setTransaction(&transaction_);
        QStringList params;
        for (const QString& column : columns)
            params.append(u':' + column);
        // For columns ID and KURZ this gives "(ID,KURZ) VALUES (:ID,:KURZ)"; parameters carry the
        // column names, which lets the setters address them by name.
        statement->query.setSql(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                    .arg(table, columns.join(u','), params.join(u',')));
        statement->query.prepare();
        statement->hasId = columns.contains(QStringLiteral("ID"));
        for (const QString& column : columns) {
            if (momentColumns.contains(column))
                statement->moments.append(column);
            if (userColumns.contains(column))
                statement->users.append(column);
        }
        // Only text columns get an entry, since a size of 0 fails the condition.
        for (const QString& column : columns)
            if (const int size = columnSize(table, column))
                statement->sizes.insert(column, size);
        for (const schema::FieldSpec& field : fieldsOf(table))
            if (field.defaultValue)
                statement->defaults.emplace_back(QLatin1String(field.name),
                                                 defaultOf(field.defaultValue));
    }
    statement->step = step == Step::Yes;
    // Forgets the id of the previous row of this table; otherwise insert() would use it a second
    // time.
    statement->reservedId = 0;
    statement->userId = userId_;
    statement->tacho = tacho_;
    // The statement still holds the values of its last row, so the parameters are set to NULL
    // first. Defaults, moments and users follow in that order, and a later one wins over an
    // earlier one.
    fb::ParamList& params = statement->query.params();
    for (int i = 0; i < params.count(); ++i)
        params.at(i).setValue(fb::Value());
    // A column left unset gets what the database would give it.
    for (const auto& [column, value] : std::as_const(statement->defaults))
        params.byName(column).setValue(value);
    for (const QString& column : std::as_const(statement->moments))
        QuySetParamDateTime(params, column, QuySystemNow());
    for (const QString& column : std::as_const(statement->users))
        QuySetParamInt(params, column, userId_);
    return DemoRow(*statement);
}

void DemoRow::setInt(const char* column, int value)
{
    QuySetParamInt(statement_.query, QLatin1String(column), value);
}

void DemoRow::setIntValue(const char* column, int value)
{
    QuySetParamIntValue(statement_.query, QLatin1String(column), value);
}

void DemoRow::checkLength(const QString& column, const QString& text) const
{
    // A column without an entry gives 0 and is not checked. The length counts UTF-16 units, not
    // bytes, so an umlaut counts as one.
    const int size = statement_.sizes.value(column);
    if (size > 0 && text.size() > size)
        QuyRaiseInternalError(QStringLiteral("dm_Demo"),
                              QStringLiteral("%1.%2: Der Wert \"%3\" ist länger als %4 Zeichen.")
                                  .arg(statement_.table, column, text)
                                  .arg(size));
}

void DemoRow::setStr(const char* column, const QString& text, int maxLength)
{
    const QString name = QLatin1String(column);
    // For a column that is not text this gives 0, which means no cutting.
    if (maxLength == ToColumn)
        maxLength = statement_.sizes.value(name);
    // Checks the text as it will be after the cut. A cut length above the column's size does not
    // help: with size 20 and maxLength 60 a text of 50 characters still raises the error.
    checkLength(name, maxLength > 0 ? text.left(maxLength) : text);
    QuySetParamStr(statement_.query, name, text, maxLength);
}

void DemoRow::setDate(const char* column, TDateTime value)
{
    QuySetParamDateTime(statement_.query, QLatin1String(column), value);
}

void DemoRow::setDateValue(const char* column, TDateTime value)
{
    // Goes past the helper used by setDate(), which would turn day 0 into NULL.
    statement_.query.param(QLatin1String(column)).setValue(fb::Value(value));
}

void DemoRow::setCurr(const char* column, Currency value)
{
    QuySetParamCurr(statement_.query, QLatin1String(column), value);
}

void DemoRow::setJN(const char* column, bool value)
{
    QuySetParamJN(statement_.query, QLatin1String(column), value);
}

void DemoRow::setText(const char* column, const QString& text)
{
    checkLength(QLatin1String(column), text);
    statement_.query.param(QLatin1String(column)).setValue(fb::Value(text));
}

// Draws at most once per row, because 0 stands for "no id yet". Values built from the id and the
// later insert() therefore agree.
int DemoRow::reserveId()
{
    if (statement_.reservedId == 0)
        statement_.reservedId = Datenbank()->NextId(statement_.table, 0);
    return statement_.reservedId;
}

// Must come before insert(), and replaces an id already reserved. With 0 the row goes back to
// drawing one from the generator.
void DemoRow::useId(int id)
{
    statement_.reservedId = id;
}

void DemoRow::setNull(const char* column)
{
    statement_.query.param(QLatin1String(column)).setValue(fb::Value());
}

int DemoRow::insert()
{
    int id = 0;
    // The id is written last, so a value that a setter gave the ID column is overwritten; useId()
    // is the way to choose one.
    if (statement_.hasId) {
        id = reserveId();
        QuySetParamIntValue(statement_.query, QStringLiteral("ID"), id);
    }
    // Counted before the execution, so a row that the database refuses has already moved the
    // progress.
    if (statement_.step && statement_.tacho)
        statement_.tacho->Step();
    // The parameters and the reserved id stay as they are afterwards, so the next row needs a new
    // begin().
    statement_.query.execute();
    return id;
}
