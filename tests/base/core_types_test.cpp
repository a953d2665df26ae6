/*
 * Covers the two value types beneath the rest, the fixed-point amount and the day-count date.
 * Currency holds a 64-bit count of ten-thousandths, and the tests compare that raw number to avoid
 * any doubt about rounding in the output. Results outside the range must raise an error and not
 * wrap around. TDateTime counts days from 30 December 1899 with the time of day as the fraction.
 */
#include "base/convert_error.h"
#include "base/currency.h"
#include "base/dates/date_time.h"
#include "base/text/amount_text.h"
#include "base/text/number_format.h"
#include "base/text/string_tokens.h"

#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <limits>

TEST(Currency, RoundsHalfAwayFromZero)
{
    struct Case
    {
        double in;
        int decimals;
        qint64 raw;
    };
    // The raw value has four decimals: 0.125 is 1250 and rounds at two decimals to 1300. The row
    // 1.005 matters because the nearest double lies just below it; converting to 10050 first and
    // rounding that afterwards still gives 10100.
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
    // Five decimals cannot be held in ten-thousandths, so the text is refused and not rounded.
    EXPECT_FALSE(Currency::fromPlainText(QStringLiteral("1,23456")));
    EXPECT_FALSE(Currency::fromPlainText(QStringLiteral("abc")));
    // Raw -12345 is -1.2345, printed with two decimals and a decimal comma.
    EXPECT_EQ(Currency::fromRaw(-12345).toPlainText(2), QStringLiteral("-1,23"));
    EXPECT_EQ(Currency(1200).toPlainText(0), QStringLiteral("1200"));
    EXPECT_EQ((Currency(10) / 3).raw(), 33333);
}

TEST(Currency, RefusesValuesAndResultsOutsideItsRange)
{
    const Currency max = Currency::fromRaw(std::numeric_limits<qint64>::max());
    const Currency min = Currency::fromRaw(std::numeric_limits<qint64>::min());
    // The raw limits correspond to about 922 trillion, so 1e15 is already too large. The negative
    // limit has no positive counterpart, which is why both negating it and dividing it by -1 must
    // throw.
    const std::pair<const char*, std::function<Currency()>> cases[] = {
        {"NaN", [] { return Currency::fromDouble(std::nan("")); }},
        {"+inf", [] { return Currency::fromDouble(HUGE_VAL); }},
        {"1e15", [] { return Currency::fromDouble(1e15); }},
        {"-1e300", [] { return Currency::fromDouble(-1e300); }},
        {"max + 1", [&] { return max + Currency::fromRaw(1); }},
        {"min - 1", [&] { return min - Currency::fromRaw(1); }},
        {"-min", [&] { return -min; }},
        {"max * 2", [&] { return max * qint64(2); }},
        {"max * 1.5", [&] { return max * 1.5; }},
        {"min / -1", [&] { return min / -1; }},
        {"/ 0", [] { return Currency(1) / 0; }},
        {"+= ",
         [&] {
             Currency c = max;
             return c += Currency(1);
         }},
        {"rounded", [&] { return max.rounded(0); }},
        {"semicolon text",
         [] { return QuySemicolonTokenCurr(QStringLiteral("x;99999999999999999999"), 1); }},
    };
    for (const auto& [name, compute] : cases)
        EXPECT_THROW(compute(), CurrencyRangeError) << name;
    EXPECT_THROW(QuyFormatNText(QStringLiteral("1e300")), CurrencyRangeError);

    // The ends of the range themselves are amounts.
    EXPECT_EQ(min.toPlainText(4), QStringLiteral("-922337203685477,5808"));
    // Evaluated from the left, the subtraction makes room for the addition, so no intermediate
    // result leaves the range.
    EXPECT_EQ((max - Currency(1) + Currency(1)), max);
    EXPECT_EQ(Currency::fromDouble(-9e14).raw(), qint64(-9e18));
}

TEST(Currency, AmountsFromFilesAreReadStrictly)
{
    // The dot groups thousands and the comma starts the decimals. An empty text and a lone minus
    // sign count as zero.
    const std::pair<const char*, qint64> good[] = {
        {"1.234,56", 12345600}, {" -0,5 ", -5000}, {"", 0}, {"-", 0}, {"1,5E2", 1500000}};
    for (const auto& [text, raw] : good)
        EXPECT_EQ(QuyStrToCurrChecked(QLatin1String(text)).raw(), raw) << text;
    // Numbers that are well formed but too large raise the range error, even when the exponent
    // itself is huge.
    for (const char* text :
         {"99999999999999999999", "1e400", "-1e400", "1e15", "9,5e99999999999999999999"})
        EXPECT_THROW(QuyStrToCurrChecked(QLatin1String(text)), CurrencyRangeError) << text;
    // Words for special values are not numbers in a file and raise the conversion error, whereas
    // Currency::fromDouble reports a NaN as a range error.
    for (const char* text : {"NaN", "inf", "-Infinity", "abc", "12,5 EUR"})
        EXPECT_THROW(QuyStrToCurrChecked(QLatin1String(text)), QuyConvertError) << text;
}

TEST(TDateTime, CountsDaysFromTheEpoch)
{
    EXPECT_EQ(TDateTime::encodeDate(1899, 12, 30).value(), 0.0);
    EXPECT_EQ(TDateTime::encodeDate(2023, 7, 10).value(), 45117.0);
    EXPECT_EQ(TDateTime::encodeDate(1899, 12, 29).value(), -1.0);
    // The try variant returns an empty result for an impossible date, while encodeDate throws.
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
    // For -1.25 the whole part -1 gives 29 December 1899 and the fraction 0.25, taken without its
    // sign, gives 06:00.
    EXPECT_EQ(before.toQDate(), QDate(1899, 12, 29));
    EXPECT_EQ(before.toQTime(), QTime(6, 0));
}
