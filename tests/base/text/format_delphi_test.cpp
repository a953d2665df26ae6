/*
 * Checks QuyFormat, which fills Delphi-style placeholders from a list of typed arguments. The
 * first two tests compare whole output texts for numbers and strings, the third expects
 * QuyConvertError for arguments that do not fit, and the last passes a format record explicitly.
 * Without such a record the process-wide one applies, so these expectations hold only while no
 * other test in the process leaves it changed.
 */
#include "base/convert_error.h"
#include "base/text/delphi_format.h"

#include <gtest/gtest.h>

namespace {

// One row for the three tables; the rejecting test leaves expected empty and does not read it.
struct Case
{
    const char* format;
    QList<FormatArg> args;
    const char* expected;
};

} // namespace

TEST(QuyFormat, FormatsNumbersWithGermanSeparators)
{
    // Rounding goes by the decimal digits, halves away from zero: 1.005 is stored slightly below
    // its written value and still gives 1,01. A result rounded to zero loses its minus. Raw
    // Currency values count ten-thousandths, so 123456789 is 12345.6789. For %e the precision
    // counts all significant digits: "%.3e" gives 1,23.
    const Case cases[] = {
        {"%d", {42}, "42"},
        {"%5d|%-5d|", {-42, 7}, "  -42|7    |"},
        {"%.3d", {-5}, "-005"},
        {"%d", {qint64(9000000000)}, "9000000000"},
        {"%x %.4x", {255, 10}, "FF 000A"},
        {"%x", {-1}, "FFFFFFFF"},
        {"%n", {9876.5}, "9.876,50"},
        {"%.0n", {1250}, "1.250"},
        {"%n", {-1234567.891}, "-1.234.567,89"},
        {"%.2n", {0.125}, "0,13"},
        {"%.2f", {-0.125}, "-0,13"},
        {"%.2f", {1.005}, "1,01"},
        {"%.2f", {2.675}, "2,68"},
        {"%.1f", {0.05}, "0,1"},
        {"%.2f", {-0.001}, "0,00"},
        {"%f", {999.999}, "1000,00"},
        {"%10.2f", {9876.5}, "   9876,50"},
        {"%10.2n", {9876.5}, "  9.876,50"},
        {"%.0f", {2.5}, "3"},
        {"%.4f", {1e-7}, "0,0000"},
        {"%n", {Currency::fromRaw(123456789)}, "12.345,68"},
        {"%.4n", {Currency::fromRaw(-5)}, "-0,0005"},
        {"%m", {Currency::fromRaw(-123450000)}, "-12.345,00 €"},
        {"%m", {1.5}, "1,50 €"},
        {"%g", {12.5}, "12,5"},
        {"%g", {3.0}, "3"},
        {"%g", {0.0001}, "0,0001"},
        {"%g", {1e20}, "1E20"},
        {"%g", {1.5e-7}, "1,5E-7"},
        {"%e", {1234.5}, "1,23450000000000E+003"},
        {"%.3e", {-0.0001234}, "-1,23E-004"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(QuyFormat(QString::fromUtf8(c.format), c.args), QString::fromUtf8(c.expected))
            << c.format;
}

TEST(QuyFormat, FormatsTextsIndexesAndStars)
{
    // An index also moves the position for what follows: after "%0:s" a plain %s takes argument 1.
    // Each star consumes an argument before the value, so 6, 1, 2.25 means width 6, one decimal,
    // value 2.25.
    const Case cases[] = {
        {"%s und %s", {"a", QStringLiteral("ä")}, "a und ä"},
        {"%s%s%s", {QLatin1String("x"), QStringView(u"y"), QChar(u'z')}, "xyz"},
        {"%-6s|%6s|", {"ab", "cd"}, "ab    |    cd|"},
        {"%.2s", {"abcdef"}, "ab"},
        {"%1:s %0:s %s", {"a", "b"}, "b a b"},
        {"%0:s-%0:s", {"x"}, "x-x"},
        {"%*d|%-*.*f|", {4, 7, 6, 1, 2.25}, "   7|2,3   |"},
        {"100%% %s", {"sicher"}, "100% sicher"},
        {"kein Platzhalter", {}, "kein Platzhalter"},
        {"%S %D", {"a", 1}, "a 1"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(QuyFormat(QString::fromUtf8(c.format), c.args), QString::fromUtf8(c.expected))
            << c.format;
}

TEST(QuyFormat, RejectsArgumentsThatDoNotFit)
{
    // Arguments are not converted between kinds: %d refuses even a whole Currency amount.
    const Case cases[] = {
        {"%d", {1.5}, ""}, {"%s", {1}, ""},    {"%f", {"1"}, ""},   {"%d %d", {1}, ""},
        {"%q", {1}, ""},   {"abc %", {1}, ""}, {"%2:s", {"a"}, ""}, {"%d", {Currency(1)}, ""},
    };
    for (const Case& c : cases)
        EXPECT_THROW(QuyFormat(QString::fromUtf8(c.format), c.args), QuyConvertError) << c.format;
    try {
        QuyFormat(QStringLiteral("Wert %d"), {QStringLiteral("x")});
    } catch (const QuyConvertError& e) {
        // The message quotes the failing placeholder, not the whole format text.
        EXPECT_EQ(e.message(),
                  QStringLiteral("Format '%d' ungültig oder nicht kompatibel mit Argument"));
    }
}

TEST(QuyFormat, FollowsTheGivenFormatRecord)
{
    const FormatSettings us = FormatSettings::englishUS();
    EXPECT_EQ(QuyFormat(QStringLiteral("%n"), {9876.5}, us), QStringLiteral("9,876.50"));
    EXPECT_EQ(QuyFormat(QStringLiteral("%m"), {-2.5}, us), QStringLiteral("($2.50)"));
    // The process-wide record is German unless set otherwise.
    EXPECT_EQ(formatSettings().shortDateFormat, QStringLiteral("dd.mm.yyyy"));
    EXPECT_EQ(QuyFormat(QStringLiteral("%.1n"), {1234.25}), QStringLiteral("1.234,3"));
}
