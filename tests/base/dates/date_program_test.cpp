/*
 * Tests the program date, which normally is today but can be fixed by a command line option. The
 * date is set once by QuyInitSystemDate from the current arguments and then shared by the routines
 * for today, months, years and Kita years. Each test therefore sets the arguments, initialises,
 * and only then asks.
 */
#include "base/command_line.h"
#include "base/dates/program_date.h"

#include <gtest/gtest.h>

namespace {

TDateTime d(int year, int month, int day)
{
    return TDateTime::encodeDate(year, month, day);
}

class ProgramDate : public ::testing::Test
{
protected:
    // The arguments and the date outlast a single test. They are reset in this order because the
    // initialisation reads the arguments; otherwise the fixed date would carry over into later
    // tests.
    void TearDown() override
    {
        resetCommandLineArguments();
        QuyInitSystemDate();
    }
    static void startWith(const QString& argument)
    {
        setCommandLineArguments({argument});
        QuyInitSystemDate();
    }
};

} // namespace

TEST_F(ProgramDate, OptionFixesTheDateAndItsPeriods)
{
    startWith(QStringLiteral("/Systemdatum=29.02.2024"));
    EXPECT_EQ(QuySystemDate(), d(2024, 2, 29));
    EXPECT_EQ(QuyToday(), d(2024, 2, 29));
    EXPECT_EQ(QuyThisKitaYearStart(), d(2023, 8, 1));
    EXPECT_EQ(QuyThisKitaYearEnd(), d(2024, 7, 31));
    EXPECT_EQ(QuyNextKitaYearStart(), d(2024, 8, 1));
    EXPECT_EQ(QuyPrevMonthStart(), d(2024, 1, 1));
    EXPECT_EQ(QuyThisMonthStart(), d(2024, 2, 1));
    EXPECT_EQ(QuyThisMonthEnd(), d(2024, 2, 29));
    EXPECT_EQ(QuyNextMonthStart(), d(2024, 3, 1));
    EXPECT_EQ(QuyThisYearStart(), d(2024, 1, 1));
    EXPECT_EQ(QuyThisYearEnd(), d(2024, 12, 31));
    EXPECT_EQ(QuyPrevYearStart(), d(2023, 1, 1));
    EXPECT_EQ(QuyPrevYearEnd(), d(2023, 12, 31));
    EXPECT_EQ(QuyNextYearStart(), d(2025, 1, 1));
    EXPECT_EQ(QuyNextYearEnd(), d(2025, 12, 31));

    // The "now" routines add the real time of day to the fixed date.
    EXPECT_EQ(QuySystemNow().datePart(), d(2024, 2, 29));
    EXPECT_EQ(QuyNow().datePart(), d(2024, 2, 29));
    // The two clock readings happen one after the other, so they may differ slightly; 0.001 of a
    // day is about 86 seconds.
    EXPECT_NEAR(QuySystemNow().timePart().value(), QuyClockNow().timePart().value(), 0.001);
    EXPECT_NE(QuyClockNow().datePart(), d(2024, 2, 29));
}

TEST_F(ProgramDate, ReadsShortGermanAndIsoDates)
{
    // The option name is matched regardless of case, and 3.4.21 is read day first, as 3 April
    // 2021.
    startWith(QStringLiteral("/SYSTEMDATUM=3.4.21"));
    EXPECT_EQ(QuySystemDate(), d(2021, 4, 3));
    startWith(QStringLiteral("/systemdatum=2021-12-24"));
    EXPECT_EQ(QuySystemDate(), d(2021, 12, 24));
    EXPECT_EQ(QuyThisKitaYearStart(), d(2021, 8, 1));
}

TEST_F(ProgramDate, UnreadableOptionFallsBackToToday)
{
    const TDateTime today = TDateTime::currentDateTime().datePart();
    // The four arguments are an impossible date, a word, an empty value and a different option;
    // none of them may stop the start.
    for (const char* argument :
         {"/Systemdatum=31.02.2024", "/Systemdatum=morgen", "/Systemdatum=", "/Anderes=1"}) {
        startWith(QString::fromUtf8(argument));
        EXPECT_EQ(QuySystemDate(), today) << argument;
    }
}
