#pragma once

#include "base/fb/data_set.h"
#include "base/fb/query.h"

#include <QString>
#include <initializer_list>
#include <utility>

// Running statements: the text is converted (QuyConvertQuotes), kept as the last SQL for error
// reports, and run with the transaction started on demand. On a developer machine a failing
// statement goes to the clipboard with the error; every error is raised again unchanged.

// Closes the query and gives it the converted text (kept as last SQL); does not execute.
void QuySetSQL(fb::Query& query, const QString& sql);
// Executes the query as it stands; the last SQL gets its text and "NAME = value" lines.
void QuyExecQuery(fb::Query& query);
// As QuyExecQuery; the parameters are kept as CR + "NAME=value" each.
void QuyExecQueryTraced(fb::Query& query);
// Converts and executes the text; the last SQL is the text as given.
void QuyExecSQL(fb::Query& query, const QString& sql);
// The values of a statement's ":NAME" parameters, each exactly as given (0 stays 0). A name the
// text does not use is passed over, so a condition added only sometimes can share one list.
using QuySqlParams = std::initializer_list<std::pair<const char*, fb::Value>>;
// Sets the parameters of the list by name, passing over the names it does not have.
void QuySetParams(fb::ParamList& list, QuySqlParams params);
// Converts the text, sets the parameters by name and executes; the last SQL gets the values.
void QuyExecSQL(fb::Query& query, const QString& sql, QuySqlParams params);
void QuyRunSQL(fb::Query& query, const QString& sql);

// Closes the dataset and gives it the converted select text; does not open. A dataset without
// transaction or database is an internal error.
void QuySetSelectSQL(fb::DataSet& dataSet, const QString& sql);
// Opens the select text (converted when asked); the last SQL is the text that runs.
void QuyOpenSQL(fb::DataSet& dataSet, const QString& sql, bool convert);
// Opens the converted select text with its parameters set by name.
void QuyOpenSQL(fb::DataSet& dataSet, const QString& sql, QuySqlParams params);
// Opens the dataset anew as it stands; the last SQL gets its text and CR + "NAME=value" lines.
void QuyOpenTraced(fb::DataSet& dataSet);
