/*
 * Tests the building and checking of IBANs. A German IBAN is put together from bank code and
 * account, either strictly or from free text whose digits are picked out first, and validation
 * recomputes the check digits. Wrong digits or a wrong length give false, but a character that
 * cannot occur in an IBAN raises an error, which errorOf turns into text for comparing.
 */
#include "base/errors.h"
#include "base/banking/iban.h"

#include <gtest/gtest.h>

namespace {

// The message of the error the call raises; empty when it raises none.
template <typename Call> QString errorOf(Call call)
{
    // Only QuyException is turned into text; another exception passes through and fails the test.
    try {
        call();
    } catch (const QuyException& e) {
        return e.message();
    }
    return {};
}

} // namespace

TEST(IbanCheckDigits, GermanIbanFromBankCodeAndAccount)
{
    // The bank code loses its blanks and the nine-digit account gains a leading zero: DE89,
    // 37040044, 0532013000.
    EXPECT_EQ(BlzKontoTextToIBAN(QStringLiteral("370 400 44"), QStringLiteral("532013000")),
              QStringLiteral("DE89370400440532013000"));
    EXPECT_TRUE(IsValidIBAN(QStringLiteral("DE89370400440532013000")));
    EXPECT_FALSE(IsValidIBAN(QStringLiteral("DE88370400440532013000")));
}

TEST(IbanCheckDigits, ValidatesIbansOfOtherCountries)
{
    EXPECT_TRUE(IsValidIBAN(QStringLiteral("GB82WEST12345698765432")));
    EXPECT_TRUE(IsValidIBAN(QStringLiteral("AT611904300234573201")));
    EXPECT_TRUE(IsValidIBAN(QStringLiteral("NL91ABNA0417164300")));
    EXPECT_FALSE(IsValidIBAN(QStringLiteral("NL91ABNA0417164301")));
    // Single-digit check values are written with a leading zero.
    EXPECT_TRUE(IsValidIBAN(QStringLiteral("DE02120300000000202051")));
    EXPECT_FALSE(IsValidIBAN(QStringLiteral("DE2120300000000202051")));
}

TEST(IbanCheckDigits, TrimsButNeverSkipsCharactersInside)
{
    EXPECT_TRUE(IsValidIBAN(QStringLiteral("  DE89370400440532013000\t")));
    // Four characters are just country and check digits, with no account behind them; this gives
    // false and no error.
    EXPECT_FALSE(IsValidIBAN(QStringLiteral("DE89")));
    EXPECT_FALSE(IsValidIBAN(QStringLiteral("  DE89   ")));

    // The message names the whole rearranged text.
    EXPECT_EQ(errorOf([] { IsValidIBAN(QStringLiteral("DE89 3704 0044 0532 0130 00")); }),
              QStringLiteral("Ungültiges Zeichen:  3704 0044 0532 0130 00DE00"));
    // Letters are not converted to upper case. The first four characters move to the end with 00
    // in place of the check digits, which is why the text ends in de00.
    EXPECT_EQ(errorOf([] { IsValidIBAN(QStringLiteral("de89370400440532013000")); }),
              QStringLiteral("Ungültiges Zeichen: 370400440532013000de00"));
    // Called directly, the function takes its text as already arranged, so the message repeats it
    // unchanged.
    EXPECT_EQ(errorOf([] { IbanCheckDigits(QStringLiteral("12a4")); }),
              QStringLiteral("Ungültiges Zeichen: 12a4"));
}

TEST(IbanCheckDigits, BankCodeAndAccountArePaddedAndCut)
{
    // Seven digits are filled on the left to 03704004 and the account 1 to 0000000001, which makes
    // 4 + 8 + 10 = 22 characters.
    const QString sevenDigitBank = BlzKontoToIBAN(QStringLiteral("3704004"), QStringLiteral("1"));
    EXPECT_EQ(sevenDigitBank.size(), 22);
    EXPECT_EQ(sevenDigitBank.mid(4), QStringLiteral("037040040000000001"));
    EXPECT_TRUE(IsValidIBAN(sevenDigitBank));

    // An account that is too long keeps its first ten digits: 053201300099 becomes 0532013000.
    EXPECT_EQ(BlzKontoToIBAN(QStringLiteral("37040044"), QStringLiteral("053201300099")),
              BlzKontoToIBAN(QStringLiteral("37040044"), QStringLiteral("0532013000")));
    EXPECT_EQ(BlzKontoToIBAN(QStringLiteral(" 37040044 "), QStringLiteral(" 532013000 ")),
              QStringLiteral("DE89370400440532013000"));

    // If either part is blank there is no IBAN at all, rather than one padded with zeros.
    EXPECT_EQ(BlzKontoToIBAN(QStringLiteral("37040044"), QString()), QString());
    EXPECT_EQ(BlzKontoToIBAN(QStringLiteral("   "), QStringLiteral("532013000")), QString());
}

TEST(IbanCheckDigits, TextInputsUseTheirDigitsOnly)
{
    EXPECT_EQ(BlzKontoTextToIBAN(QStringLiteral("370 400 44"), QStringLiteral("0532-013000")),
              BlzKontoToIBAN(QStringLiteral("37040044"), QStringLiteral("0532013000")));
    // Text without a single digit counts as blank.
    EXPECT_EQ(BlzKontoTextToIBAN(QStringLiteral("BLZ"), QStringLiteral("532013000")), QString());
    EXPECT_EQ(BlzKontoTextToIBAN(QStringLiteral("37040044"), QStringLiteral("-")), QString());
}
