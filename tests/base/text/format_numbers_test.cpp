/*
 * Checks the helpers that write amounts, counts, file sizes, padded numbers and dates as text.
 * Amounts come in two overloads, double and Currency; one test picks a value that only the
 * Currency path can print correctly. Several variants return an empty text instead of a number for
 * values they are meant to leave out, and the tests probe these at zero and on both sides of it.
 */
#include "base/text/number_format.h"

#include <gtest/gtest.h>

namespace {

QString s(const char* text)
{
    return QString::fromUtf8(text);
}

} // namespace

TEST(NumberFormat, FormatsAmountsTheGermanWay)
{
    EXPECT_EQ(QuyFormatN(9876.5), s("9.876,50"));
    EXPECT_EQ(QuyFormatEUR(9876.5), s("9.876,50 EUR"));
    EXPECT_EQ(QuyFormatN(0.125), s("0,13"));
    // Padded on the left to ten characters, with sign and thousands points counted.
    EXPECT_EQ(QuyFormat10_2n(-9876.5), s(" -9.876,50"));
    EXPECT_EQ(QuyFloatTo10_2(9876.5), s("   9876,50"));
    EXPECT_EQ(QuyFloatToDot10_2(9876.5), s("   9876.50"));
    EXPECT_EQ(QuyFloatToDot2(1234567.005), s("1234567.01"));
    EXPECT_EQ(QuyFormatNNonZero(0), QString());
    EXPECT_EQ(QuyFormatEuroNonZero(0), QString());
    EXPECT_EQ(QuyFormatEuroNonZero(-1.5), s("-1,50 €"));
    EXPECT_EQ(QuyFormatNPositive(0), QString());
    EXPECT_EQ(QuyFormatNPositive(2), s("2,00"));
    EXPECT_EQ(QuyFormatNNegative(5), QString());
    // The sign is dropped, since the text appears for negative amounts only.
    EXPECT_EQ(QuyFormatNNegative(-5), s("5,00"));
    EXPECT_EQ(QuyFormatNText(s("1234,565")), s("1.234,57"));
    // Unreadable text counts as zero instead of raising an error.
    EXPECT_EQ(QuyFormatNText(s("x")), s("0,00"));
    // Even the smallest negative amount, -0.0001, is replaced by four fill characters.
    EXPECT_EQ(QuyCurrToStrOrFill(QLatin1Char('*'), 4, Currency::fromRaw(-1)), s("****"));
    EXPECT_EQ(QuyCurrToStrOrFill(QLatin1Char('*'), 4, Currency(1000)), s("1.000,00"));
}

// Amounts are formatted from their exact value: half a cent above 900 billion would be lost as a
// double.
TEST(NumberFormat, FormatsCurrencyWithoutGoingThroughDouble)
{
    const Currency big = Currency::fromRaw(9'000'000'000'000'000'050);
    EXPECT_EQ(QuyFormatN(big), s("900.000.000.000.000,01"));
    EXPECT_NE(QuyFormatN(big.toDouble()), QuyFormatN(big));
    EXPECT_EQ(QuyFormatN(-Currency::fromRaw(1'2345)), s("-1,23"));
    EXPECT_EQ(QuyFormatNNonZero(Currency()), QString());
    EXPECT_EQ(QuyFormatEuroNonZero(Currency::fromRaw(-1'5000)), s("-1,50 €"));
    EXPECT_EQ(QuyFormatNPositive(Currency(2)), s("2,00"));
    EXPECT_EQ(QuyFormatNPositive(Currency(-2)), QString());
    EXPECT_EQ(QuyFormatNNegative(Currency(-5)), s("5,00"));
    EXPECT_EQ(QuyFormatNNegative(Currency(5)), QString());
}

TEST(NumberFormat, WritesShortestDotTexts)
{
    // Up to four decimals are written, without trailing zeros and without a point for whole
    // amounts.
    EXPECT_EQ(QuyCurrToDotStr(Currency::fromRaw(125000)), s("12.5"));
    EXPECT_EQ(QuyCurrToDotStr(Currency(3)), s("3"));
    EXPECT_EQ(QuyCurrToDotStr(Currency::fromRaw(-2500)), s("-0.25"));
    EXPECT_EQ(QuyCurrToDotStr(Currency()), s("0"));
    EXPECT_EQ(QuyCurrToDotStr(Currency::fromRaw(1)), s("0.0001"));
}

TEST(NumberFormat, CountsAndSizes)
{
    EXPECT_EQ(QuyCountText(1, s("Kind"), s("Kinder")), s("1 Kind"));
    EXPECT_EQ(QuyCountText(0, s("Kind"), s("Kinder")), s("0 Kinder"));
    EXPECT_EQ(QuyCountText(1250, s("Kind"), s("Kinder")), s("1.250 Kinder"));

    struct Case
    {
        qint64 bytes;
        const char* text;
    };
    // The unit follows from the byte count before rounding: 1048575 is one byte short of a
    // megabyte and so reads 1.024,00 KB. Sizes beyond gigabytes stay in GB.
    const Case cases[] = {
        {-1, "??? Byte"},     {0, "0 Byte"},           {1023, "1023 Byte"},
        {1024, "1,00 KB"},    {1536, "1,50 KB"},       {1048575, "1.024,00 KB"},
        {1048576, "1,00 MB"}, {1073741824, "1,00 GB"}, {5497558138880, "5.120,00 GB"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(QuyFileSizeText(c.bytes), s(c.text)) << c.bytes;
}

TEST(NumberFormat, PadsAndCountsUpNumbersInTexts)
{
    EXPECT_EQ(QuyIntToStr2(7), s("07"));
    // Zeros go in front of the finished text, sign included; longer numbers are not cut.
    EXPECT_EQ(QuyIntToStr3(-5), s("0-5"));
    EXPECT_EQ(QuyIntToStr4(123456), s("123456"));
    EXPECT_EQ(QuyIntToStr12(42), s("000000000042"));

    EXPECT_EQ(QuyReplaceNumberInText(s("AB0012CD"), 3, 4, 13), s("AB0013CD"));
    // Position 3 counts from 1. The two characters "00" make way for "123", so the text grows by
    // one.
    EXPECT_EQ(QuyReplaceNumberInText(s("AB0012CD"), 3, 2, 123), s("AB12312CD"));
    EXPECT_EQ(QuyIncNumberInText(s("AB0012CD"), 3, 4), s("AB0013CD"));
    // A section that is no number counts as 0 and is replaced by 1, padded to the given length.
    EXPECT_EQ(QuyIncNumberInText(s("ABxxxxCD"), 3, 4), s("AB0001CD"));
    EXPECT_EQ(QuyIncNumberInText(QString(), 1, 4), s("0001"));
    EXPECT_EQ(QuyIncLast4Digits(s("tmp0009")), s("tmp0010"));
    // The carry out of four digits lengthens the text instead of wrapping to 0000.
    EXPECT_EQ(QuyIncLast4Digits(s("tmp9999")), s("tmp10000"));
}

TEST(NumberFormat, DatesAndExtremes)
{
    EXPECT_EQ(QuyQuotedDateYMD(s("'"), TDateTime::encodeDate(2024, 3, 5)), s("'2024/03/05'"));
    EXPECT_EQ(QuyMaxFloat(1.5, -2), 1.5);
    EXPECT_EQ(QuyMinInt(3, -4), -4);
    const TDateTime a(45000), b(45100), unset;
    EXPECT_EQ(QuyMaxDate(a, b), b);
    // An unset date is passed over, although it would otherwise count as the earlier one.
    EXPECT_EQ(QuyMinSetDate(unset, b), b);
    EXPECT_EQ(QuyMinSetDate(a, unset), a);
    EXPECT_EQ(QuyMinSetDate(b, a), a);
}
