/*
 * Builds pieces of WHERE clauses as plain text from field names, operators and literals. Dates in
 * the conditions come from d(), which writes them in double quotes, so the finished statement has
 * to go through QuyConvertQuotes before it reaches the server. QuySqlOverlapWhere joins several of
 * the other conditions.
 */
#include "base/db/sql_conditions.h"

namespace {

const QChar DoubleQuote = u'"';

QString d(TDateTime date)
{
    return QuySqlDate(DoubleQuote, date);
}

QString blankPadded(int value, int width)
{
    return QString::number(value).rightJustified(width, u' ');
}

} // namespace

QString QuySqlDate(QChar quote, TDateTime date)
{
    const QDate day = date.toQDate();
    return quote + QString::number(day.year()).rightJustified(4, u'0') + u'/' +
           QString::number(day.month()).rightJustified(2, u'0') + u'/' +
           QString::number(day.day()).rightJustified(2, u'0') + quote;
}

QString QuySqlDateTime(TDateTime dateTime)
{
    int year, month, day, hour, minute, second, msec;
    dateTime.decodeDate(year, month, day);
    dateTime.decodeTime(hour, minute, second, msec);
    // The apostrophes are already SQL quotes; QuyConvertQuotes leaves them alone only in a text
    // without any double quote. The milliseconds are dropped.
    return u'\'' + blankPadded(year, 4) + u'/' + blankPadded(month, 2) + u'/' +
           blankPadded(day, 2) + u' ' + blankPadded(hour, 2) + u':' + blankPadded(minute, 2) +
           u':' + blankPadded(second, 2) + u'\'';
}

QString QuySqlDateBetween(const QString& field, TDateTime from, TDateTime to)
{
    // The bare column against the bounds, so that an index on it serves the condition; the
    // bound after the last day keeps the times of that day inside for timestamp columns.
    return u'(' + field + QStringLiteral(">=") + d(from.datePart()) + QStringLiteral(" AND ") +
           field + u'<' + d(to.datePart() + 1) + u')';
}

TQuySqlZeitraum QuySqlDateBetweenParams(const QString& field, TDateTime from, TDateTime to)
{
    return {u'(' + field + QStringLiteral(">=:VON AND ") + field + QStringLiteral("<:BIS)"),
            from.datePart(), to.datePart() + 1};
}

QString QuySqlDateInPeriod(const QString& fromField, const QString& toField, TDateTime day)
{
    // BETWEEN includes both end days. A comparison with a NULL end is not true, so open periods
    // need the second branch.
    return QStringLiteral("((") + d(day) + QStringLiteral(" BETWEEN ") + fromField +
           QStringLiteral(" AND ") + toField + u')' + QStringLiteral("OR (") + d(day) +
           QStringLiteral(" >= ") + fromField + QStringLiteral(" AND ") + toField +
           QStringLiteral(" IS NULL))");
}

QString QuySqlPeriodInMonth(const QString& fromField, const QString& toField, TDateTime date)
{
    const QDate day = date.toQDate();
    // 15 February 2024 gives 1 and 29 February; a period from 20 January to 3 February matches,
    // since it starts by the 29th and ends after the 1st.
    const TDateTime first = TDateTime::fromQDate(QDate(day.year(), day.month(), 1));
    const TDateTime last = TDateTime::fromQDate(QDate(day.year(), day.month(), day.daysInMonth()));
    return QStringLiteral("((") + fromField + QStringLiteral("<=") + d(last) +
           QStringLiteral(" AND ") + toField + QStringLiteral(">=") + d(first) + u')' +
           QStringLiteral(" OR (") + fromField + QStringLiteral("<=") + d(last) +
           QStringLiteral(" AND ") + toField + QStringLiteral(" IS NULL))");
}

QString QuySqlPeriodsOverlap(const QString& f, const QString& t, TDateTime from, TDateTime to)
{
    const QString a = d(from);
    const QString b = d(to);
    // Three cases are joined: the period runs over the last day, over the first day, or lies
    // between them. For 10 to 20 May, 15 May without end meets the first, 1 to 12 May the second
    // and 12 to 15 May the third. The closing condition leaves out rows that end before they
    // start.
    return QStringLiteral("((") + f + QStringLiteral("<=") + b + QStringLiteral(" AND (") + t +
           QStringLiteral(">=") + b + QStringLiteral(" OR ") + t + QStringLiteral(" IS NULL))") +
           QStringLiteral(" OR ") + u'(' + t + QStringLiteral(">=") + a + QStringLiteral("AND (") +
           f + QStringLiteral("<=") + a + QStringLiteral(" OR ") + f +
           QStringLiteral(" IS NULL))") + QStringLiteral(" OR ") + u'(' + f + QStringLiteral(">=") +
           a + QStringLiteral("AND ") + t + QStringLiteral("<=") + b + u')' + u')' +
           QStringLiteral(" AND ((") + f + QStringLiteral("<=") + t + QStringLiteral(") OR (") + t +
           QStringLiteral(" IS NULL))");
}

QString QuySqlOverlapWhere(const QString& idField, qint64 id, const QString& keyField,
                           qint64 keyValue, const QString& fromField, const QString& toField,
                           TDateTime from, TDateTime to)
{
    // Excluding the row's own id keeps a saved period from colliding with itself.
    const QString head = QStringLiteral(" WHERE ") + idField + QStringLiteral("<>") +
                         QString::number(id) + QStringLiteral(" AND ") + keyField + u'=' +
                         QString::number(keyValue) + QStringLiteral(" AND ");
    // The first two tests find periods that start or end inside the new one; the last two are
    // needed for a period around it, such as 1 to 30 May around 10 to 20 May.
    if (to.value() > 0.0)
        return head + u'(' + QuySqlDateBetween(fromField, from, to) + QStringLiteral(" OR ") +
               QuySqlDateBetween(toField, from, to) + QStringLiteral(" OR ") +
               QuySqlDateInPeriod(fromField, toField, from) + QStringLiteral(" OR ") +
               QuySqlDateInPeriod(fromField, toField, to) + u')';
    // A new period without an end collides with every row that is still running on its first
    // day, with every row that starts later and with every row that has no end either.
    const QString a = d(from);
    return head + u'(' + a + QStringLiteral(" BETWEEN ") + fromField + QStringLiteral(" AND ") +
           toField + QStringLiteral(" OR ") + fromField + QStringLiteral(">=") + a +
           QStringLiteral(" OR ") + toField + QStringLiteral(" IS NULL)");
}

QString QuySqlAbsAtLeast(const QString& field, Currency amount)
{
    // The sign is removed because v also follows a minus: a negative one would give two minus
    // signs, which start an SQL comment. For 5 or -5, fields of -5 and 7 pass, 3 and NULL do not.
    const QString v = QuyCurrToSqlStr(amount < Currency() ? -amount : amount);
    return QStringLiteral(" NOT (") + field + u'<' + v + QStringLiteral(" AND ") + field +
           QStringLiteral(">-") + v + u')';
}

QString QuyCurrToSqlStr(Currency amount)
{
    return amount.toShortestText(u'.');
}
