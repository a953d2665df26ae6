#pragma once

#include "base/currency.h"
#include "base/db/db_exec.h"
#include "base/fb/data_set.h"
#include "base/fb/query.h"

#include <QString>

// Reading single rows and values. Table names and conditions are program constants; values from
// users go in as parameters or through QuyQuotedSqlValue.

// "SELECT * FROM table WHERE ID=id".
QString QuySelectByIdSql(const QString& table, int id);
// Runs the select of the row; 1 when it exists, 0 when not. The query stays open on it.
int QuyQuerySelectById(fb::Query& query, const QString& table, int id);
// Opens the select of the row; its row count (0 or 1). The dataset stays open.
int QuyOpenById(fb::DataSet& dataSet, const QString& table, int id);

// Counts through a dataset (closed again afterwards) or a query.
int QuyCountTable(fb::DataSet& dataSet, const QString& table);
int QuyCountWhere(fb::DataSet& dataSet, const QString& table, const QString& condition);
int QuyQueryCountWhere(fb::Query& query, const QString& table, const QString& condition);

// The first column of the first row (0 without rows); the dataset or query is closed again.
int QuySelectInt(fb::DataSet& dataSet, const QString& sql);
int QuyQueryInt(fb::Query& query, const QString& sql, QuySqlParams params = {});
Currency QuySelectCurr(fb::DataSet& dataSet, const QString& sql);
Currency QuyQueryCurr(fb::Query& query, const QString& sql, QuySqlParams params = {});

// The field of every row as a list of QuySemicolonItem pieces; the query is left at its end.
QString QuyColumnToSemicolonList(fb::Query& query, const QString& sql, const QString& fieldName);
