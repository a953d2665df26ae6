/*
 * Compares the SQL text built for dates, periods and amounts with the exact strings expected. No
 * database is involved, so even the blanks count. Callers pass column names and values and get a
 * condition to put into a statement; one variant returns placeholders together with their values
 * instead.
 */
#include "base/db/sql_conditions.h"

#include <gtest/gtest.h>

namespace {
TDateTime date(int y, int m, int d)
{
    return TDateTime::encodeDate(y, m, d);
}
} // namespace

TEST(SqlConditions, DateLiterals)
{
    // The caller picks the quote character, and the time of day, here 18:00, is dropped. The form
    // with a time pads single digits with blanks, not zeros.
    EXPECT_EQ(QuySqlDate(u'"', date(2024, 3, 7) + 0.75), QStringLiteral("\"2024/03/07\""));
    EXPECT_EQ(QuySqlDateTime(TDateTime::encodeDateTime(2024, 3, 7, 9, 5, 0)),
              QStringLiteral("'2024/ 3/ 7  9: 5: 0'"));
}

TEST(SqlConditions, PeriodConditions)
{
    // The bare column, so that its index serves; the upper bound is the day after the last one.
    EXPECT_EQ(QuySqlDateBetween(QStringLiteral("D"), date(2024, 1, 1) + 0.5, date(2024, 1, 31)),
              QStringLiteral("(D>=\"2024/01/01\" AND D<\"2024/02/01\")"));
    // The day after the last one may fall into the next year: 2024/12/31 gives D<"2025/01/01".
    EXPECT_EQ(QuySqlDateBetween(QStringLiteral("D"), date(2024, 2, 1), date(2024, 12, 31) + 0.9),
              QStringLiteral("(D>=\"2024/02/01\" AND D<\"2025/01/01\")"));
    // The same bounds as parameters, the times of day dropped.
    const TQuySqlZeitraum zeitraum = QuySqlDateBetweenParams(
        QStringLiteral("D"), date(2024, 2, 1) + 0.5, date(2024, 12, 31) + 0.9);
    EXPECT_EQ(zeitraum.bedingung, QStringLiteral("(D>=:VON AND D<:BIS)"));
    // The value for :BIS is already the exclusive bound, so it must not be moved on by another
    // day.
    EXPECT_EQ(zeitraum.von, date(2024, 2, 1));
    EXPECT_EQ(zeitraum.bis, date(2025, 1, 1));
    // A row without an end counts as still running, hence the second branch for T IS NULL.
    EXPECT_EQ(QuySqlDateInPeriod(QStringLiteral("F"), QStringLiteral("T"), date(2024, 2, 1)),
              QStringLiteral("((\"2024/02/01\" BETWEEN F AND T)OR (\"2024/02/01\" >= F AND T IS "
                             "NULL))"));
    // Any day stands for its whole month: 14 February 2024 gives 1 to 29 February, a leap year.
    // Both bounds are inclusive here.
    EXPECT_EQ(QuySqlPeriodInMonth(QStringLiteral("F"), QStringLiteral("T"), date(2024, 2, 14)),
              QStringLiteral("((F<=\"2024/02/29\" AND T>=\"2024/02/01\") OR (F<=\"2024/02/29\" AND "
                             "T IS NULL))"));
    // The three branches cover rows that reach over the end, reach over the start, or lie within
    // the period. The last part leaves out rows that end before they begin.
    EXPECT_EQ(QuySqlPeriodsOverlap(QStringLiteral("F"), QStringLiteral("T"), date(2024, 1, 1),
                                   date(2024, 12, 31)),
              QStringLiteral("((F<=\"2024/12/31\" AND (T>=\"2024/12/31\" OR T IS NULL)) OR "
                             "(T>=\"2024/01/01\"AND (F<=\"2024/01/01\" OR F IS NULL)) OR "
                             "(F>=\"2024/01/01\"AND T<=\"2024/12/31\")) AND ((F<=T) OR (T IS "
                             "NULL))"));
}

TEST(SqlConditions, OverlapWhere)
{
    const QString bounded = QuySqlOverlapWhere(QStringLiteral("ID"), 5, QStringLiteral("KIND_ID"),
                                               7, QStringLiteral("F"), QStringLiteral("T"),
                                               date(2024, 1, 1), date(2024, 6, 30));
    // Only the start of the text is compared. ID<>5 keeps the edited row from clashing with
    // itself, and the end 2024/06/30 becomes the exclusive bound 2024/07/01.
    EXPECT_TRUE(bounded.startsWith(QStringLiteral(
        " WHERE ID<>5 AND KIND_ID=7 AND ((F>=\"2024/01/01\" AND F<\"2024/07/01\")")));
    // Without an end the new period also meets rows without an end and rows starting later.
    EXPECT_EQ(QuySqlOverlapWhere(QStringLiteral("ID"), 5, QStringLiteral("KIND_ID"), 7,
                                 QStringLiteral("F"), QStringLiteral("T"), date(2024, 1, 1),
                                 TDateTime()),
              QStringLiteral(" WHERE ID<>5 AND KIND_ID=7 AND (\"2024/01/01\" BETWEEN F AND T OR "
                             "F>=\"2024/01/01\" OR T IS NULL)"));
}

TEST(SqlConditions, Amounts)
{
    // The sign of the limit does not matter. With 5, an amount of -7 fails BETRAG>-5 and so
    // matches, 4 does not, and 5 and -5 both do.
    EXPECT_EQ(QuySqlAbsAtLeast(QStringLiteral("BETRAG"), Currency(-5)),
              QuySqlAbsAtLeast(QStringLiteral("BETRAG"), Currency(5)));
    EXPECT_EQ(QuySqlAbsAtLeast(QStringLiteral("BETRAG"), Currency(5)),
              QStringLiteral(" NOT (BETRAG<5 AND BETRAG>-5)"));
    // Raw values are ten-thousandths, so 125000 is 12.5. Trailing zeros go, and so does the point
    // when no decimals are left.
    const std::pair<qint64, const char*> cases[] = {
        {125000, "12.5"}, {-30000, "-3"}, {1, "0.0001"}, {0, "0"}, {-12345, "-1.2345"}};
    for (const auto& [raw, text] : cases)
        EXPECT_EQ(QuyCurrToSqlStr(Currency::fromRaw(raw)), QLatin1String(text));
}
