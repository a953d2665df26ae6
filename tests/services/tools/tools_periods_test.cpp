/*
 * Checks the start of the statistics period and the choice of the school-entry cohort rule against
 * fixed dates. The first test compares with literal dates. The second calls the dispatcher and the
 * rule function it should pick side by side, so it proves the choice of rule and not the dates
 * that the rule yields.
 */
#include "base/care_rules.h"
#include "services/tools/tools_periods.h"

#include <gtest/gtest.h>

namespace {

TDateTime d(int year, int month, int day)
{
    return TDateTime::encodeDate(year, month, day);
}

} // namespace

TEST(ToolsPeriods, StatisticsPeriodEndsInTheDatesMonth)
{
    const TDateTime date = d(2024, 3, 17);
    EXPECT_EQ(GetStatistikBeginn(2, date), d(2024, 2, 1));
    // The month of the date counts as the last of the period: six months ending in March 2024
    // begin in October 2023.
    EXPECT_EQ(GetStatistikBeginn(6, date), d(2023, 10, 1));
    EXPECT_EQ(GetStatistikBeginn(12, date), d(2023, 4, 1));
    // Selector 100 gives the latest 1 August not after the date: March 2024 falls back to 2023,
    // while 1 August 2024 is its own start.
    EXPECT_EQ(GetStatistikBeginn(100, date), d(2023, 8, 1));
    EXPECT_EQ(GetStatistikBeginn(100, d(2024, 8, 1)), d(2024, 8, 1));
    EXPECT_EQ(GetStatistikBeginn(0, date), d(2024, 3, 1));
    EXPECT_EQ(GetStatistikBeginn(3, date), d(2024, 3, 1));
}

TEST(ToolsPeriods, SchoolCohortFollowsTheStatesRule)
{
    using Cohort = void (*)(TDateTime&, TDateTime&, TDateTime);
    // Federal-state ids count the states alphabetically from 1; Bremen (5), Hessen (7),
    // Saarland (12) and Schleswig-Holstein (15) have no rule of their own.
    const Cohort byId[] = {
        QuySchoolCohortStandard, QuySchoolCohortBW,       QuySchoolCohortBY,
        QuySchoolCohortBE,       QuySchoolCohortBB,       QuySchoolCohortStandard,
        QuySchoolCohortHH,       QuySchoolCohortStandard, QuySchoolCohortMV,
        QuySchoolCohortNI,       QuySchoolCohortNW,       QuySchoolCohortRP,
        QuySchoolCohortStandard, QuySchoolCohortSN,       QuySchoolCohortST,
        QuySchoolCohortStandard, QuySchoolCohortTH,       QuySchoolCohortStandard,
    };
    for (const TDateTime date : {d(2009, 5, 1), d(2024, 5, 1)}) {
        // Ids 0 and 17 lie outside the sixteen states and must give the standard rule.
        for (int id = 0; id < int(std::size(byId)); ++id) {
            TDateTime from, to, expectedFrom, expectedTo;
            GetEinschulungsZeitraum(id, date, from, to);
            byId[id](expectedFrom, expectedTo, date);
            EXPECT_EQ(from, expectedFrom) << "state " << id;
            EXPECT_EQ(to, expectedTo) << "state " << id;
        }
    }
}
