/*
 * Checks small helpers that turn flags and numbers into texts, and a start option that counts only
 * on a developer machine. That last test changes the global command line and developer flag and
 * restores both.
 */
#include "base/command_line.h"
#include "base/developer_flag.h"
#include "services/tools/tools_general.h"

#include <gtest/gtest.h>

TEST(ToolsGeneral, PaymentKindFilter)
{
    // The second flag adds E, the outer two add B and L. Without a flag the brackets remain, but
    // empty.
    EXPECT_EQ(ZahlartFilter(true, false, true), QStringLiteral("(\"B\",\"L\")"));
    EXPECT_EQ(ZahlartFilter(true, true, true), QStringLiteral("(\"B\",\"E\",\"L\")"));
    EXPECT_EQ(ZahlartFilter(false, true, false), QStringLiteral("(\"E\")"));
    EXPECT_EQ(ZahlartFilter(false, false, false), QStringLiteral("()"));
}

TEST(ToolsGeneral, MealMoneyInputKindCaptions)
{
    EXPECT_EQ(GetEGEingabeArtBez(1), QStringLiteral("Essengeld Kinder"));
    EXPECT_EQ(GetEGEingabeArtBez(2), QStringLiteral("Essengeld Mitarbeiter"));
    // An unknown number gives an empty text instead of an error.
    EXPECT_EQ(GetEGEingabeArtBez(3), QString());
}

TEST(ToolsGeneral, FirstStepsAreSkippedOnlyOnADeveloperMachine)
{
    const bool developer = QuyIsMeinComputer();
    setCommandLineArguments({QStringLiteral("/ohneErsteSchritte")});
    QuySetMeinComputer(true);
    EXPECT_TRUE(OhneErsteSchritte());
    // The option is still set at this point, so the developer flag alone makes the difference.
    QuySetMeinComputer(false);
    EXPECT_FALSE(OhneErsteSchritte());
    QuySetMeinComputer(true);
    // Now the other way round: the flag is on, but a different option is given.
    setCommandLineArguments({QStringLiteral("/Systemdatum=01.01.2024")});
    EXPECT_FALSE(OhneErsteSchritte());
    resetCommandLineArguments();
    QuySetMeinComputer(developer);
}
