/*
 * Pins the exact texts and values that the date and time conversion routines give for one known
 * input after another. Small builders make dates, date-times and times of day, and the tests pass
 * them to the routines singly or through tables of cases. A date-time is a count of days, with the
 * time of day as its fraction, so a date and a time are joined by adding their values. The value 0
 * plays the part of "no date", and much of what is checked here is how a routine treats it. The
 * tests share no state and can run in any order.
 */
#include "base/convert_error.h"
#include "base/dates/date_text.h"

#include <cmath>
#include <functional>
#include <gtest/gtest.h>

namespace {

TDateTime d(int year, int month, int day)
{
    return TDateTime::encodeDate(year, month, day);
}

TDateTime dt(int year, int month, int day, int hour, int minute, int second = 0, int msec = 0)
{
    return TDateTime::encodeDateTime(year, month, day, hour, minute, second, msec);
}

// Gives a time of day as a fraction of a day: 06:00 would be 0.25. Tests add it to a date, or add
// whole days to it to get durations beyond 24 hours.
TDateTime hm(int hour, int minute)
{
    return TDateTime::encodeTime(hour, minute, 0);
}

} // namespace

TEST(DateText, DefaultsOfTheDateReaders)
{
    const TDateTime def = d(2000, 1, 1);
    // Default-constructed, so its value is 0. Passed as the default it means that there is none,
    // and the two readers that insist on a date then throw instead of returning it.
    const TDateTime none;
    EXPECT_EQ(QuyStrToDateDef(QString(), def), def);
    EXPECT_EQ(QuyStrToDateDef(QStringLiteral("x"), def), def);
    EXPECT_EQ(QuyStrToDateDef(QStringLiteral("2.1.2000"), none), d(2000, 1, 2));
    EXPECT_EQ(QuyStrToDateTimeDef(QStringLiteral("x"), def), def);

    EXPECT_EQ(StrToDateDefault(QStringLiteral("x"), def), def);
    EXPECT_THROW(StrToDateDefault(QStringLiteral("x"), none), QuyConvertError);
    EXPECT_THROW(StrToDateDefault(QString(), none), QuyConvertError);

    // Blank text is treated like a missing entry and takes the default. Without a default it is an
    // error, just as unreadable text is.
    EXPECT_EQ(QuyStrToDateOrDefault(QStringLiteral("  "), def), def);
    EXPECT_THROW(QuyStrToDateOrDefault(QStringLiteral("  "), none), QuyConvertError);
    EXPECT_THROW(QuyStrToDateOrDefault(QStringLiteral("x"), none), QuyConvertError);
    EXPECT_EQ(QuyStrToDateOrDefault(QStringLiteral("2.1.2000"), none), d(2000, 1, 2));

    EXPECT_TRUE(QuyIsDate(QStringLiteral("15.03.2024")));
    EXPECT_FALSE(QuyIsDate(QString()));
    // April has 30 days, so a well-formed text still fails on the calendar.
    EXPECT_FALSE(QuyIsDate(QStringLiteral("31.04.2024")));
    // A real calendar day, but it lies before day 0 of the count, 30 December 1899, and is
    // refused.
    EXPECT_FALSE(QuyIsDate(QStringLiteral("01.01.1899")));

    EXPECT_EQ(QuyYYYYMMDDToDate(QStringLiteral("20240315")), d(2024, 3, 15));
    // Seven characters or eight blanks count as no date and give 0. Eight characters that do not
    // form a date, such as 30 February or a letter among the digits, throw instead.
    EXPECT_EQ(QuyYYYYMMDDToDate(QStringLiteral("2024031")).value(), 0);
    EXPECT_EQ(QuyYYYYMMDDToDate(QStringLiteral("        ")).value(), 0);
    EXPECT_THROW(QuyYYYYMMDDToDate(QStringLiteral("20240230")), QuyConvertError);
    EXPECT_THROW(QuyYYYYMMDDToDate(QStringLiteral("2024a315")), QuyConvertError);
    // Without a day in the text, the first of the month is taken.
    EXPECT_EQ(QuyYYYYMMToDate(QStringLiteral("202403")), d(2024, 3, 1));
}

TEST(DateText, FixedLayouts)
{
    // Day, month, minute and second have one digit, so a lost leading zero shows up in the texts.
    // The day is a Tuesday in calendar week 10.
    const TDateTime t = dt(2024, 3, 5, 14, 7, 9, 123);
    const QString sep = QStringLiteral("/");
    struct Case
    {
        // A std::function, because the table mixes plain functions with lambdas that bind a
        // separator or a digit position.
        std::function<QString(TDateTime)> routine;
        const char* text;
    };
    // Year digits count from the left, so digit 3 of 2024 is "2", and a position past the fourth
    // gives an empty text. Weekdays count from Monday as 1. The twelve-month texts include the
    // starting month, so March 2024 runs to February 2025, and the thirteen-month texts end one
    // month later. The Kita year that contains March 2024 began in 2023.
    const Case cases[] = {
        {QuyYYYYMMDD, "20240305"},
        {QuyYYYYMMDDOrEmpty, "20240305"},
        {QuyYYMM, "2403"},
        {[](TDateTime x) { return QuyDateToYMDSep(QStringLiteral("-"), x); }, "2024-03-05"},
        {[](TDateTime x) { return QuyDateToYMSep(QStringLiteral("-"), x); }, "2024-03"},
        {QuyTimestampText, "20240305_140709"},
        {QuyDDMMYY, "050324"},
        {QuyDDMMYYYY, "05032024"},
        {QuyDDMMYYDots, "05.03.24"},
        {QuyDDMMYYYYOrEmpty, "05032024"},
        {QuyMMYYOrEmpty, "0324"},
        {QuyMMSlashYY, "03/24"},
        {QuyMMSlashYYOrEmpty, "03/24"},
        {QuyMonthYearText, "03/2024"},
        {QuyDateTextOrEmpty, "05.03.2024"},
        {QuyYearAsText, "2024"},
        {QuyYearText, "2024"},
        {QuyYearTextOrEmpty, "2024"},
        {[](TDateTime x) { return QuyYearDigit(3, x); }, "2"},
        {[](TDateTime x) { return QuyYearDigit(5, x); }, ""},
        {QuyYearDigit1, "2"},
        {QuyYearDigit4, "4"},
        {QuyDayText, "05"},
        {QuyMonthText, "03"},
        {QuyDayDigit1, "0"},
        {QuyDayDigit2, "5"},
        {QuyMonthDigit1, "0"},
        {QuyMonthDigit2, "3"},
        {QuyMonthNumberText, "03"},
        {QuyYearMonthKey, "202403"},
        {[&](TDateTime x) { return QuyYearMonthText(sep, x); }, "2024/03"},
        {QuyWeekOfYearText, "10"},
        {QuyWeekdayNumberText, "2"},
        {[&](TDateTime x) { return QuyWeekText(sep, x); }, "10/2024"},
        {QuyCalendarWeekName, "10. Kalenderwoche 2024"},
        {[&](TDateTime x) { return QuyQuarterText(sep, x); }, "I/2024"},
        {QuyQuarterName, "I.Quartal 2024"},
        {[&](TDateTime x) { return QuyHalfYearText(sep, x); }, "1/2024"},
        {QuyHalfYearName, "1. Halbjahr 2024"},
        {QuyKitaYearText, "2023/2024"},
        {QuyKitaHalfYearText, "01/2024 - 07/2024"},
        {QuyMonthNameYear, "März 2024"},
        {QuyTwelveMonthsText, "03/2024 - 02/2025"},
        {QuyTwelveMonthsTextShort, "03/2024-02/2025"},
        {QuyThirteenMonthsText, "03/2024 - 03/2025"},
        {QuyThirteenMonthsTextShort, "03/2024-03/2025"},
        {QuyPeriod02To01Text, "02.03.2024 - 01.04.2024"},
        {QuyPeriod15To14Text, "15.03.2024 - 14.04.2024"},
    };
    // The row number identifies a failing case, since the rows have no names. The texts are read
    // as UTF-8 because of the umlaut in "März".
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(cases[i].routine(t), QString::fromUtf8(cases[i].text)) << "row " << i;

    // A second date on the other side of the August boundary. The Kita year starting in 2024 has
    // begun, and its part within 2024 has five months, August to December, against the seven from
    // January to July in the table above.
    const TDateTime autumn = d(2024, 11, 20);
    EXPECT_EQ(QuyQuarterName(autumn), QStringLiteral("IV.Quartal 2024"));
    EXPECT_EQ(QuyHalfYearName(autumn), QStringLiteral("2. Halbjahr 2024"));
    EXPECT_EQ(QuyKitaYearText(autumn), QStringLiteral("2024/2025"));
    EXPECT_EQ(QuyKitaHalfYearText(autumn), QStringLiteral("08/2024 - 12/2024"));
    // The week belongs to 2025, the text keeps the calendar year.
    EXPECT_EQ(QuyWeekText(sep, d(2024, 12, 31)), QStringLiteral("01/2024"));
    // 1 February 2024 lies in week 5, which is written with two digits.
    EXPECT_EQ(QuyCalendarWeekName(d(2024, 2, 1)), QStringLiteral("05. Kalenderwoche 2024"));
}

TEST(DateText, NoDateGivesEmptyTexts)
{
    const TDateTime zero;
    // One day before day 0, that is 29 December 1899. The "12/99" and "29" expected further down
    // come from this date.
    const TDateTime before(-1);
    // These treat 0 and negative values alike as no date. The behaviour does not follow from the
    // name: QuyMonthYearText and QuyYearDigit1 do it too.
    for (const auto& routine :
         {QuyYYYYMMDDOrEmpty, QuyDDMMYYYYOrEmpty, QuyMMYYOrEmpty, QuyMonthYearText,
          QuyDateTextOrEmpty, QuyYearTextOrEmpty, QuyYearDigit1}) {
        EXPECT_EQ(routine(zero), QString());
        EXPECT_EQ(routine(before), QString());
    }
    // These are empty for exactly 0 only.
    for (const auto& routine : {QuyMMSlashYYOrEmpty, QuyDayText, QuyMonthText, QuyDayDigit1})
        EXPECT_EQ(routine(zero), QString());
    EXPECT_EQ(QuyMMSlashYYOrEmpty(before), QStringLiteral("12/99"));
    EXPECT_EQ(QuyDayText(before), QStringLiteral("29"));
}

TEST(DateText, DescribesPeriods)
{
    const TDateTime first = d(2024, 3, 1);
    const TDateTime third = d(2024, 3, 3);
    struct Case
    {
        bool showTimes;
        TDateTime from, to;
        const char* text;
    };
    // Without showTimes, times still appear as soon as one end has a time of day, and then on both
    // ends: 08:00 on the 1st to the 3rd ends in "03.03.2024 00:00". On one day with different
    // times the date is written once. An end before the start is left out, and the start's time,
    // if shown, then has seconds. Without a start the text is empty.
    const Case cases[] = {
        {false, first, first, "01.03.2024"},
        {true, first, first, "01.03.2024 00:00"},
        {false, first + hm(8, 0).value(), first + hm(12, 30).value(),
         "01.03.2024 von 08:00 bis 12:30"},
        {false, first + hm(8, 0).value(), first + hm(8, 0).value(), "01.03.2024 08:00"},
        {false, first + hm(12, 0).value(), first + hm(8, 0).value(), "01.03.2024 12:00:00"},
        {false, first, third, "01.03.2024 bis 03.03.2024"},
        {true, first, third, "01.03.2024 00:00 bis 03.03.2024 00:00"},
        {false, first + hm(8, 0).value(), third, "01.03.2024 08:00 bis 03.03.2024 00:00"},
        {false, third + hm(8, 0).value(), first, "03.03.2024 08:00:00"},
        {false, third, first, "03.03.2024"},
        {true, third, first, "03.03.2024 00:00:00"},
        {true, TDateTime(), third, ""},
    };
    // The raw day counts identify a failing row, as the rows have no names.
    for (const Case& c : cases)
        EXPECT_EQ(QuyPeriodText(c.showTimes, c.from, c.to), QString::fromUtf8(c.text))
            << c.from.value() << " " << c.to.value();
}

TEST(DateText, TimeAndDurationTexts)
{
    const TDateTime t = dt(2024, 3, 5, 14, 7, 9, 123);
    EXPECT_EQ(QuyTimeToHHMM(t), QStringLiteral("14:07"));
    EXPECT_EQ(QuyTimeToHHMMSep(QStringLiteral("."), t), QStringLiteral("14.07"));
    // A quarter of a day is six hours, and the sign goes in front.
    EXPECT_EQ(QuyTimeToHHMM(TDateTime(-0.25)), QStringLiteral("-06:00"));
    EXPECT_EQ(QuyTimeToHHMMSS(t), QStringLiteral("140709"));
    EXPECT_EQ(QuyTimeText(t), QStringLiteral("14:07:09"));
    EXPECT_EQ(QuyTimeTextMs(t), QStringLiteral("14:07:09:123"));
    EXPECT_EQ(QuySecondsToMMSS(125), QStringLiteral("02:05"));
    // Minutes are not carried into hours: 6000 seconds are 100 minutes.
    EXPECT_EQ(QuySecondsToMMSS(6000), QStringLiteral("100:00"));

    const TDateTime twoAndAHalf = hm(2, 30);
    // Whole days go into the hours: one day and 2:30 make 26:30.
    EXPECT_EQ(QuyDurationToHHMM(twoAndAHalf + 1), QStringLiteral("26:30"));
    EXPECT_EQ(QuyDurationToHHMM(TDateTime(-twoAndAHalf.value())), QStringLiteral("-02:30"));
    // Less than one second below zero rounds to no minutes, and then no minus sign may remain.
    EXPECT_EQ(QuyDurationToHHMM(TDateTime(-0.00001)), QStringLiteral("00:00"));
    EXPECT_EQ(QuyDurationToHHMM(TDateTime(5)), QStringLiteral("120:00"));
    // Hours as a decimal number with a comma: 1:30 is 1.5 hours. The sign is not shown here,
    // unlike in QuyDurationToHHMM, and whole hours have no decimals.
    EXPECT_EQ(QuyDurationToHoursText(hm(1, 30)), QStringLiteral("1,5"));
    EXPECT_EQ(QuyDurationToHoursText(TDateTime(-hm(1, 30).value())), QStringLiteral("1,5"));
    EXPECT_EQ(QuyDurationToHoursText(hm(2, 0) + 1), QStringLiteral("26"));
}

TEST(DateText, TimeTextsOfValuesWithoutATimeAreEmpty)
{
    using Text = QString (*)(TDateTime);
    const std::pair<const char*, Text> routines[] = {
        {"QuyTimeToHHMM", QuyTimeToHHMM},
        {"QuyTimeToHHMMSS", QuyTimeToHHMMSS},
        {"QuyTimeText", QuyTimeText},
        {"QuyTimeTextMs", QuyTimeTextMs},
        {"QuyDurationToHHMM", QuyDurationToHHMM},
        {"QuyDurationToHoursText", QuyDurationToHoursText}};
    // Not a number, both infinities and finite values outside the supported range. 3e6 is the
    // closest of them, just past 31 December 9999, which is day 2958465.
    const double values[] = {std::nan(""), HUGE_VAL, -HUGE_VAL, 1e300, -1e18, 3e6};
    for (const auto& [name, routine] : routines) {
        for (double value : values)
            EXPECT_EQ(routine(TDateTime(value)), QString()) << name << " " << value;
    }
    // Noon on the last supported day still has a text: 2958465 days times 24 hours, plus 12, make
    // 71003172.
    EXPECT_EQ(QuyDurationToHHMM(TDateTime(2958465.5)), QStringLiteral("71003172:00"));
}

TEST(DateText, NormalisesTypedTimes)
{
    struct Case
    {
        const char* typed;
        const char* hhmm;
    };
    // With a separator, colon or dot, hours are filled from the left and minutes from the right,
    // so "9:3" is 09:30. One or two bare digits are minutes where that works: "5" becomes 50
    // minutes and "12" twelve. "9" would give 90 minutes and "60" is no minute value either, so
    // their first digit becomes the hour. Four or more digits stay as typed.
    const Case cases[] = {
        {"0930", "0930"}, {"", "0000"},   {"9:3", "0930"}, {"14.5", "1450"},   {"9:30", "0930"},
        {":", "0000"},    {"7:", "0700"}, {"930", "0930"}, {"950", "0950"},    {"9", "0900"},
        {"12", "0012"},   {"5", "0050"},  {"60", "0600"},  {"12345", "12345"}, {"1234", "1234"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(QuyNormalizeTimeInput(QString::fromUtf8(c.typed)), QString::fromUtf8(c.hhmm))
            << c.typed;

    EXPECT_EQ(QuyTimeInputToHHMM(QStringLiteral("950")), QStringLiteral("09:50"));
    // The last two digits are the minutes and whatever precedes them the hours, so more than two
    // hour digits are possible.
    EXPECT_EQ(QuyTimeInputToHHMM(QStringLiteral("12345")), QStringLiteral("123:45"));
    // Blank input, with or without the colon, gives five underscores, the width of "hh:mm".
    EXPECT_EQ(QuyFormatTimeInput(QStringLiteral("  ")), QStringLiteral("_____"));
    EXPECT_EQ(QuyFormatTimeInput(QStringLiteral(" : ")), QStringLiteral("_____"));
    EXPECT_EQ(QuyFormatTimeInput(QStringLiteral(" 9:3 ")), QStringLiteral("09:30"));

    // Typed durations may exceed a day: 26 hours 30 are one day and 2:30.
    EXPECT_EQ(QuyTimeInputToDuration(QStringLiteral("2630")), hm(2, 30) + 1);
    EXPECT_EQ(QuyTimeInputToDuration(QStringLiteral("1:5")), hm(1, 50));
    EXPECT_EQ(QuyTimeInputToDuration(QString()), TDateTime());
    EXPECT_THROW(QuyTimeInputToDuration(QStringLiteral("9:75")), QuyConvertError);
    // Normalised to 0975, this has 75 minutes and fails for the same reason as "9:75".
    EXPECT_THROW(QuyTimeInputToDuration(QStringLiteral("975")), QuyConvertError);
}
