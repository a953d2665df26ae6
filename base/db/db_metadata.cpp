/*
 * Asks the Firebird system tables what exists, changes the structure on that basis, brings
 * generators up to their tables and copies query results into memory tables. The drop functions
 * and the column conversion call the existence tests first, so a missing object is passed over
 * instead of raising an error. Everything runs on the query the caller hands in, which loses its
 * earlier text and result; a caller must not be looping over that same query. Most helpers close
 * it when done, but the duplicate test and the memory table copy leave it open.
 */
#include "base/db/db_metadata.h"

#include "base/db/db_exec.h"
#include "base/db/db_field_types.h"
#include "base/db/db_params.h"
#include "base/db/db_transactions.h"
#include "base/db/mem_table.h"
#include "base/db/sql_quotes.h"
#include "base/errors.h"
#include "base/internal_error.h"
#include "base/text/string_utils.h"

#include <QSet>

namespace {

// The name has to stay the same between program runs, because a conversion that stopped halfway is
// recognised by this column. It is also the same for every column, so a stopped conversion must be
// finished for its own column before another column of that table is converted.
const QString TempColumn = QStringLiteral("C_TEMP");

QString quoted(const QString& value)
{
    return QuyQuotedSqlValue(value);
}

// Runs the select and compares the first column of the first row with the name.
bool firstColumnIs(fb::Query& query, const QString& sql, const QString& name)
{
    QuyRunSQL(query, sql);
    // The system tables pad names with blanks, so both sides are trimmed before comparing. No row
    // at all counts as not found; further rows, such as the other segments of an index, are not
    // looked at.
    const bool found =
        !query.eof() && QuyTrimSpaces(query.field(0).asString())
                                .compare(QuyTrimSpaces(name), Qt::CaseInsensitive) == 0;
    query.close();
    return found;
}

// Ends the transaction after a single statement. Firebird makes a structure change usable for
// later statements only once it is committed, so the column conversion needs this between its
// steps.
void execAndCommit(fb::Query& query, const QString& sql)
{
    QuyExecSQL(query, sql);
    QuyCloseQueryCommit(query);
}

// Reads the source by the type of the target field, not by its own, so the source converts where
// it can. Fixed and variable texts lose their outer blanks, while a memo keeps them. A target type
// without a case, for example LargeInt or AutoInc, ends in the internal error.
fb::Value copyValue(const fb::Field& from, fb::FieldType type)
{
    using fb::FieldType;
    switch (type) {
    case FieldType::String:
    case FieldType::WideString:
    case FieldType::FixedChar:
        return QuyTrimSpaces(from.asString());
    case FieldType::Memo:
        return from.asString();
    case FieldType::SmallInt:
    case FieldType::Integer:
    case FieldType::Word:
        return from.asInteger();
    case FieldType::Boolean:
        return from.asBoolean();
    case FieldType::Float:
        return from.asDouble();
    case FieldType::Currency:
    case FieldType::Bcd:
        return from.asCurrency();
    case FieldType::Date:
    case FieldType::Time:
    case FieldType::DateTime:
        return from.asDateTime();
    default:
        QuyInternalErrorAbort(QStringLiteral("Qu7_fib"),
                              QStringLiteral("QuyQuToMemTabeble Der DataType ") +
                                  QuyFieldTypeCode(type) +
                                  QStringLiteral(" wird in _QuToMemTable() nicht unterstützt"));
    }
}

} // namespace

// The name is compared as given, without UPPER, so a lower-case name finds nothing even when the
// table exists. Views are kept out by the RDB$VIEW_BLR condition and system tables by the flag.
bool QuyTableExists(fb::Query& query, const QString& table)
{
    return firstColumnIs(query,
                         QStringLiteral("SELECT RDB$RELATION_NAME  FROM RDB$RELATIONS WHERE "
                                        "RDB$SYSTEM_FLAG=0   AND RDB$VIEW_BLR IS NULL   AND "
                                        "RDB$RELATION_NAME=") +
                             quoted(table),
                         table);
}

// Table and field are raised to upper case by the statement, so unlike QuyTableExists this also
// accepts lower-case names. Views have their columns in the same system table and are found too.
bool QuyFieldExists(fb::Query& query, const QString& table, const QString& field)
{
    return firstColumnIs(
        query,
        QStringLiteral("SELECT    RDB$RELATION_FIELDS.RDB$FIELD_NAME FROM    RDB$RELATION_FIELDS "
                       "WHERE    RDB$RELATION_FIELDS.RDB$RELATION_NAME = UPPER(") +
            quoted(table) + QStringLiteral(")    AND RDB$RELATION_FIELDS.RDB$FIELD_NAME = UPPER(") +
            quoted(field) + u')',
        field);
}

// The join gives one row for each column of the index, and the first is enough. Names starting
// with RDB$, which the engine gives to indices of its own, are never reported.
bool QuyIndexExists(fb::Query& query, const QString& index)
{
    return firstColumnIs(
        query,
        QStringLiteral("select i.rdb$index_name,  \ti.rdb$unique_flag,  \ti.rdb$relation_name,  "
                       "\ts.rdb$field_name  from \trdb$indices i, rdb$index_segments s  where "
                       "i.rdb$index_name=s.rdb$index_name   and i.rdb$index_name not like ") +
            quoted(QStringLiteral("RDB$%")) + QStringLiteral("  and i.rdb$index_name = UPPER(") +
            quoted(index) + u')',
        index);
}

// A foreign key is found through the index that carries it, with one row per key column. Neither
// name is upper-cased here, so both must be given as stored. The conditions on i and rc in the
// WHERE clause drop rows for which the LEFT JOINs found no partner.
bool QuyForeignKeyExists(fb::Query& query, const QString& table, const QString& constraint)
{
    QuyRunSQL(query,
              QStringLiteral(
                  "SELECT  rc.RDB$CONSTRAINT_NAME AS constraint_name, i.RDB$RELATION_NAME AS "
                  "table_name FROM RDB$INDEX_SEGMENTS s LEFT JOIN RDB$INDICES i ON "
                  "i.RDB$INDEX_NAME = s.RDB$INDEX_NAME LEFT JOIN RDB$RELATION_CONSTRAINTS rc ON "
                  "rc.RDB$INDEX_NAME = s.RDB$INDEX_NAME WHERE rc.RDB$CONSTRAINT_TYPE = ") +
                  quoted(QStringLiteral("FOREIGN KEY")) +
                  QStringLiteral(" AND i.RDB$RELATION_NAME = ") + quoted(table) +
                  QStringLiteral(" AND rc.RDB$CONSTRAINT_NAME = ") + quoted(constraint) +
                  QStringLiteral(" ORDER BY s.RDB$FIELD_POSITION"));
    const bool found =
        !query.eof() &&
        QuyTrimSpaces(query.field(0).asString()).compare(constraint, Qt::CaseInsensitive) == 0 &&
        QuyTrimSpaces(query.field(1).asString()).compare(table, Qt::CaseInsensitive) == 0;
    query.close();
    return found;
}

void QuyDropIndex(fb::Query& query, const QString& index)
{
    if (QuyIndexExists(query, index))
        QuyExecSQL(query, QStringLiteral("DROP INDEX ") + index);
}

void QuyDropField(fb::Query& query, const QString& table, const QString& field)
{
    if (QuyFieldExists(query, table, field))
        QuyExecSQL(query,
                   QStringLiteral("ALTER TABLE ") + table + QStringLiteral(" DROP ") + field);
}

// The test compares the name exactly, so a lower-case name makes this do nothing, although the
// DROP itself would accept it. QuyDropConstraint depends on the stored spelling in the same way.
void QuyDropTable(fb::Query& query, const QString& table)
{
    if (QuyTableExists(query, table))
        QuyExecSQL(query, QStringLiteral("DROP TABLE ") + table);
}

void QuyDropConstraint(fb::Query& query, const QString& table, const QString& constraint)
{
    if (QuyForeignKeyExists(query, table, constraint))
        QuyExecSQL(query, QStringLiteral("ALTER TABLE ") + table +
                              QStringLiteral(" DROP CONSTRAINT ") + constraint);
}

void QuyAlterColumnToVarchar(fb::Query& query, const QString& table, const QString& column,
                             int length)
{
    // Both answers are taken before anything changes, as together they tell where an earlier run
    // stopped. Column only: all steps run. Both: the ADD is skipped and the copy filled again.
    // Copy only: just the rename is left. Neither: nothing to do.
    const bool columnExists = QuyFieldExists(query, table, column);
    const bool copyExists = QuyFieldExists(query, table, TempColumn);
    if (!columnExists && !copyExists)
        return;
    if (columnExists) {
        if (!copyExists)
            execAndCommit(query, QStringLiteral(" ALTER TABLE ") + table + QStringLiteral(" ADD ") +
                                     TempColumn + QStringLiteral(" VARCHAR(") +
                                     QString::number(length) + u')');
        // Repeating this after a stop is harmless, because as long as the old column exists it
        // still holds the full data.
        execAndCommit(query, QStringLiteral(" UPDATE ") + table + QStringLiteral(" SET ") +
                                 TempColumn + QStringLiteral(" = ") + column);
        // The old column may go only after the filled copy is committed, since from here on C_TEMP
        // holds the only data. The drop also frees the name for the rename below.
        execAndCommit(query,
                      QStringLiteral(" ALTER TABLE ") + table + QStringLiteral(" DROP ") + column);
    }
    // Only the copy is left (a first run or one that stopped after the drop): give it the name.
    execAndCommit(query, QStringLiteral(" ALTER TABLE ") + table + QStringLiteral(" ALTER ") +
                             TempColumn + QStringLiteral(" TO ") + column);
}

// Going backwards lets the list name parent tables before the tables that refer to them: for A, B
// the rows of B go first, so a foreign key from B to A does not stop the delete from A.
void QuyDeleteAllTables(fb::Query& query, const QStringList& tables)
{
    for (auto it = tables.crbegin(); it != tables.crend(); ++it)
        QuyExecSQL(query, QStringLiteral("DELETE FROM ") + *it);
}

qint64 QuyGeneratorValue(fb::Query& query, const QString& generator)
{
    // A step of 0 reads the generator without moving it, and RDB$DATABASE has exactly one row, so
    // there is one value. An unknown generator raises an error, which QuySyncGenerator catches.
    QuyRunSQL(query, QStringLiteral("SELECT GEN_ID( ") + generator +
                         QStringLiteral(", 0 ) FROM RDB$DATABASE"));
    const qint64 value = query.field(0).asInt64();
    query.close();
    return value;
}

namespace {

// Sets the generator to the value; false when the engine refuses it, which leaves it as it is.
bool setGenerator(fb::Query& query, const QString& generator, qint64 value)
{
    bool set = true;
    try {
        QuyExecSQL(query, QStringLiteral("SET GENERATOR ") + generator + QStringLiteral(" TO ") +
                              QString::number(value));
    } catch (const std::exception&) {
        set = false;
    }
    query.close();
    return set;
}

} // namespace

// With the generator at 5 and a highest ID of 9 it is set to 9, so the next step of 1 gives 10. A
// generator that is equal or ahead is left alone, as lowering it could hand out IDs again.
bool QuySyncGenerator(fb::Query& query, const QString& generator, const QString& table)
{
    qint64 current = 0;
    qint64 highest = 0;
    try {
        current = QuyGeneratorValue(query, generator);
        QuyRunSQL(query, QStringLiteral("SELECT MAX(ID) FROM ") + table);
        // MAX over an empty table still gives one row, holding NULL, which reads as 0 and so
        // raises nothing from 0 upwards.
        highest = query.eof() ? 0 : query.field(0).asInt64();
    } catch (const std::exception&) {
        // A missing table or generator leaves it as it is.
        query.close();
        return false;
    }
    query.close();
    return current < highest && setGenerator(query, generator, highest);
}

namespace {

// Each table and RDB$DATABASE take one context of a statement, which holds at most 255.
constexpr int GeneratorsPerStatement = 100;

// The generators that have a table or view of their name with an ID column.
QSet<QString> generatorsWithIdTable(fb::Query& query)
{
    // TRIM takes off the padding so that the names can be looked up in the set as they are. That
    // lookup is case-sensitive, so the caller's names must be spelled as stored.
    QuyRunSQL(query, QStringLiteral("SELECT TRIM(G.RDB$GENERATOR_NAME) FROM RDB$GENERATORS G "
                                    "WHERE EXISTS (SELECT 1 FROM RDB$RELATION_FIELDS F WHERE "
                                    "F.RDB$RELATION_NAME = G.RDB$GENERATOR_NAME AND "
                                    "F.RDB$FIELD_NAME = 'ID')"));
    QSet<QString> names;
    for (; !query.eof(); query.next())
        names.insert(query.field(0).asString());
    query.close();
    return names;
}

// Reads each generator and the MAX(ID) of its table in one statement; the generators that lag
// behind their table, in the order given, with the table's highest id.
QList<std::pair<QString, qint64>> readLagging(fb::Query& query, const QStringList& names)
{
    // Each name adds two columns, so name i has its generator value in field 2 * i and its highest
    // ID in field 2 * i + 1; the fourth name (i = 3) is read from fields 6 and 7. Changing the
    // column list means changing this arithmetic too.
    QStringList columns;
    for (const QString& name : names)
        columns << QStringLiteral("GEN_ID(%1, 0), (SELECT MAX(ID) FROM %1)").arg(name);
    QuyRunSQL(query, QStringLiteral("SELECT ") + columns.join(QStringLiteral(", ")) +
                         QStringLiteral(" FROM RDB$DATABASE"));
    QList<std::pair<QString, qint64>> lagging;
    for (int i = 0; i < names.size(); ++i) {
        const qint64 highest = query.field(2 * i + 1).asInt64();
        if (query.field(2 * i).asInt64() < highest)
            lagging.append({names[i], highest});
    }
    query.close();
    return lagging;
}

} // namespace

// Names are filtered first because a single unknown table or generator would make a whole batch
// fail. The rest is read in parts: 250 names give parts of 100, 100 and 50. An error in the
// filtering select goes to the caller, while one in a part is handled here.
QStringList QuySyncGenerators(fb::Query& query, const QStringList& names)
{
    QStringList checked;
    const QSet<QString> existing = generatorsWithIdTable(query);
    for (const QString& name : names)
        if (existing.contains(name))
            checked << name;

    QStringList raised;
    for (int from = 0; from < checked.size(); from += GeneratorsPerStatement) {
        const QStringList part = checked.mid(from, GeneratorsPerStatement);
        QList<std::pair<QString, qint64>> lagging;
        try {
            lagging = readLagging(query, part);
        } catch (const std::exception&) {
            // A table the batch cannot read (an ID that is not a number) is synced on its own.
            query.close();
            for (const QString& name : part)
                if (QuySyncGenerator(query, name, name))
                    raised << name;
            continue;
        }
        // A name counts as raised only when the engine accepted the new value; one refused
        // generator does not stop the others.
        for (const auto& [name, highest] : std::as_const(lagging))
            if (setGenerator(query, name, highest))
                raised << name;
    }
    return raised;
}

// Both parameters are named after their fields. The id goes in through QuySetParamIntValue so that
// 0, for a row not saved yet, stays 0: as NULL it would make the <> comparison fail for each row.
// A blank value does become NULL, and so the count is 0.
bool QuyValueExists(fb::Query& query, const QString& table, const QString& idField, int id,
                    const QString& valueField, const QString& value)
{
    QuySetSQL(query, QStringLiteral("SELECT COUNT(*) FROM ") + table + QStringLiteral(" WHERE ") +
                         idField + QStringLiteral("<>:") + idField + QStringLiteral(" AND UPPER(") +
                         valueField + QStringLiteral(")=:") + valueField);
    QuySetParamIntValue(query, idField, id);
    QuySetParamStr(query, valueField, QuyUpperCase(value));
    QuyExecQuery(query);
    return query.field(0).asInteger() != 0;
}

namespace {

// Copies the rows of the executed query into the memory table.
void copyRows(fb::Query& query, TZymMemTable& memTable, const QuyRowFilter& filter)
{
    memTable.close();
    memTable.open();
    // Noted before the loop, because afterwards the query is at its end in either case. It tells
    // that the query had rows, not that the filter kept one.
    const bool any = !query.eof();
    for (; !query.eof(); query.next()) {
        // The filter sees the query standing on the row in question and must not move it, as this
        // loop does the stepping.
        if (filter && !filter(query))
            continue;
        memTable.append();
        // A NULL comes over as the empty value of its type (empty text, 0, day 0).
        for (const auto& target : memTable.fields()) {
            // The memory table decides what is copied: its fields without a column of that name
            // are not set here, and columns without such a field are ignored.
            const fb::Field* source = query.findField(target->name());
            if (!source)
                continue;
            fb::Value value;
            try {
                value = copyValue(*source, target->type());
            } catch (const QuyAbort&) {
                // An abort, such as the one for an unsupported type in copyValue, passes on
                // unchanged; it must be caught ahead of the general handler, which words its error
                // as a type mismatch.
                throw;
            } catch (const std::exception&) {
                QuyInternalErrorAbort(QStringLiteral("Qu7_fib"),
                                      QStringLiteral("QuyQuToMemTabeble Der mf.DataType ") +
                                          QuyFieldTypeCode(target->type()) +
                                          QStringLiteral(" in _QuToMemTable() Feld ") +
                                          memTable.objectName() + u'.' + target->name() +
                                          QStringLiteral(" ist ungleich dem qf.Datatype"));
            }
            target->setValue(value);
        }
        memTable.post();
    }
    if (any)
        memTable.first();
}

} // namespace

void QuyQuToMemTable(fb::Query& query, const QString& sql, TZymMemTable& memTable,
                     const QuyRowFilter& filter)
{
    QuyRunSQL(query, sql);
    copyRows(query, memTable, filter);
}

void QuyQuToMemTable(fb::Query& query, const QString& sql, QuySqlParams params,
                     TZymMemTable& memTable)
{
    QuyExecSQL(query, sql, params);
    copyRows(query, memTable, {});
}
