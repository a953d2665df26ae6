/*
 * Checks that the first run of exactly four dotted numbers is taken from a server text, numbers
 * after it are ignored, and a text without one gives four zeros.
 */
#include "database/server_version.h"

#include <gtest/gtest.h>

TEST(ServerVersion, FirstGroupOfFourDottedNumbers)
{
    struct Case
    {
        const char* text;
        std::array<int, 4> numbers;
    };
    // In 1.2.3.99999999999 the last number overflows int and becomes 0, while the other three
    // stay.
    const Case cases[] = {
        {"LI-V3.0.11.33637 Firebird 3.0", {3, 0, 11, 33637}},
        {"WI-V6.3.10.1 Firebird 5.0.1.2", {6, 3, 10, 1}},
        {"x1.2.3 4.05.6.7.8", {4, 5, 6, 7}},
        {"1.2.3.4.5", {1, 2, 3, 4}},
        {"12.34.56.78", {12, 34, 56, 78}},
        {"1.2.x 9.8.7.6", {9, 8, 7, 6}},
        {"1..2.3.4", {0, 0, 0, 0}},
        {"Firebird 3.0", {0, 0, 0, 0}},
        {"1.2.3.", {0, 0, 0, 0}},
        {"1.2.3.99999999999", {1, 2, 3, 0}},
        {"3.0.11.٣", {0, 0, 0, 0}},
        {"", {0, 0, 0, 0}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ServerVersionNumbers(QString::fromUtf8(c.text)), c.numbers) << c.text;
}
