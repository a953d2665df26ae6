/*
 * Joins two texts so that a missing part leaves no stray separator, and builds SQL conditions on
 * the same principle. The variants differ in what counts as missing: QuyJoin trims first,
 * QuyConcatNonBlank tests for blanks but keeps them, and the others test for empty text only.
 */
#include "base/text/string_join.h"

#include "base/dates/date_format.h"
#include "base/text/string_utils.h"

namespace {

QString joinNonEmpty(const QString& a, const QString& b, const QString& sep)
{
    if (a.isEmpty())
        return b;
    if (b.isEmpty())
        return a;
    return a + sep + b;
}

} // namespace

QString QuyJoin(const QString& a, const QString& b, const QString& sep)
{
    return joinNonEmpty(QuyTrimSpaces(a), QuyTrimSpaces(b), sep);
}

QString QuyJoinComma(const QString& a, const QString& b)
{
    return QuyJoin(a, b, QStringLiteral(", "));
}

QString QuyConcatNonBlank(const QString& a, const QString& b, const QString& sep)
{
    if (QuyIsBlank(a))
        return b;
    // If both parts are blank, b has already been returned with its blanks.
    if (QuyIsBlank(b))
        return a;
    return a + sep + b;
}

QString QuyConcatComma(const QString& a, const QString& b)
{
    return QuyConcatNonBlank(a, b, QStringLiteral(", "));
}

QString JoinWithSep(const QString& a, const QString& b, const QString& sep)
{
    // When one part is empty, a + b is simply the other part. A part of blanks counts as text and
    // gets a separator.
    return a.isEmpty() || b.isEmpty() ? a + b : a + sep + b;
}

QString QuyJoinDates(const QString& sep, TDateTime first, TDateTime second)
{
    const auto text = [](TDateTime date) {
        return date.value() <= 0 ? QString() : QuyDateToStr(date);
    };
    return QuyJoin(text(first), text(second), sep);
}

QString QuyAndClause(const QString& condition)
{
    // The leading blank allows appending directly to a statement.
    return condition.isEmpty() ? QString() : QStringLiteral(" AND ") + condition;
}

QString QuyWhereClause(const QString& condition)
{
    return condition.isEmpty() ? QString() : QStringLiteral(" WHERE ") + condition;
}

QString QuySqlAnd(const QString& a, const QString& b)
{
    // No parentheses are added. A condition containing OR must bring its own, since "x OR y"
    // joined with "z" would be read as x OR (y AND z).
    return joinNonEmpty(a, b, QStringLiteral(" AND "));
}

QString QuySqlOr(const QString& a, const QString& b)
{
    return joinNonEmpty(a, b, QStringLiteral(" OR "));
}
