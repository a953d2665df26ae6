/*
 * Checks that a scrambled password can be read back with the same key only, and that text which
 * was never scrambled is refused with an exception.
 */
#include "base/errors.h"
#include "database/password_scrambler.h"

#include <gtest/gtest.h>

namespace {
const QString Key = QStringLiteral("Abcdefghijk");
}

TEST(PasswordScrambler, RoundTripsAndHidesThePassword)
{
    for (const QString& password :
         {QStringLiteral("masterkey"), QStringLiteral("Ä€ł ß"), QStringLiteral("x")}) {
        const QString scrambled = ScramblePassword(password, Key);
        // Counted in UTF-8 bytes, not characters: "x" gives 4, while "Ä€ł ß" has 10 bytes and
        // gives 22.
        EXPECT_EQ(scrambled.size(), 2 + 2 * password.toUtf8().size());
        EXPECT_FALSE(scrambled.contains(password));
        EXPECT_EQ(ScrambledPasswordDecode(scrambled, Key), password);
        // A wrong key yields a different text, not an exception.
        EXPECT_NE(ScrambledPasswordDecode(scrambled, QStringLiteral("otherkey123")), password);
    }
    EXPECT_EQ(ScramblePassword(QString(), Key), QString());
    EXPECT_EQ(ScrambledPasswordDecode(QString(), Key), QString());
}

TEST(PasswordScrambler, PlainTextDoesNotDecode)
{
    // Both texts have an odd length, which 2 + 2n never gives.
    EXPECT_THROW(ScrambledPasswordDecode(QStringLiteral("masterkey"), Key), QuyException);
    EXPECT_THROW(ScrambledPasswordDecode(QStringLiteral("ABC"), Key), QuyException);
}
