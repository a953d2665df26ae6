#pragma once

#include "base/db/db_exec.h"
#include "base/fb/query.h"

#include <QString>
#include <QStringList>
#include <functional>

class TZymMemTable;

// Structure tests and changes through the system tables, generator reading and repair, a
// duplicate test and the copy of a query into a memory table. Identifiers are program constants;
// names compared with the system tables go in as quoted values. None of these commits.

// A user table (not a view) of exactly that name; names are stored upper-case.
bool QuyTableExists(fb::Query& query, const QString& table);
bool QuyFieldExists(fb::Query& query, const QString& table, const QString& field);
bool QuyIndexExists(fb::Query& query, const QString& index);
bool QuyForeignKeyExists(fb::Query& query, const QString& table, const QString& constraint);

void QuyDropIndex(fb::Query& query, const QString& index);
void QuyDropField(fb::Query& query, const QString& table, const QString& field);
void QuyDropTable(fb::Query& query, const QString& table);
void QuyDropConstraint(fb::Query& query, const QString& table, const QString& constraint);
// Turns a column into VARCHAR(length) keeping its data, each step committed on its own. It can
// be run again after a failure at any step: a copy left in C_TEMP is finished, never dropped.
void QuyAlterColumnToVarchar(fb::Query& query, const QString& table, const QString& column,
                             int length);
// DELETE FROM every table, last to first.
void QuyDeleteAllTables(fb::Query& query, const QStringList& tables);

qint64 QuyGeneratorValue(fb::Query& query, const QString& generator);
// Raises the generator to the table's MAX(ID) when it lags behind; true only when it was set.
// Never raises.
bool QuySyncGenerator(fb::Query& query, const QString& generator, const QString& table);
// QuySyncGenerator for each name as generator and table, the values read in a few statements;
// the raised names. Names without such a generator, table or ID column are passed over.
QStringList QuySyncGenerators(fb::Query& query, const QStringList& names);

// Another row than `id` holds the value (compared upper-cased); a blank value never counts.
// The query is left open.
bool QuyValueExists(fb::Query& query, const QString& table, const QString& idField, int id,
                    const QString& valueField, const QString& value);

// Runs the select and copies its rows into the memory table's fields of the same names; the
// filter, when given, keeps a row by answering true.
using QuyRowFilter = std::function<bool(fb::Query&)>;
void QuyQuToMemTable(fb::Query& query, const QString& sql, TZymMemTable& memTable,
                     const QuyRowFilter& filter = {});
void QuyQuToMemTable(fb::Query& query, const QString& sql, QuySqlParams params,
                     TZymMemTable& memTable);
