#include "base/currency.h"
#include "base/dates/date_time.h"

#include <gtest/gtest.h>

TEST(Currency, RoundsHalfAwayFromZero)
{
    struct Case
    {
        double in;
        int decimals;
        qint64 raw;
    };
    const Case cases[] = {
        {0.125, 2, 1300},  {-0.125, 2, -1300}, {0.124, 2, 1200},  {2.5, 0, 30000},
        {-2.5, 0, -30000}, {1.005, 2, 10100},  {12.5, 2, 125000},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Currency::fromDouble(c.in).rounded(c.decimals).raw(), c.raw) << c.in;
}

TEST(Currency, ParsesAndPrintsPlainText)
{
    EXPECT_EQ(Currency::fromPlainText(QStringLiteral("12,5"))->raw(), 125000);
    EXPECT_EQ(Currency::fromPlainText(QStringLiteral("-0.0001"))->raw(), -1);
    EXPECT_FALSE(Currency::fromPlainText(QStringLiteral("1.2.3")));
    EXPECT_FALSE(Currency::fromPlainText(QStringLiteral("1,23456")));
    EXPECT_FALSE(Currency::fromPlainText(QStringLiteral("abc")));
    EXPECT_EQ(Currency::fromRaw(-12345).toPlainText(2), QStringLiteral("-1,23"));
    EXPECT_EQ(Currency(1200).toPlainText(0), QStringLiteral("1200"));
    EXPECT_EQ((Currency(10) / 3).raw(), 33333);
}

TEST(TDateTime, CountsDaysFromTheEpoch)
{
    EXPECT_EQ(TDateTime::encodeDate(1899, 12, 30).value(), 0.0);
    EXPECT_EQ(TDateTime::encodeDate(2023, 7, 10).value(), 45117.0);
    EXPECT_EQ(TDateTime::encodeDate(1899, 12, 29).value(), -1.0);
    EXPECT_FALSE(TDateTime::tryEncodeDate(2023, 2, 29));
    EXPECT_THROW(TDateTime::encodeDate(2023, 13, 1), std::invalid_argument);
}

TEST(TDateTime, SplitsDateAndTime)
{
    const TDateTime t = TDateTime::encodeDateTime(2024, 3, 7, 9, 5, 0);
    int h, m, s, ms;
    t.decodeTime(h, m, s, ms);
    EXPECT_EQ((std::array{h, m, s, ms}), (std::array{9, 5, 0, 0}));
    EXPECT_EQ(t.toQDate(), QDate(2024, 3, 7));
    EXPECT_EQ(TDateTime::fromQDateTime(t.toQDateTime()), t);

    // Before day 0 the date is truncated towards zero and the time stays positive.
    const TDateTime before(-1.25);
    EXPECT_EQ(before.toQDate(), QDate(1899, 12, 29));
    EXPECT_EQ(before.toQTime(), QTime(6, 0));
}
