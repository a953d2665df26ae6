/*
 * Checks the helpers that regroup bank identifiers, compute check digits, expand salutation codes
 * and turn colour texts into numbers. Each test passes literal texts through s() and compares the
 * result with a fixed value, so the tests share no state and can run in any order. Where a helper
 * has many special inputs, a local table is walked in a loop, and the input is printed on a
 * mismatch to show which row failed.
 */
#include "base/banking/bank_id_format.h"
#include "base/banking/check_digits.h"
#include "base/color_names.h"
#include "base/text/salutation.h"

#include <gtest/gtest.h>

namespace {

QString s(const char* text)
{
    // The literals hold umlauts as UTF-8 bytes; read as Latin-1, each would become two characters
    // and the comparisons would fail.
    return QString::fromUtf8(text);
}

} // namespace

TEST(BankIdFormat, GroupsIbanAndCreditorId)
{
    EXPECT_EQ(QuyFormatIban(s("DE89370400440532013000")), s("DE89 3704 0044 0532 0130 00"));
    // Six groups are joined by five blanks even when nothing fills them. A blank in the input
    // counts as a character, so "DE89 37" gives the groups "DE89" and " 37".
    EXPECT_EQ(QuyFormatIban(QString()), s("     "));
    EXPECT_EQ(QuyFormatIban(s("DE89 37")), s("DE89  37    "));
    // Groups of 4, 3, 3, 4 and 4 characters; a surplus forms one more group, and a short text gets
    // no trailing blanks.
    EXPECT_EQ(QuyFormatCreditorId(s("DE98ZZZ09999999999")), s("DE98 ZZZ 099 9999 9999"));
    EXPECT_EQ(QuyFormatCreditorId(s("DE98ZZZ09999999999XY")), s("DE98 ZZZ 099 9999 9999 XY"));
    EXPECT_EQ(QuyFormatCreditorId(s("DE98ZZ")), s("DE98 ZZ"));
}

TEST(CheckDigits, Mod10AndMod11)
{
    struct Case
    {
        const char* digits;
        int check;
    };
    // The digits agree with weights 3, 1, 3, 1 from the right: "4005" sums to 5 * 3 + 4 * 1 = 19,
    // which lacks 1 to 20. A non-digit yields -1, an empty text 0.
    for (const Case& c : {Case{"4005", 1}, Case{"12a", -1}, Case{"0", 0}, Case{"", 0}, Case{"5", 5},
                          Case{"1234567", 0}})
        EXPECT_EQ(QuyMod10CheckDigit(s(c.digits)), c.check) << c.digits;

    // Weights run from 8 down to 2: 56 + 42 + 30 + 20 + 12 + 6 + 2 = 168, remainder 3, check digit
    // 11 - 3 = 8.
    EXPECT_EQ(QuyMod11AccountNo(7654321), s("76543218"));
    // Sums 8 (remainder 8), 0 and 8 + 2 * 3 = 14 (remainder 3).
    EXPECT_EQ(QuyMod11AccountNo(1000000), s("10000003"));
    EXPECT_EQ(QuyMod11AccountNo(0), s("00000000"));
    EXPECT_EQ(QuyMod11AccountNo(1000003), s("10000038"));
    // 8 + 2 * 2 = 12 leaves remainder 1: no check digit.
    EXPECT_EQ(QuyMod11AccountNo(1000002), QString());
    // More than seven digits: all are kept, the first seven weighted.
    EXPECT_EQ(QuyMod11AccountNo(76543210), s("765432108"));
    EXPECT_EQ(QuyMod11AccountNo(-5), QString());
}

TEST(Salutation, GenderTexts)
{
    EXPECT_EQ(QuyGenderText(s("m")), s("männlich"));
    EXPECT_EQ(QuyGenderText(s("Weiblich")), s("weiblich"));
    EXPECT_EQ(QuyGenderText(s("d")), s("divers"));
    // An unknown code gets a text of its own, while an empty one stays empty.
    EXPECT_EQ(QuyGenderText(s("X")), s("ohne Angabe"));
    EXPECT_EQ(QuyGenderText(QString()), QString());
    EXPECT_EQ(QuyGenderTextMW(s("W")), s("weiblich"));
    EXPECT_EQ(QuyGenderTextMW(s("m")), QString());
}

TEST(Salutation, ExpandsAndSwitchesCodes)
{
    EXPECT_EQ(QuyExpandSalutationCodes(QString()), s("Sehr geehrte Damen und Herren "));
    EXPECT_EQ(QuyExpandSalutationCodes(s("SGH Meier,")), s("Sehr geehrter Herr Meier,"));
    EXPECT_EQ(QuyExpandSalutationCodes(s("SGX Meier, SGE Schulz")),
              s("Sehr geehrte Familie Meier, Sehr geehrte Eheleute Schulz"));
    // Codes are matched in capitals only.
    EXPECT_EQ(QuyExpandSalutationCodes(s("sgh Meier")), s("sgh Meier"));

    const QString sgh = s("SGH ");
    EXPECT_EQ(QuyReplaceSalutationCode(sgh, QString(), s("Meier")), s("SGH Meier"));
    EXPECT_EQ(QuyReplaceSalutationCode(sgh, s("SGH Meier"), s("x")), s("SGH Meier"));
    // A differing code is exchanged and the name kept, with a blank added behind it; the third
    // argument is used when the current text is empty.
    EXPECT_EQ(QuyReplaceSalutationCode(sgh, s("SGF Meier"), s("x")), s("SGH Meier "));
    EXPECT_EQ(QuyReplaceSalutationCode(s("SGF "), s("SGH"), s("x")), s("SGF "));
    EXPECT_EQ(QuyReplaceSalutationCode(sgh, s("SGDH"), s("x")), s("SGDH"));
    EXPECT_EQ(QuyReplaceSalutationCode(sgh, s("Liebe Anna"), s("x")), s("Liebe Anna"));
}

TEST(ColorNames, ReadsColourTexts)
{
    // The result holds red in the lowest byte, so the pairs of the HTML text appear in reverse
    // order.
    EXPECT_EQ(QuyHtmlColorToColor(s("#FF0000")), 0x0000FF);
    EXPECT_EQ(QuyHtmlColorToColor(s("336699")), 0x996633);
    EXPECT_EQ(QuyHtmlColorToColor(s("red")), 0x0000FF);
    EXPECT_EQ(QuyHtmlColorToColor(s("CornflowerBlue")), 0xED9564);
    // Unreadable texts yield 0, which is also the value of black.
    EXPECT_EQ(QuyHtmlColorToColor(s("#12345")), 0);
    EXPECT_EQ(QuyHtmlColorToColor(s("kein")), 0);
    EXPECT_EQ(QuyWebColorByName(s("lightgrey")), 0xD3D3D3);
    EXPECT_EQ(QuyWebColorByName(s("lightgray")), 0);
    EXPECT_EQ(QuyWebColorByName(s("Red")), 0);
    EXPECT_EQ(QuyWebColorByName(s("yellowgreen")), 0x32CD9A);

    // Differs from each real colour in the tables, so a fallback cannot pass for a hit.
    const int def = 0x123456;
    struct Case
    {
        const char* text;
        int color;
    };
    const Case names[] = {{"clRed", 0x0000FF},  {"red", 0x0000FF},  {"12", 12},
                          {"-", def},           {"12 ", def},       {"clBlue2", 0xA56E3A},
                          {"LtGray", 0xC0C0C0}, {"clBtnFace", def}, {"", def}};
    for (const Case& c : names)
        EXPECT_EQ(QuyColorNameToColor(s(c.text), def), c.color) << c.text;

    // Unlike QuyColorNameToColor, this one needs the "cl" prefix, reads "$" as hexadecimal and
    // knows clBtnFace.
    const Case idents[] = {{"clRed", 0x0000FF},
                           {"CLMONEYGREEN", 0xC0DCC0},
                           {"clBtnFace", int(0xFF00000F)},
                           {"$00FF00", 0x00FF00},
                           {"65280", 0x00FF00},
                           {"red", def},
                           {"", def}};
    for (const Case& c : idents)
        EXPECT_EQ(QuyStringToColorDef(s(c.text), def), c.color) << c.text;
}
