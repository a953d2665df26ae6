/*
 * Tests counting between dates, membership in periods, the boundaries around a date and shifts by
 * months or Kita half-years. A Kita year runs from 1 August to 31 July and splits unevenly at 1
 * January. Two conventions run through the cases: a default TDateTime means "not set", and
 * boundary results drop the time of day.
 */
#include "base/dates/periods.h"

#include <gtest/gtest.h>

namespace {

TDateTime d(int year, int month, int day)
{
    return TDateTime::encodeDate(year, month, day);
}

} // namespace

TEST(DatePeriods, CountsWholeMonthsYearsAndDays)
{
    struct Case
    {
        TDateTime from, to;
        int months, years, days;
    };
    // Months and years count only when completed, days include both ends: 31 January to 28
    // February 2024 is 0 months but 29 days. From 29 February 2020, the year is complete on 28
    // February 2021, although the month count still stands at 11. Times of day do not matter, so a
    // start late on the same day still gives one day. When the end lies one day before the start,
    // months and years are -1 and days 0.
    const Case cases[] = {
        {d(2024, 1, 31), d(2024, 2, 28), 0, 0, 29},
        {d(2024, 1, 31), d(2024, 3, 1), 1, 0, 31},
        {d(2020, 2, 29), d(2021, 2, 28), 11, 1, 366},
        {d(2020, 2, 29), d(2021, 2, 27), 11, 0, 365},
        {d(2018, 5, 10), d(2024, 5, 9) + 0.9, 71, 5, 2192},
        {d(2024, 3, 5) + 0.9, d(2024, 3, 5), 0, 0, 1},
        {d(2024, 3, 5), d(2024, 3, 4), -1, -1, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(QuyFullMonthsBetween(c.from, c.to), c.months) << c.from.value();
        EXPECT_EQ(QuyFullYearsBetween(c.from, c.to), c.years) << c.from.value();
        EXPECT_EQ(QuyDaysBetweenInclusive(c.from, c.to), c.days) << c.from.value();
    }
}

TEST(DatePeriods, WritesMonthsAndYears)
{
    EXPECT_EQ(QuyMonthsToText(0), QStringLiteral("0 Monate"));
    EXPECT_EQ(QuyMonthsToText(1), QStringLiteral("1 Monat"));
    // Up to 12 the text stays in months; the split into years begins at 13, and 29 becomes two
    // years and five months. A remainder of zero is not written, as with 24.
    EXPECT_EQ(QuyMonthsToText(12), QStringLiteral("12 Monate"));
    EXPECT_EQ(QuyMonthsToText(13), QStringLiteral("1 Jahre 1 Monat"));
    EXPECT_EQ(QuyMonthsToText(24), QStringLiteral("2 Jahre"));
    EXPECT_EQ(QuyMonthsToText(29), QStringLiteral("2 Jahre 5 Monate"));
    EXPECT_EQ(QuyMonthsText(d(2023, 1, 15), d(2024, 3, 20)), QStringLiteral("1 Jahre 2 Monate"));
    // An unset date on either side gives an empty text, not a period counted from day 0.
    EXPECT_EQ(QuyMonthsText(d(2023, 1, 15), TDateTime()), QString());
    EXPECT_EQ(QuyYearsText(d(2019, 6, 1), d(2024, 6, 1)), QStringLiteral("5 Jahre"));
    EXPECT_EQ(QuyYearsText(d(2023, 6, 1), d(2024, 6, 1)), QStringLiteral("1 Jahr"));
    EXPECT_EQ(QuyYearsText(TDateTime(), d(2024, 6, 1)), QString());
}

TEST(DatePeriods, TestsDatesAgainstPeriods)
{
    EXPECT_TRUE(QuyIsSetAndBefore(d(2024, 1, 1), d(2024, 1, 2)));
    EXPECT_FALSE(QuyIsSetAndBefore(TDateTime(), d(2024, 1, 2)));
    // An unset end leaves the period open here, whereas QuyIsBetween takes it literally as day 0,
    // so the same arguments give false there.
    EXPECT_TRUE(QuyIsInPeriod(d(2030, 1, 1), d(2024, 1, 1), TDateTime()));
    EXPECT_FALSE(QuyIsBetween(d(2030, 1, 1), d(2024, 1, 1), TDateTime()));
    // The period has to contain the whole month of the date, not just the date. Starting on 2
    // February or ending on the 28th of a leap year is therefore not enough.
    EXPECT_TRUE(QuyMonthCovered(d(2024, 2, 10), d(2024, 2, 1), d(2024, 2, 29)));
    EXPECT_TRUE(QuyMonthCovered(d(2024, 2, 10), d(2024, 1, 1), TDateTime()));
    EXPECT_FALSE(QuyMonthCovered(d(2024, 2, 10), d(2024, 2, 2), TDateTime()));
    EXPECT_FALSE(QuyMonthCovered(d(2024, 2, 10), d(2024, 2, 1), d(2024, 2, 28)));
}

TEST(DatePeriods, FindsPeriodBoundaries)
{
    // A leap day at noon shows that the time is dropped and that month ends follow the leap year.
    const TDateTime x = d(2024, 2, 29) + 0.5;
    struct Case
    {
        TDateTime (*routine)(TDateTime);
        TDateTime expected;
    };
    // In the Kita calendar this date lies in the year that began on 1 August 2023 and in its
    // second half, which lasts seven months, from 1 January to 31 July. Weeks run from Monday to
    // Sunday.
    const Case cases[] = {
        {QuyStartOfMonth, d(2024, 2, 1)},        {QuyEndOfMonth, d(2024, 2, 29)},
        {QuyStartOfPrevMonth, d(2024, 1, 1)},    {QuyStartOfNextMonth, d(2024, 3, 1)},
        {QuyStartOfQuarter, d(2024, 1, 1)},      {QuyEndOfQuarter, d(2024, 3, 31)},
        {QuyStartOfPrevQuarter, d(2023, 10, 1)}, {QuyStartOfHalfYear, d(2024, 1, 1)},
        {QuyEndOfHalfYear, d(2024, 6, 30)},      {QuyStartOfPrevHalfYear, d(2023, 7, 1)},
        {QuyStartOfYear, d(2024, 1, 1)},         {QuyEndOfYear, d(2024, 12, 31)},
        {QuyStartOfNextYear, d(2025, 1, 1)},     {QuyEndOfNextYear, d(2025, 12, 31)},
        {QuyStartOfPrevYear, d(2023, 1, 1)},     {QuyAugustFirst, d(2024, 8, 1)},
        {QuyStartOfWeek, d(2024, 2, 26)},        {QuyEndOfWeek, d(2024, 3, 3)},
        {QuyStartOfKitaYear, d(2023, 8, 1)},     {QuyEndOfKitaYear, d(2024, 7, 31)},
        {QuyStartOfNextKitaYear, d(2024, 8, 1)}, {QuyEndOfNextKitaYear, d(2025, 7, 31)},
        {QuyStartOfKitaHalfYear, d(2024, 1, 1)}, {QuyEndOfKitaHalfYear, d(2024, 7, 31)},
    };
    // A function pointer has no readable name in the output, so the row index identifies the
    // failing case.
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(cases[i].routine(x), cases[i].expected) << "row " << i;

    // A Sunday in October falls in the shorter Kita half, August to December, and its week began
    // in the month before.
    const TDateTime autumn = d(2024, 10, 6);
    EXPECT_EQ(QuyStartOfKitaYear(autumn), d(2024, 8, 1));
    EXPECT_EQ(QuyEndOfKitaYear(autumn), d(2025, 7, 31));
    EXPECT_EQ(QuyStartOfKitaHalfYear(autumn), d(2024, 8, 1));
    EXPECT_EQ(QuyEndOfKitaHalfYear(autumn), d(2024, 12, 31));
    EXPECT_EQ(QuyStartOfWeek(autumn), d(2024, 9, 30));
    EXPECT_EQ(QuyEndOfQuarter(autumn), d(2024, 12, 31));
}

TEST(DatePeriods, AddsMonthsOnlyForward)
{
    EXPECT_EQ(QuyAddMonths(1, d(2024, 1, 31)), d(2024, 2, 29));
    // A negative count leaves the date as it is, and a count of 0 still removes the time.
    EXPECT_EQ(QuyAddMonths(-1, d(2024, 1, 31)), d(2024, 1, 31));
    EXPECT_EQ(QuyAddMonths(0, d(2024, 1, 31) + 0.5), d(2024, 1, 31));
    EXPECT_EQ(QuyAddMonths(13, d(2023, 12, 31)), d(2025, 1, 31));
    EXPECT_EQ(QuyStartOfMonthPlus(2, d(2024, 11, 20)), d(2025, 1, 1));
    // The two counts are added: 1 plus 2 months after November 2024 leads to February 2025.
    EXPECT_EQ(QuyStartOfMonthPlus2(1, 2, d(2024, 11, 20)), d(2025, 2, 1));

    int month = 1, year = 2024;
    // Month and year are changed in place, in that argument order. The next call goes on from
    // December 2023 and must return to the starting point.
    QuyPrevMonthYM(month, year);
    EXPECT_EQ((std::array{month, year}), (std::array{12, 2023}));
    QuyNextMonthYM(month, year);
    EXPECT_EQ((std::array{month, year}), (std::array{1, 2024}));
}

TEST(DatePeriods, ShiftsKitaHalfYears)
{
    struct Case
    {
        int n;
        TDateTime from, expected;
    };
    // An even count moves by whole years and keeps the day: 2 takes 15 March 2024 to 15 March
    // 2025. An odd count ends on the first day of a half-year: 3 is one year further plus one
    // half, so 15 March 2024 leads to 1 August 2025. From September, -1 leads back to 1 January of
    // the same year.
    const Case cases[] = {
        {1, d(2024, 9, 15), d(2025, 1, 1)},  {1, d(2024, 3, 15), d(2024, 8, 1)},
        {-1, d(2024, 9, 15), d(2024, 1, 1)}, {-1, d(2024, 3, 15), d(2023, 8, 1)},
        {0, d(2024, 3, 15), d(2024, 3, 15)}, {2, d(2024, 3, 15), d(2025, 3, 15)},
        {3, d(2024, 3, 15), d(2025, 8, 1)},  {-2, d(2024, 3, 15), d(2023, 3, 15)},
        {-3, d(2024, 9, 15), d(2023, 1, 1)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(QuyShiftKitaHalfYears(c.n, c.from), c.expected) << c.n << " " << c.from.value();
}
