#pragma once

#include "base/dates/date_time.h"

#include <QString>

// Joining two parts with a separator, and the pieces of SQL conditions.

// Both trimmed; joined when both are non-empty, else the non-empty one.
QString QuyJoin(const QString& a, const QString& b, const QString& sep);
QString QuyJoinComma(const QString& a, const QString& b);
// Joined when neither is blank, else the other one; nothing is trimmed.
QString QuyConcatNonBlank(const QString& a, const QString& b, const QString& sep);
QString QuyConcatComma(const QString& a, const QString& b);
// Joined when both are non-empty, else simply concatenated.
QString JoinWithSep(const QString& a, const QString& b, const QString& sep);
// The two dates as short date texts joined by QuyJoin; a date up to 0 counts as empty.
QString QuyJoinDates(const QString& sep, TDateTime first, TDateTime second);

// " AND " / " WHERE " before a condition; empty for an empty condition.
QString QuyAndClause(const QString& condition);
QString QuyWhereClause(const QString& condition);
// Both conditions joined by " AND " (" OR ") when both are non-empty, else the non-empty one.
QString QuySqlAnd(const QString& a, const QString& b);
QString QuySqlOr(const QString& a, const QString& b);
