/*
 * Checks the holiday calendar of the German states: the date of Easter, the holiday names per
 * state and year, and the working-day marks, counts and searches built on them. States are passed
 * as plain index numbers, which the enum below names. Names are looked up by year and day of the
 * year, so a helper converts calendar dates first. The expected values are real calendar days,
 * mostly of 2024, whose Easter Sunday is 31 March.
 */
#include "base/dates/calendar.h"
#include "base/dates/holidays.h"

#include <gtest/gtest.h>

namespace {

TDateTime d(int year, int month, int day)
{
    return TDateTime::encodeDate(year, month, day);
}

// QuyHolidayName works on the day of the year, so the date is converted first. An empty result
// means that the state has no holiday on that day.
QString holidayOn(int year, int month, int day, int state)
{
    return QuyHolidayName(year, QuyDayOfYear(year, month, day), state);
}

// The position is the state index the calendar functions take, from BW as 0 to TH as 15, so the
// order must not change. NamesTheStates checks four of these positions against the names.
enum
{
    BW,
    BY,
    BE,
    BB,
    HB,
    HH,
    HE,
    MV,
    NI,
    NW,
    RP,
    SL,
    SN,
    ST,
    SH,
    TH
};

} // namespace

TEST(Holiday, FindsEasterSunday)
{
    // Including the years where the epact needs its 24/25 adjustment (1954, 1981, 2049, 2076)
    // and the earliest and latest dates.
    struct Case
    {
        int year, month, day;
    };
    // 22 March and 25 April are the outer limits of the Gregorian Easter.
    const Case cases[] = {{1818, 3, 22}, {1886, 4, 25}, {1954, 4, 18}, {1981, 4, 19},
                          {2000, 4, 23}, {2008, 3, 23}, {2019, 4, 21}, {2024, 3, 31},
                          {2025, 4, 20}, {2038, 4, 25}, {2049, 4, 18}, {2076, 4, 19}};
    for (const Case& c : cases)
        EXPECT_EQ(QuyEasterDayOfYear(c.year), QuyDayOfYear(c.year, c.month, c.day)) << c.year;
    // In the leap year 2024 this is 31 + 29 + 31, so 31 March. The next one is 31 + 28 + 31 + 20,
    // so 20 April 2025.
    EXPECT_EQ(QuyEasterDayOfYear(2024), 91);
    EXPECT_EQ(QuyEasterDayOfYear(2025), 110);
}

TEST(Holiday, NamesTheHolidaysOfEachState)
{
    struct Case
    {
        int year, month, day, state;
        const char* name;
    };
    // The movable days follow from Easter Sunday: Ascension is 39 days later, Whit Sunday 49 and
    // Corpus Christi 60. In 2008 Easter fell on 23 March, which puts Ascension on 1 May. Buß- und
    // Bettag is the Wednesday before 23 November, hence the 20th in 2024 and the 22nd in 2023. In
    // 2017 Reformation Day was a holiday in all states, so BW has it in that year but not in 2024.
    const Case cases[] = {
        {2024, 3, 29, SH, "Karfreitag"},
        {2024, 3, 31, HB, "Ostersonntag"},
        {2024, 4, 1, HE, "Ostermontag"},
        {2024, 5, 9, NW, "Himmelfahrt"},
        {2024, 5, 19, BB, "Pfingstsonntag"},
        {2024, 5, 20, TH, "Pfingstmontag"},
        {2024, 5, 30, BY, "Fronleichnam"},
        {2024, 5, 30, SN, ""},
        // An Easter day wins over the fixed holiday on the same day.
        {2008, 5, 1, BE, "Himmelfahrt"},
        {2024, 1, 1, SH, "Neujahr"},
        {2024, 5, 1, HB, "Maifeiertag"},
        {2024, 10, 3, MV, "Tag der Einheit"},
        {2024, 12, 25, NI, "Weihnachten"},
        {2024, 12, 26, NI, "Weihnachten"},
        {2024, 12, 24, NI, ""},
        {2024, 1, 6, ST, "Heilige Drei Könige"},
        {2024, 1, 6, SN, ""},
        {2024, 8, 15, SL, "Mariä Aufnahme"},
        {2024, 8, 15, BW, ""},
        {2024, 11, 1, RP, "Allerheiligen"},
        {2024, 11, 1, HE, ""},
        {2024, 11, 20, SN, "Buß-und Bettag"},
        {2024, 11, 20, BY, ""},
        {2023, 11, 22, SN, "Buß-und Bettag"},
        {2024, 10, 31, SN, "Reformationstag"},
        {2024, 10, 31, BW, ""},
        // Holidays introduced later count from their first year on.
        {2017, 10, 31, BW, "Reformationstag"},
        {2017, 10, 31, HH, "Reformationstag"},
        {2016, 10, 31, HH, ""},
        {2018, 10, 31, HH, "Reformationstag"},
        {2018, 10, 31, NW, ""},
        {2018, 3, 8, BE, ""},
        {2019, 3, 8, BE, "Frauentag"},
        {2022, 3, 8, MV, ""},
        {2023, 3, 8, MV, "Frauentag"},
        {2018, 9, 20, TH, ""},
        {2019, 9, 20, TH, "Weltkindertag"},
        {2019, 9, 20, SN, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(holidayOn(c.year, c.month, c.day, c.state), QString::fromUtf8(c.name))
            << c.year << "-" << c.month << "-" << c.day << " state " << c.state;
    // An index outside the table only has the holidays of every state.
    EXPECT_EQ(holidayOn(2024, 11, 1, 16), QString());
    // New Year is common to all states, so it is found even for an index past TH, while All
    // Saints' Day in the line before is not.
    EXPECT_EQ(holidayOn(2024, 1, 1, 16), QStringLiteral("Neujahr"));
}

TEST(Holiday, MarksAndCountsWorkingDays)
{
    // The flag decides whether holidays are marked. 31 October 2024 is a Thursday, so without it
    // nothing is left to mark.
    EXPECT_EQ(QuyDayMark(2024, 10, 31, SN, true), QStringLiteral("FT"));
    EXPECT_EQ(QuyDayMark(2024, 10, 31, SN, false), QString());
    EXPECT_EQ(QuyDayMarkOfDate(true, BW, d(2024, 3, 30)), QStringLiteral("Sa"));
    // Easter Sunday is both a holiday and a Sunday. The holiday mark wins, and the Sunday mark
    // returns once holidays are switched off.
    EXPECT_EQ(QuyDayMarkOfDate(true, BW, d(2024, 3, 31)), QStringLiteral("FT"));
    EXPECT_EQ(QuyDayMarkOfDate(false, BW, d(2024, 3, 31)), QStringLiteral("So"));

    EXPECT_TRUE(QuyIsWorkingDay(BW, d(2024, 10, 31)));
    EXPECT_FALSE(QuyIsWorkingDay(SN, d(2024, 10, 31)));
    // A holiday in some states is enough to rule the day out, although BW works on it.
    EXPECT_FALSE(QuyIsWorkingDayEverywhere(d(2024, 10, 31)));
    // From Saturday the search passes Easter Sunday and Easter Monday and stops on Tuesday. A date
    // that is already a working day, as in the next line, is returned itself.
    EXPECT_EQ(QuyNextWorkingDay(d(2024, 3, 30)), d(2024, 4, 2));
    EXPECT_EQ(QuyNextWorkingDay(d(2024, 4, 3)), d(2024, 4, 3));

    // The first argument of QuyIsWorkday selects the rule: 2 leaves Saturdays out, while 1 and 0
    // accept them.
    const TDateTime saturday = d(2024, 3, 9);
    EXPECT_FALSE(QuyIsWorkday(2, BW, saturday));
    EXPECT_TRUE(QuyIsWorkday(1, BW, saturday));
    EXPECT_TRUE(QuyIsWorkday(0, BW, saturday));
    EXPECT_FALSE(QuyIsWorkday(1, BW, saturday + 1));
    EXPECT_FALSE(QuyIsWorkday(0, BW, d(2024, 1, 6)));
    EXPECT_TRUE(QuyIsWorkday(5, BW, d(2024, 1, 6)));

    // May 2024 in Bavaria: 23 weekdays, less 1 May, Ascension, Whit Monday and Corpus Christi.
    EXPECT_EQ(QuyWorkdaysInMonth(2, BY, d(2024, 5, 17)), 19);
    // The same 23 weekdays less three holidays, as Corpus Christi is not one in SH. The day within
    // the month does not matter for the count.
    EXPECT_EQ(QuyWorkdaysInMonth(2, SH, d(2024, 5, 17)), 20);
    EXPECT_EQ(QuyWorkdaysInMonth(0, SH, d(2024, 5, 17)), 27);
    EXPECT_EQ(QuyCountWorkingDays(BY, d(2024, 5, 1), d(2024, 5, 31)), 19);
    // Both ends count and the time of day is ignored, so noon to midnight of the same date is one
    // day. A range that ends on an earlier date gives 0.
    EXPECT_EQ(QuyCountWorkingDays(BY, d(2024, 5, 2) + 0.5, d(2024, 5, 2)), 1);
    EXPECT_EQ(QuyCountWorkingDays(BY, d(2024, 5, 31), d(2024, 5, 1)), 0);
}

TEST(Holiday, DescribesACalendarDay)
{
    // A Saturday that is also a holiday in Bavaria, so both flags must be set side by side.
    const TQuyKalenderTagRecord r = QuyCalendarDayInfo(BY, d(2024, 1, 6));
    EXPECT_EQ(r.Date, d(2024, 1, 6));
    EXPECT_EQ(r.Region, BY);
    // The extra parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    EXPECT_EQ((std::array<int, 3>{r.Day, r.Month, r.Year}), (std::array{6, 1, 2024}));
    EXPECT_EQ((std::array<int, 2>{r.Week, r.WeekYear}), (std::array{1, 2024}));
    EXPECT_EQ(r.DayOfYear, 6);
    EXPECT_EQ(r.DaysInMonth, 31);
    EXPECT_TRUE(r.IsHoliday);
    EXPECT_TRUE(r.IsSaturday);
    EXPECT_FALSE(r.IsSunday);
    EXPECT_FALSE(r.IsWorkingDay);
    EXPECT_EQ(r.Weekday, 6);
    EXPECT_EQ(r.DateText, QStringLiteral("06.01.2024"));
    EXPECT_EQ(r.HolidayName, QStringLiteral("Heilige Drei Könige"));
    // The two trailing blanks belong to the expected text.
    EXPECT_EQ(r.WeekdayName, QStringLiteral("Samstag  "));
    EXPECT_EQ(r.WeekdayShort, QStringLiteral("Sa"));
    EXPECT_EQ(r.WeekText, QStringLiteral("01/2024"));

    // This Monday already lies in week 1 of 2025. The record's text names the year of the week,
    // while QuyWeekText in the date text tests keeps the calendar year.
    const TQuyKalenderTagRecord monday = QuyCalendarDayInfo(NW, d(2024, 12, 30));
    EXPECT_TRUE(monday.IsWorkingDay);
    EXPECT_EQ(monday.WeekText, QStringLiteral("01/2025"));
}

TEST(Holiday, NamesTheStates)
{
    EXPECT_EQ(QuyStateAbbreviation(0), QStringLiteral("BW"));
    EXPECT_EQ(QuyStateAbbreviation(9), QStringLiteral("NW"));
    EXPECT_EQ(QuyStateName(15), QStringLiteral("Thüringen"));
    EXPECT_EQ(QuyStateName(7), QStringLiteral("Mecklenburg-Vorpommern"));
    // An unknown index falls back to the abbreviation of the first state, even where a full name
    // is asked for. QuyHolidayName does not fall back like this.
    EXPECT_EQ(QuyStateName(16), QStringLiteral("BW"));
    EXPECT_EQ(QuyStateAbbreviation(-1), QStringLiteral("BW"));
}
