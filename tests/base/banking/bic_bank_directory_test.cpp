/*
 * Tests the built-in bank directory: the form of its rows, then the lookup by bank code and the
 * test for a known BIC. The two lookups differ on purpose in the tests: bank codes must match
 * exactly, BICs may have outer blanks and lower case.
 */
#include "base/banking/bank_directory.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

TEST(BicBankDirectory, EveryRowIsWellFormed)
{
    const QRegularExpression bankCode(QStringLiteral("^[0-9]{8}$"));
    const QRegularExpression bic(QStringLiteral("^[A-Z0-9]{8}([A-Z0-9]{3})?$"));
    bool someNameHasAnUmlaut = false;
    for (const QuyBankDirectoryEntry& row : QuyBankDirectory()) {
        ASSERT_TRUE(bankCode.match(QLatin1String(row.bankCode)).hasMatch()) << row.bankCode;
        ASSERT_TRUE(bic.match(QLatin1String(row.bic)).hasMatch()) << row.bic;
        ASSERT_EQ(qstrlen(row.checkMethod), 2u) << row.bankCode;
        const QString name = QString::fromUtf8(row.shortName);
        // Decoding puts the replacement character where the bytes are not valid UTF-8, so this
        // finds names stored in another encoding.
        ASSERT_FALSE(name.contains(QChar::ReplacementCharacter)) << row.bankCode;
        ASSERT_LE(name.size(), 27) << row.bankCode;
        someNameHasAnUmlaut =
            someNameHasAnUmlaut || name.contains(QRegularExpression(QStringLiteral("[äöüÄÖÜß]")));
    }
    // The row checks would also pass if umlauts had been lost throughout the table; at least one
    // must survive.
    EXPECT_TRUE(someNameHasAnUmlaut);
}

TEST(BicBankDirectory, FindsTheMainOfficeOfABankCodeExactly)
{
    const QuyBankDirectoryEntry* row = QuyFindBankCode(QStringLiteral("37040044"));
    ASSERT_NE(row, nullptr);
    EXPECT_STREQ(row->bic, "COBADEFFXXX");
    // A leading blank or a missing digit finds nothing, so callers have to clean the input first.
    EXPECT_EQ(QuyFindBankCode(QStringLiteral(" 37040044")), nullptr);
    EXPECT_EQ(QuyFindBankCode(QStringLiteral("3704004")), nullptr);
    EXPECT_EQ(QuyFindBankCode(QString()), nullptr);
}

TEST(BicBankDirectory, KnowsBicsTrimmedAndInAnyCase)
{
    EXPECT_TRUE(QuyIsKnownBic(QStringLiteral("COBADEFFXXX")));
    EXPECT_TRUE(QuyIsKnownBic(QStringLiteral(" cobadeffxxx ")));
    EXPECT_FALSE(QuyIsKnownBic(QStringLiteral("QQQQDEQQXXX")));
    EXPECT_FALSE(QuyIsKnownBic(QString()));
}
