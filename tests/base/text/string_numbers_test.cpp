/*
 * Checks the readers that turn user text into integers, floating-point numbers and yes/no values,
 * and the tests that classify such texts. Most readers report failure through a default given by
 * the caller, so the tables use -1 or both truth values to tell a fallback from a real result. The
 * readers differ in which spellings they accept, and the expectations record these differences.
 */
#include "base/text/format_settings.h"
#include "base/text/string_numbers.h"

#include <gtest/gtest.h>

namespace {

QString s(const char* text)
{
    return QString::fromUtf8(text);
}

} // namespace

TEST(StringNumbers, ReadsIntegersWithDefaults)
{
    struct Case
    {
        const char* text;
        int value;
    };
    // Blanks around the number are ignored but a tab is not. Values outside 32 bits give the
    // default, while the smallest int is still read.
    const Case intDef[] = {{" 42 ", 42}, {"", -1},    {"-7", -7},         {"$1F", 31},
                           {"0x10", 16}, {"1.5", -1}, {"2147483648", -1}, {"-2147483648", INT_MIN},
                           {"+", -1},    {"12a", -1}, {"\t5", -1}};
    for (const Case& c : intDef)
        EXPECT_EQ(QuyStrToIntDef(s(c.text), -1), c.value) << c.text;

    // Accepts signs and decimal digits only, so "$1F", read as 31 above, fails here.
    const Case checked[] = {{" 12 ", 12}, {"+3", 3},   {"-", -1},
                            {"+", -1},    {"$1F", -1}, {"99999999999", -1}};
    for (const Case& c : checked)
        EXPECT_EQ(QuyStrToIntChecked(s(c.text), -1), c.value) << c.text;

    EXPECT_EQ(QuyTryStrToInt64(u"-9223372036854775808"), std::numeric_limits<qint64>::min());
    EXPECT_FALSE(QuyTryStrToInt64(u"9223372036854775808"));
}

TEST(StringNumbers, ReadsFloatsWithoutTheCLocale)
{
    EXPECT_DOUBLE_EQ(QuyStrToFloatDef(s("1,5"), -1), 1.5);
    EXPECT_DOUBLE_EQ(QuyStrToFloatDef(s(" -2.25 "), -1), -2.25);
    // Comma and point each serve as decimal separator, so a text with both is refused.
    EXPECT_DOUBLE_EQ(QuyStrToFloatDef(s("9.876,5"), -1), -1);
    EXPECT_DOUBLE_EQ(QuyStrToFloatDef(s(""), -1), -1);
    EXPECT_DOUBLE_EQ(QuyStrToFloatDef(s("1e3"), -1), 1000);
    EXPECT_DOUBLE_EQ(QuyStrToFloatDef(s("1e"), -1), -1);
    EXPECT_DOUBLE_EQ(QuyStrToFloatDef(s("."), -1), -1);

    EXPECT_DOUBLE_EQ(QuyStrToFloatGerman(s("9.876,54")), 9876.54);
    EXPECT_DOUBLE_EQ(QuyStrToFloatGerman(s(" -0,5 ")), -0.5);
    EXPECT_DOUBLE_EQ(QuyStrToFloatGerman(s("+")), 0);
    EXPECT_DOUBLE_EQ(QuyStrToFloatGerman(s("abc")), 0);
    // The German reader drops points as thousands separators, turning "1.5" into 15.
    EXPECT_DOUBLE_EQ(QuyStrToFloatGerman(s("1.5")), 15);
}

TEST(StringNumbers, ClassifiesNumberTexts)
{
    // An empty text contains no other character and so passes, while QuyIsNumeric wants at least
    // one digit.
    EXPECT_TRUE(QuyIsAllDigits(QString()));
    EXPECT_FALSE(QuyIsAllDigits(s("1 2")));
    EXPECT_TRUE(QuyIsNumeric(s(" 012 ")));
    EXPECT_FALSE(QuyIsNumeric(s("  ")));
    EXPECT_TRUE(QuyIsInteger(s(" -12")));
    // A lone sign passes, so a true result does not promise a readable number.
    EXPECT_TRUE(QuyIsInteger(s("+")));
    EXPECT_FALSE(QuyIsInteger(s("1-2")));
    EXPECT_TRUE(QuyIsDecimal(s("9.876.543,21")));
    EXPECT_TRUE(QuyIsDecimal(s(",5")));
    EXPECT_FALSE(QuyIsDecimal(s("1,2,3")));
    EXPECT_FALSE(QuyIsDecimal(s("1-2")));
    EXPECT_EQ(QuyDigitsOnly(s("DE 12-34x5")), s("12345"));
}

TEST(StringNumbers, ReadsYesAndNoWords)
{
    for (const char* yes : {"J", "ja", "Yes", "wahr", "TRUE", "1"})
        EXPECT_TRUE(QuyStrToBool(s(yes))) << yes;
    // Blanks are not trimmed, and the whole word must match.
    for (const char* no : {" J", "JA ", "N", "", "2", "Jä"})
        EXPECT_FALSE(QuyIsJa(s(no))) << no;

    struct Case
    {
        const char* text;
        bool def;
        bool value;
    };
    // "1" appears with both defaults and returns each of them: unlike QuyStrToBool, this reader
    // does not know it. The same goes for "YES".
    const Case cases[] = {{"ja", false, true},     {"Wahr", false, true}, {"nein", true, false},
                          {"FALSCH", true, false}, {"1", false, false},   {"1", true, true},
                          {"YES", false, false},   {" N", true, true}};
    for (const Case& c : cases)
        EXPECT_EQ(QuyStrToBoolDef(s(c.text), c.def), c.value) << c.text;

    EXPECT_EQ(QuyStrToJaNein(s("j")), s("Ja"));
    EXPECT_EQ(QuyJaNein(false), s("Nein"));
    EXPECT_EQ(QuyJaOrEmpty(false), QString());
    EXPECT_EQ(QuyWahrFalsch(true), s("WAHR"));
    EXPECT_EQ(QuyBoolToJN(false), s("N"));
    EXPECT_EQ(QuyBoolToInt(true), 1);
    EXPECT_TRUE(QuyIsMale(s("m")));
    EXPECT_FALSE(QuyIsMale(s("M ")));
    EXPECT_TRUE(QuyIsFemale(s("W")));
}
