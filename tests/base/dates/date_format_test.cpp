/*
 * Covers both directions between dates and text: layouts written out with format letters, and
 * typed text read back. Reading comes in two forms, one that returns an empty optional for
 * unusable text and one that throws. German settings apply unless others are passed, which the US
 * examples do.
 */
#include "base/convert_error.h"
#include "base/dates/date_format.h"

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

// A typed date without a year takes the current one, so that expectation has to be computed at run
// time.
int thisYear()
{
    return TDateTime::currentDateTime().year();
}

} // namespace

TEST(DateFormat, FormatsLayoutsOfTheFormatRecord)
{
    const TDateTime t = dt(2024, 3, 15, 14, 5, 9, 7);
    struct Case
    {
        const char* layout;
        const char* text;
    };
    // The letters mm mean the month except after an hour, where they mean minutes: "dd.mm" gives
    // 03 and "hh:mm" gives 05. One letter prints without a leading zero, and text in apostrophes
    // is copied as it stands.
    const Case cases[] = {
        {"dd.mm.yyyy hh:nn:ss", "15.03.2024 14:05:09"},
        {"d/m/yy", "15.3.24"},
        {"hh:mm", "14:05"},
        {"dddd, d. mmmm yyyy", "Freitag, 15. März 2024"},
        {"ddd mmm", "Fr Mrz"},
        {"ddddd t", "15.03.2024 14:05"},
        {"c", "15.03.2024 14:05:09"},
        {"s.zzz", "9.007"},
        {"'Stand:' yyyy", "Stand: 2024"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(QuyFormatDateTime(QString::fromUtf8(c.layout), t), QString::fromUtf8(c.text))
            << c.layout;
    // The ampm mark switches the hour to the twelve-hour clock, so 14 becomes 2.
    EXPECT_EQ(QuyFormatDateTime(QStringLiteral("h:nn ampm"), t, FormatSettings::englishUS()),
              QStringLiteral("2:05 PM"));
    EXPECT_EQ(QuyDateToStr(t), QStringLiteral("15.03.2024"));
    EXPECT_EQ(QuyTimeToStr(t), QStringLiteral("14:05:09"));
    // At midnight the time is left out altogether.
    EXPECT_EQ(QuyDateTimeToStr(d(2024, 3, 15)), QStringLiteral("15.03.2024"));
}

TEST(DateFormat, ReadsTypedDatesLeniently)
{
    struct Case
    {
        const char* text;
        std::optional<TDateTime> date;
    };
    // Blanks around the parts are ignored and two-digit years are completed: 24 becomes 2024 and
    // 99 becomes 1999. That is why 28.02.99 is a date and 29.02.99 is not. A missing year is
    // allowed, but not a trailing dot, another separator, a five-digit year or anything left over
    // after the date.
    const Case cases[] = {
        {"15.03.2024", d(2024, 3, 15)},
        {"1.3.2024", d(2024, 3, 1)},
        {" 1 . 3 . 24 ", d(2024, 3, 1)},
        {"28.02.99", d(1999, 2, 28)},
        {"29.02.99", std::nullopt},
        {"1.3", d(thisYear(), 3, 1)},
        {"31.02.2024", std::nullopt},
        {"15.03.2024x", std::nullopt},
        {"15-03-2024", std::nullopt},
        {"15.03.12345", std::nullopt},
        {"1.3.", std::nullopt},
        {"15", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(QuyTryStrToDate(QString::fromUtf8(c.text)), c.date) << c.text;

    EXPECT_EQ(QuyTryStrToDate(QStringLiteral("3/15/2024"), FormatSettings::englishUS()),
              d(2024, 3, 15));
    EXPECT_EQ(QuyTryStrToDateTime(QStringLiteral("15.03.2024 14:30")), dt(2024, 3, 15, 14, 30));
    EXPECT_EQ(QuyTryStrToDateTime(QStringLiteral("15.03.2024 14:30:15")),
              dt(2024, 3, 15, 14, 30, 15));
    EXPECT_EQ(QuyTryStrToDateTime(QStringLiteral("15.03.2024")), d(2024, 3, 15));
    // A time alone is accepted and lies on day 0, so the result is a pure fraction of a day.
    EXPECT_EQ(QuyTryStrToDateTime(QStringLiteral("8:15")), TDateTime::encodeTime(8, 15, 0));
    // One bad part spoils the whole text; the valid date is not returned on its own.
    EXPECT_EQ(QuyTryStrToDateTime(QStringLiteral("15.03.2024 25:00")), std::nullopt);
    EXPECT_THROW(QuyStrToDate(QStringLiteral("morgen")), QuyConvertError);
    EXPECT_THROW(QuyStrToDateTime(QStringLiteral("15.03.2024 8")), QuyConvertError);
}
