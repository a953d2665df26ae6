/*
 * Works through the rules for charging part of a month, by days, working days, half months or a
 * cut-off day. Most functions return the amount and write the share of the month into a factor
 * passed by reference. The two are checked separately, because some rules round the daily rate
 * first and the amount then differs from amount times factor. The dates are chosen so that each
 * expected value can be counted on a calendar.
 */
#include "services/tools/tools_part_month.h"

#include <gtest/gtest.h>

namespace {

TDateTime d(int year, int month, int day)
{
    return TDateTime::encodeDate(year, month, day);
}

Currency amount(const char* text)
{
    // The result is used without a check, so the text has to be a valid number with a decimal
    // point.
    return *Currency::fromPlainText(QString::fromLatin1(text));
}

// The state decides which holidays are taken off the working days.
constexpr int stateBW = 0;
constexpr int stateNW = 9;

} // namespace

TEST(ToolsPartMonth, DayShares)
{
    double factor = 0;
    // A year's amount is 1200, and 1200 / 365 = 3.2877 is rounded to 3.29 before it is multiplied
    // by 10. The factor stays unrounded.
    EXPECT_EQ(AnteilTage365(10, 100, factor), amount("32.90")); // 3.29 a day
    EXPECT_DOUBLE_EQ(factor, 120.0 / 365.0);
    EXPECT_EQ(AnteilTage365Genau(10, 100, factor), amount("32.877")); // 3.2877 a day
    EXPECT_DOUBLE_EQ(factor, 120.0 / 365.0);

    // February 2024 has 29 days: 100 / 29 = 3.4483, rounded to 3.45 a day. The exact variant below
    // keeps four decimals and gives 34.483.
    EXPECT_EQ(AnteilMonatstage(10, d(2024, 2, 5), 100, factor), amount("34.50")); // 3.45 a day
    EXPECT_DOUBLE_EQ(factor, 10.0 / 29.0);
    EXPECT_EQ(AnteilMonatstageGenau(10, d(2024, 2, 5), 100, factor), amount("34.483"));

    // Here the daily rate is not rounded first: 100 * 10 / 30 gives 33.33, where 3.33 a day would
    // give 33.30.
    EXPECT_EQ(AnteilDurch30(10, 100, factor), amount("33.33"));
    EXPECT_DOUBLE_EQ(factor, 10.0 / 30.0);
    // Halves of a cent go away from zero on both sides.
    EXPECT_EQ(AnteilDurch30(15, amount("0.15"), factor), amount("0.08"));
    EXPECT_EQ(AnteilDurch30(15, amount("-0.15"), factor), amount("-0.08"));
}

TEST(ToolsPartMonth, AZeroAmountGivesZeroButTheFactorStillCounts)
{
    double factor = 0;
    EXPECT_EQ(AnteilMonatstage(10, d(2024, 2, 5), 0, factor), Currency(0));
    EXPECT_DOUBLE_EQ(factor, 10.0 / 29.0);
    EXPECT_EQ(AnteilArbeitstage20(stateBW, false, d(2024, 7, 1), d(2024, 7, 10), 0, factor),
              Currency(0));
    // The 1st to 10th of July hold 8 working days, and 8 / 20 = 0.4 although there is nothing to
    // charge.
    EXPECT_DOUBLE_EQ(factor, 0.4);
}

TEST(ToolsPartMonth, WorkingDaysOfTheState)
{
    // May 2024 in North Rhine-Westphalia: 23 weekdays, four of them holidays; 1 to 10 May holds
    // six working days (1 and 9 May are holidays).
    double factor = 0;
    // 23 weekdays less four holidays leave 19, and 100 * 6 / 19 = 31.58.
    EXPECT_EQ(AnteilArbeitstage(stateNW, d(2024, 5, 1), d(2024, 5, 10), 100, factor),
              amount("31.58"));
    EXPECT_DOUBLE_EQ(factor, 6.0 / 19.0);
}

TEST(ToolsPartMonth, TwentyAndThirtyDayMonths)
{
    // July 2024 in Baden-Württemberg has no holiday and starts on a Monday.
    struct Case
    {
        const char* what;
        // Says whether there is a gap before the start date. The thirty-day table leaves it false,
        // as that function does not take it.
        bool gap;
        TDateTime from;
        TDateTime to;
        const char* result;
        double factor;
    };
    const Case twenty[] = {
        {"whole month", false, d(2024, 7, 1), d(2024, 7, 31), "100", 1.0},
        {"whole month with gap", true, d(2024, 7, 1), d(2024, 7, 31), "100", 1.0},
        {"first to 10th: 8 working days", false, d(2024, 7, 1), d(2024, 7, 10), "40", 0.4},
        {"from 15th follows on: 20 less 10", false, d(2024, 7, 15), d(2024, 7, 20), "50", 0.5},
        {"from 15th after a gap: 13", true, d(2024, 7, 15), d(2024, 7, 31), "65", 0.65},
        {"22 working days are capped", true, d(2024, 7, 2), d(2024, 7, 31), "100", 1.0},
    };
    for (const Case& c : twenty) {
        double factor = 0;
        EXPECT_EQ(AnteilArbeitstage20(stateBW, c.gap, c.from, c.to, 100, factor), amount(c.result))
            << c.what;
        EXPECT_DOUBLE_EQ(factor, c.factor) << c.what;
    }

    const Case thirty[] = {
        {"February counts 30", false, d(2024, 2, 1), d(2024, 2, 29), "100", 1.0},
        {"first to 10th", false, d(2024, 7, 1), d(2024, 7, 10), "33.33", 10.0 / 30},
        {"from 15th: 30 less 14", false, d(2024, 7, 15), d(2024, 7, 31), "53.33", 16.0 / 30},
        {"from 31st: nothing", false, d(2024, 7, 31), d(2024, 7, 31), "0", 0.0},
    };
    for (const Case& c : thirty) {
        // Starts with an impossible value, so that a factor of 0 must have been written by the
        // function.
        double factor = -1;
        EXPECT_EQ(AnteilTage30(c.from, c.to, 100, factor), amount(c.result)) << c.what;
        EXPECT_DOUBLE_EQ(factor, c.factor) << c.what;
    }
}

TEST(ToolsPartMonth, HalfMonth)
{
    struct Case
    {
        int fromDay;
        int toDay;
        bool nextContractNextDay;
        double factor;
    };
    // September has 30 days. Up to the end of the month, a start by the 14th counts in full and
    // one on the 15th counts half. From the 1st, an end on the 13th gives nothing, on the 14th
    // half and on the 15th the whole month. The 2nd to 20th touches neither end and gives nothing.
    const Case cases[] = {
        {10, 30, false, 1.0}, {14, 30, false, 1.0}, {15, 30, false, 0.5}, {2, 20, false, 0.0},
        {1, 13, true, 0.0},   {1, 14, true, 0.5},   {1, 14, false, 0.5},  {1, 15, false, 1.0},
    };
    for (const Case& c : cases) {
        const TDateTime to = d(2024, 9, c.toDay);
        // The following contract starts the day after the end; an empty date means that there is
        // none.
        const TDateTime next = c.nextContractNextDay ? to + 1 : TDateTime();
        double factor = -1;
        EXPECT_EQ(AnteilHalbmonat(d(2024, 9, c.fromDay), to, next, 100, factor),
                  Currency(100) * c.factor)
            << c.fromDay << ".." << c.toDay;
        EXPECT_DOUBLE_EQ(factor, c.factor) << c.fromDay << ".." << c.toDay;
    }
}

TEST(ToolsPartMonth, CutOffDay)
{
    struct Case
    {
        int fromDay;
        bool gap;
        double halfRule;
        double wholeRule;
    };
    // Cut-off day 15.
    const Case cases[] = {
        {1, false, 1.0, 0.0}, {1, true, 1.0, 1.0},   {10, true, 1.0, 1.0},  {15, true, 1.0, 1.0},
        {20, true, 0.5, 0.0}, {10, false, 0.0, 0.0}, {20, false, 0.0, 1.0},
    };
    for (const Case& c : cases) {
        const TDateTime from = d(2024, 9, c.fromDay);
        double factor = -1;
        EXPECT_EQ(AnteilStichtagHalb(15, c.gap, from, 100, factor), Currency(100) * c.halfRule)
            << c.fromDay << " gap " << c.gap;
        EXPECT_DOUBLE_EQ(factor, c.halfRule);
        EXPECT_EQ(AnteilStichtag(15, c.gap, from, 100, factor), Currency(100) * c.wholeRule)
            << c.fromDay << " gap " << c.gap;
        EXPECT_DOUBLE_EQ(factor, c.wholeRule);
    }
}

TEST(ToolsPartMonth, ThirtyDaysUpToTenCents)
{
    // The daily rate is rounded first: 3.33 * 10 = 33.30 needs no further step. The unrounded
    // 33.333 would have gone up to 33.40.
    EXPECT_EQ(AnteilTage30AufZehnCent(10, 100), amount("33.30"));  // already ten cents
    EXPECT_EQ(AnteilTage30AufZehnCent(7, 100), amount("23.40"));   // 23.31 rounded up
    EXPECT_EQ(AnteilTage30AufZehnCent(7, -100), amount("-23.40")); // away from zero
    EXPECT_EQ(AnteilTage30AufZehnCent(7, 0), Currency(0));
}
