/*
 * Checks three bank helpers that work on plain texts without a database: finding a BIC, dropping
 * it for German accounts and testing an IBAN. They take their input literally, so spaces or
 * lower-case letters change the answer.
 */
#include "services/tools/tools_bank.h"

#include <gtest/gtest.h>

TEST(ToolsBank, BicOfAGermanBankCode)
{
    EXPECT_EQ(BLZToBIC(QStringLiteral("37040044")), QStringLiteral("COBADEFFXXX"));
    // The code is not trimmed, so the same digits with spaces find nothing.
    EXPECT_EQ(BLZToBIC(QStringLiteral(" 37040044 ")), QString());
    EXPECT_EQ(BLZToBIC(QStringLiteral("00000000")), QString());
}

TEST(ToolsBank, BicIfForeignIban)
{
    const QString bic = QStringLiteral("COBADEFFXXX");
    EXPECT_EQ(BICIfForeignIBAN(bic, QStringLiteral("DE89370400440532013000"), true), QString());
    EXPECT_EQ(BICIfForeignIBAN(bic, QStringLiteral("DE89370400440532013000"), false), bic);
    // The country is compared by case: "de" does not count as German, and the BIC stays.
    EXPECT_EQ(BICIfForeignIBAN(bic, QStringLiteral("de89370400440532013000"), true), bic);
    EXPECT_EQ(BICIfForeignIBAN(bic, QStringLiteral("AT611904300234573201"), true), bic);
}

TEST(ToolsBank, IbanTestWithoutErrors)
{
    EXPECT_TRUE(IsValidIBANSafe(QStringLiteral("DE89370400440532013000")));
    // Only the check digits differ from the valid number above, 88 instead of 89, so the checksum
    // has to catch it.
    EXPECT_FALSE(IsValidIBANSafe(QStringLiteral("DE88370400440532013000")));
    EXPECT_FALSE(IsValidIBANSafe(QStringLiteral("DE89 3704 0044 0532 0130 00")));
    EXPECT_FALSE(IsValidIBANSafe(QStringLiteral("de89370400440532013000")));
}
