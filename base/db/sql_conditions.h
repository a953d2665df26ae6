#pragma once

#include "base/currency.h"
#include "base/dates/date_time.h"

#include <QString>

// Builders of the date literals and period conditions written into WHERE clauses. The date
// literals use the double quote, which the statement helpers turn into SQL string literals.
// Field names are program constants, never user input.

// quote + "yyyy/mm/dd" + quote; the time of day is ignored.
QString QuySqlDate(QChar quote, TDateTime date);
// '%4d/%2d/%2d %2d:%2d:%2d' padded with blanks, in apostrophes: '2024/ 3/ 7  9: 5: 0'.
QString QuySqlDateTime(TDateTime dateTime);
// The field's day lies in [from, to]: "(F>=\"from\" AND F<\"to + 1 day\")".
QString QuySqlDateBetween(const QString& field, TDateTime from, TDateTime to);
// The condition of QuySqlDateBetween on the parameters :VON and :BIS, with the values they take:
// the first day and the day after the last. Empty text without restriction.
struct TQuySqlZeitraum
{
    QString bedingung;
    TDateTime von;
    TDateTime bis;
};
TQuySqlZeitraum QuySqlDateBetweenParams(const QString& field, TDateTime from, TDateTime to);
// Day lies in [fromField, toField], a NULL toField meaning an open end.
QString QuySqlDateInPeriod(const QString& fromField, const QString& toField, TDateTime day);
// The record's period touches the month of the date.
QString QuySqlPeriodInMonth(const QString& fromField, const QString& toField, TDateTime date);
// The record's period overlaps [from, to].
QString QuySqlPeriodsOverlap(const QString& fromField, const QString& toField, TDateTime from,
                             TDateTime to);
// WHERE clause finding other rows of the same key whose period collides with [from, to];
// a "to" of 0 means the new period has no end.
QString QuySqlOverlapWhere(const QString& idField, qint64 id, const QString& keyField,
                           qint64 keyValue, const QString& fromField, const QString& toField,
                           TDateTime from, TDateTime to);
// The field's absolute value is at least |amount|.
QString QuySqlAbsAtLeast(const QString& field, Currency amount);
// Shortest decimal text with a point: 12.5, -3, 0.0001.
QString QuyCurrToSqlStr(Currency amount);
