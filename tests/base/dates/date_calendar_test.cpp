/*
 * Compares the hand-written calendar arithmetic with Qt's calendar day by day, then pins single
 * results where a rule has an edge. The edges are century years, ISO weeks that belong to the
 * neighbouring year, months too short for the requested day, and input that is no date. Names come
 * padded with blanks, which the expected texts spell out.
 */
#include "base/convert_error.h"
#include "base/dates/calendar.h"
#include "base/dates/date_text.h"
#include "base/dates/program_date.h"

#include <gtest/gtest.h>

namespace {

TDateTime d(int year, int month, int day)
{
    return TDateTime::encodeDate(year, month, day);
}

} // namespace

// The day-of-year and weekday formulas against Qt's calendar, over common, leap and century
// years.
TEST(DateCalendar, DayOfYearAndWeekdayFormulasMatchTheCalendar)
{
    for (const int year : {1900, 1999, 2000, 2023, 2024, 2100}) {
        const QDate first(year, 1, 1);
        for (QDate q = first; q.year() == year; q = q.addDays(1)) {
            // The day number is computed first because the inverse routines below take it back
            // apart into month and day.
            const int n = QuyDayOfYear(year, q.month(), q.day());
            ASSERT_EQ(n, q.dayOfYear()) << q.toString(Qt::ISODate).toStdString();
            ASSERT_EQ(QuyMonthOfDayOfYear(year, n), q.month()) << n;
            ASSERT_EQ(QuyDayOfDayOfYear(year, n), q.day()) << n;
            // Qt counts Monday as 1 to Sunday as 7, while these routines number Sunday 0; the
            // remainder by 7 converts one into the other.
            ASSERT_EQ(QuyWeekdayYD(year, n), q.dayOfWeek() % 7) << n;
            ASSERT_EQ(QuyWeekdayOfDate(TDateTime::fromQDate(q)), q.dayOfWeek() % 7);
        }
    }
    // January has 31 days, so day 60 is 29 February in a leap year.
    EXPECT_EQ(QuyDateFromDayOfYear(2024, 60), d(2024, 2, 29));
    EXPECT_TRUE(QuyIsSundayYD(2024, 7));
    EXPECT_TRUE(QuyIsWeekendYD(2024, 6));
    EXPECT_FALSE(QuyIsWeekendYD(2024, 5));
}

TEST(DateCalendar, IsoWeeksMatchTheCalendar)
{
    // The span contains seven turns of the year, among them 2020 and 2026, which have 53 ISO
    // weeks.
    for (QDate q(2019, 12, 1); q < QDate(2027, 2, 1); q = q.addDays(1)) {
        int qtYear = 0;
        const int qtWeek = q.weekNumber(&qtYear);
        int week, weekYear;
        QuyDecodeWeek(TDateTime::fromQDate(q), week, weekYear);
        ASSERT_EQ(week, qtWeek) << q.toString(Qt::ISODate).toStdString();
        ASSERT_EQ(weekYear, qtYear) << q.toString(Qt::ISODate).toStdString();
    }
    // An ISO week belongs to the year of its Thursday. 31 December 2024 is a Tuesday and falls in
    // week 1 of 2025; 1 January 2021 is a Friday and still falls in week 53 of 2020.
    EXPECT_EQ(QuyWeekOfYear(d(2024, 12, 31)), 1);
    EXPECT_EQ(QuyWeekOfYear(d(2021, 1, 1)), 53);
    int week, weekYear;
    // The output arguments come in the order year, week, the reverse of QuyDecodeWeek. Both are
    // int, so the compiler does not notice a swap.
    QuyWeekAndYear(d(2024, 12, 31) + 0.75, weekYear, week);
    EXPECT_EQ(weekYear, 2025);
    EXPECT_EQ(week, 1);
}

TEST(DateCalendar, MonthLengthsAndLeapYears)
{
    EXPECT_EQ(QuyDaysInMonth(2024, 2), 29);
    EXPECT_EQ(QuyDaysInMonth(1900, 2), 28);
    EXPECT_EQ(QuyDaysInMonth(2000, 2), 29);
    EXPECT_EQ(QuyDaysInMonth(2023, 4), 30);
    // A month number outside 1 to 12 gives 30 here and raises no error.
    EXPECT_EQ(QuyDaysInMonth(2023, 13), 30);
    EXPECT_EQ(QuyDaysInYear(2100), 365);
    EXPECT_EQ(QuyDaysInMonthOf(d(2023, 2, 10)), 28);
    EXPECT_EQ(QuyQuarterOf(d(2024, 7, 1)), 3);
    EXPECT_EQ(QuyHalfYearOf(d(2024, 6, 30)), 1);
    EXPECT_EQ(QuyHalfYearOf(d(2024, 7, 1)), 2);
}

TEST(DateCalendar, EncodesMonthBoundariesAndRejectsImpossibleDates)
{
    EXPECT_EQ(QuyEncodeMonthStart(2024, 3), d(2024, 3, 1));
    EXPECT_EQ(QuyEncodeMonthEnd(2024, 2), d(2024, 2, 29));
    EXPECT_EQ(QuyEncodeYearEnd(2024), d(2024, 12, 31));
    EXPECT_EQ(QuyEncodeMonthStartText(QStringLiteral("2024"), QStringLiteral("03")), d(2024, 3, 1));
    // A month text of one digit makes a seven-character text: no date.
    EXPECT_EQ(QuyEncodeMonthStartText(QStringLiteral("2024"), QStringLiteral("3")).value(), 0);
    EXPECT_THROW(QuyEncodeMonthStart(2024, 13), QuyConvertError);

    EXPECT_EQ(QuyEncodeDateChecked(29, 2, 2024), d(2024, 2, 29));
    // Two kinds of failure are kept apart: numbers that fit their fields but form no date raise
    // the conversion error, while 70000 or -1, which do not fit an unsigned 16-bit field, raise
    // the range error.
    EXPECT_THROW(QuyEncodeDateChecked(29, 2, 2023), QuyConvertError);
    EXPECT_THROW(QuyEncodeDateChecked(1, 1, 70000), QuyRangeError);
    EXPECT_THROW(QuyEncodeDateChecked(-1, 1, 2024), QuyRangeError);

    const QuyDateRec rec = QuyDecodeDateRec(d(2024, 3, 15) + 0.5);
    EXPECT_EQ((std::array{rec.year, rec.month, rec.day}), (std::array<quint16, 3>{2024, 3, 15}));
    EXPECT_EQ(QuyEncodeDateRec(rec), d(2024, 3, 15));
}

TEST(DateCalendar, MonthAdditionCutsTheDayAndKeepsTheTime)
{
    EXPECT_EQ(QuyIncMonth(d(2024, 1, 31), 1), d(2024, 2, 29));
    EXPECT_EQ(QuyIncMonth(d(2024, 3, 31), -1), d(2024, 2, 29));
    EXPECT_EQ(QuyIncMonth(d(2024, 1, 15), -13), d(2022, 12, 15));
    // 30 November plus two months is 30 January of the next year; the fraction 0.25, six in the
    // morning, survives.
    EXPECT_EQ(QuyIncMonth(d(2024, 11, 30) + 0.25, 2), d(2025, 1, 30) + 0.25);
}

TEST(DateCalendar, NamesWeekdaysPadded)
{
    // Names are filled up to nine characters but not cut, so "Donnerstag" keeps its ten.
    EXPECT_EQ(QuyWeekdayName(d(2024, 3, 4)), QStringLiteral("Montag   "));
    EXPECT_EQ(QuyWeekdayName(d(2024, 3, 7)), QStringLiteral("Donnerstag"));
    // The routines that take a number count Sunday as 7, unlike QuyWeekdayOfDate, which returns 0
    // for it.
    EXPECT_EQ(QuyWeekdayNameOf(7), QStringLiteral("Sonntag  "));
    EXPECT_EQ(QuyWeekdayShortOf(6), QStringLiteral("Sa"));
    EXPECT_EQ(QuyMonthName(3), QStringLiteral("März     "));
}
