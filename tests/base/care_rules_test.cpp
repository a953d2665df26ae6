/*
 * Checks the state rules that lead from a birth date to the end of Kindergarten, and from a school
 * year to the range of birth dates entering school. Tables of state, function pointer and expected
 * dates go through one loop per test, so a further rule needs only a further row. The first two
 * tests pin each direction on its own, mostly at the days where a cut-off flips the result. A
 * third feeds the ends of a cohort back into the matching end routine, and the last covers Hort
 * ends, age 14 and fixed month steps.
 */
#include "base/care_rules.h"

#include <gtest/gtest.h>

namespace {

TDateTime d(int year, int month, int day)
{
    return TDateTime::encodeDate(year, month, day);
}

using KitaEnd = TDateTime (*)(TDateTime);
using Cohort = void (*)(TDateTime&, TDateTime&, TDateTime);

} // namespace

TEST(CareRules, KitaEndFollowsTheCutOffMonthOfEachState)
{
    // The end is 31 July of the birth year plus six for children born up to the cut-off day, plus
    // seven after it. The year alone therefore describes the expected result.
    struct Case
    {
        const char* rule;
        KitaEnd routine;
        TDateTime birth;
        int endYear;
    };
    // Most rules appear as a pair of neighbouring days around the cut-off: for BW, 30 September
    // 2018 gives 2024 and 1 October 2018 gives 2025. BE, NI and NW need more rows because their
    // cut-off moves with the birth year. In BE a child born on 15 November 2010 still ends after
    // six years (2016), while one born on 15 November 2011 ends after seven (2018). The last NW
    // row adds half a day to 30 September, which must not push the birth past the cut-off.
    const Case cases[] = {
        {"BW", QuyKitaEndBW, d(2018, 9, 30), 2024},
        {"BW", QuyKitaEndBW, d(2018, 10, 1), 2025},
        {"BY", QuyKitaEndBY, d(2018, 12, 31), 2025},
        {"BB", QuyKitaEndBB, d(2018, 1, 1), 2024},
        {"RP", QuyKitaEndRP, d(2018, 8, 31), 2024},
        {"RP", QuyKitaEndRP, d(2018, 9, 1), 2025},
        {"TH", QuyKitaEndTH, d(2018, 7, 31), 2024},
        {"TH", QuyKitaEndTH, d(2018, 8, 1), 2025},
        {"HH", QuyKitaEndHH, d(2018, 6, 30), 2024},
        {"HH", QuyKitaEndHH, d(2018, 7, 1), 2025},
        {"SN", QuyKitaEndSN, d(2018, 7, 1), 2025},
        {"Standard", QuyKitaEndStandard, d(2018, 7, 1), 2025},
        {"BE", QuyKitaEndBE, d(2010, 11, 15), 2016},
        {"BE", QuyKitaEndBE, d(2011, 9, 30), 2017},
        {"BE", QuyKitaEndBE, d(2011, 11, 15), 2018},
        {"BE", QuyKitaEndBE, d(2012, 9, 30), 2018},
        {"NI", QuyKitaEndNI, d(2003, 6, 30), 2009},
        {"NI", QuyKitaEndNI, d(2002, 7, 1), 2009},
        {"NI", QuyKitaEndNI, d(2003, 7, 1), 2010},
        {"NI", QuyKitaEndNI, d(2004, 7, 31), 2010},
        {"NI", QuyKitaEndNI, d(2004, 8, 1), 2011},
        {"NI", QuyKitaEndNI, d(2005, 8, 31), 2011},
        {"NI", QuyKitaEndNI, d(2005, 9, 1), 2011},
        {"NI", QuyKitaEndNI, d(2005, 10, 1), 2012},
        {"NW", QuyKitaEndNW, d(2000, 6, 30), 2006},
        {"NW", QuyKitaEndNW, d(1999, 7, 1), 2006},
        {"NW", QuyKitaEndNW, d(2000, 7, 1), 2007},
        {"NW", QuyKitaEndNW, d(2001, 7, 31), 2007},
        {"NW", QuyKitaEndNW, d(2002, 3, 15), 2008},
        {"NW", QuyKitaEndNW, d(2003, 8, 31), 2009},
        {"NW", QuyKitaEndNW, d(2004, 8, 31), 2010},
        {"NW", QuyKitaEndNW, d(2005, 9, 30), 2011},
        {"NW", QuyKitaEndNW, d(2005, 10, 1), 2012},
        {"NW", QuyKitaEndNWTable, d(2006, 11, 15), 2013},
        {"NW", QuyKitaEndNWTable, d(2006, 9, 30) + 0.5, 2012},
    };
    // The birth date is printed as its day number, which together with the rule name identifies
    // the failing row.
    for (const Case& c : cases)
        EXPECT_EQ(c.routine(c.birth), d(c.endYear, 7, 31)) << c.rule << " " << c.birth.value();
}

TEST(CareRules, SchoolCohortsOfEachState)
{
    // Both ends of a cohort are inclusive: from is the first birth date that belongs to it and to
    // is the last.
    struct Case
    {
        const char* rule;
        Cohort routine;
        int year;
        TDateTime from, to;
    };
    // With a fixed cut-off a cohort spans twelve months, as in BW from 1 October 2017 to 30
    // September 2018. When the cut-off moves, the length changes too: BE 2017 holds only nine
    // months, since the 2016 cohort already ran to 31 December 2010, and NW 2007 holds thirteen,
    // from 1 July 2000 to 31 July 2001.
    const Case cases[] = {
        {"BW", QuySchoolCohortBW, 2024, d(2017, 10, 1), d(2018, 9, 30)},
        {"BY", QuySchoolCohortBY, 2024, d(2017, 10, 1), d(2018, 9, 30)},
        {"BB", QuySchoolCohortBB, 2024, d(2017, 10, 1), d(2018, 9, 30)},
        {"RP", QuySchoolCohortRP, 2024, d(2017, 9, 1), d(2018, 8, 31)},
        {"TH", QuySchoolCohortTH, 2024, d(2017, 8, 1), d(2018, 7, 31)},
        {"HH", QuySchoolCohortHH, 2024, d(2017, 7, 1), d(2018, 6, 30)},
        {"MV", QuySchoolCohortMV, 2024, d(2017, 7, 1), d(2018, 6, 30)},
        {"SN", QuySchoolCohortSN, 2024, d(2017, 7, 1), d(2018, 6, 30)},
        {"ST", QuySchoolCohortST, 2024, d(2017, 7, 1), d(2018, 6, 30)},
        {"Standard", QuySchoolCohortStandard, 2021, d(2014, 7, 1), d(2015, 6, 30)},
        {"BE", QuySchoolCohortBE, 2016, d(2010, 1, 1), d(2010, 12, 31)},
        {"BE", QuySchoolCohortBE, 2017, d(2011, 1, 1), d(2011, 9, 30)},
        {"BE", QuySchoolCohortBE, 2018, d(2011, 10, 1), d(2012, 9, 30)},
        {"NI", QuySchoolCohortNI, 2009, d(2002, 6, 1), d(2003, 5, 31)},
        {"NI", QuySchoolCohortNI, 2010, d(2003, 7, 1), d(2004, 7, 31)},
        {"NI", QuySchoolCohortNI, 2011, d(2004, 8, 1), d(2005, 8, 31)},
        {"NI", QuySchoolCohortNI, 2012, d(2005, 9, 1), d(2006, 9, 30)},
        {"NI", QuySchoolCohortNI, 2013, d(2006, 10, 1), d(2007, 9, 30)},
        {"NW", QuySchoolCohortNW, 2006, d(1999, 6, 1), d(2000, 5, 31)},
        {"NW", QuySchoolCohortNW, 2007, d(2000, 7, 1), d(2001, 7, 31)},
        {"NW", QuySchoolCohortNW, 2008, d(2001, 8, 1), d(2002, 7, 31)},
        {"NW", QuySchoolCohortNW, 2009, d(2002, 8, 1), d(2003, 8, 31)},
        {"NW", QuySchoolCohortNW, 2010, d(2003, 9, 1), d(2004, 8, 31)},
        {"NW", QuySchoolCohortNW, 2011, d(2004, 9, 1), d(2005, 9, 30)},
        {"NW", QuySchoolCohortNW, 2012, d(2005, 10, 1), d(2006, 9, 30)},
        {"NW", QuySchoolCohortNW, 2020, d(2013, 10, 1), d(2014, 9, 30)},
    };
    for (const Case& c : cases) {
        TDateTime from, to;
        // The routine fills from and to by reference. A day in November is passed to show that the
        // calendar year of the date counts, even after the school year has begun.
        c.routine(from, to, d(c.year, 11, 17));
        EXPECT_EQ(from, c.from) << c.rule << " " << c.year;
        EXPECT_EQ(to, c.to) << c.rule << " " << c.year;
    }
}

// The cohort entering school in a year ends Kindergarten on 31 July of that year.
TEST(CareRules, CohortsAndKitaEndsAgree)
{
    struct Pair
    {
        const char* state;
        KitaEnd end;
        Cohort cohort;
    };
    // Each row must name the two routines of the same state, since the loop compares one against
    // the other. HB is checked through the standard pair.
    const Pair pairs[] = {
        {"BW", QuyKitaEndBW, QuySchoolCohortBW},
        {"BY", QuyKitaEndBY, QuySchoolCohortBY},
        {"BE", QuyKitaEndBE, QuySchoolCohortBE},
        {"BB", QuyKitaEndBB, QuySchoolCohortBB},
        {"HH", QuyKitaEndHH, QuySchoolCohortHH},
        {"NW", QuyKitaEndNW, QuySchoolCohortNW},
        {"RP", QuyKitaEndRP, QuySchoolCohortRP},
        {"SN", QuyKitaEndSN, QuySchoolCohortSN},
        {"TH", QuyKitaEndTH, QuySchoolCohortTH},
        {"HB", QuyKitaEndStandard, QuySchoolCohortStandard},
    };
    for (const Pair& p : pairs) {
        for (int year = 2007; year <= 2026; ++year) {
            TDateTime from, to;
            // Here 1 January stands for the year, where the cohort test passes 17 November; the
            // cohort must not depend on the day.
            p.cohort(from, to, d(year, 1, 1));
            // The first and last birth dates are the ones closest to the neighbouring cohorts, so
            // a cut-off that differs by one day between the two routines shows up here. BW 2024
            // gives 1 October 2017 plus seven years and 30 September 2018 plus six, both 2024.
            EXPECT_EQ(p.end(from), d(year, 7, 31)) << p.state << " " << year;
            EXPECT_EQ(p.end(to), d(year, 7, 31)) << p.state << " " << year;
        }
    }
}

TEST(CareRules, HortEndAgeFourteenAndAgeThresholds)
{
    // Hort ends four years after the Kindergarten end of the standard rule: a birth in February
    // 2018 gives 2024 and then 2028, one in July 2018 gives 2025 and then 2029.
    EXPECT_EQ(QuyHortEnd(d(2018, 2, 15)), d(2028, 7, 31));
    EXPECT_EQ(QuyHortEnd(d(2018, 7, 15)), d(2029, 7, 31));
    EXPECT_EQ(QuyHortEndNW(d(2002, 3, 15)), d(2012, 7, 31));
    // The result is the last day of the month of the 14th birthday, so February depends on the
    // leap year: 29 in 2024, 28 in 2025.
    EXPECT_EQ(QuyEndOfMonthAge14(d(2010, 2, 15)), d(2024, 2, 29));
    EXPECT_EQ(QuyEndOfMonthAge14(d(2011, 2, 15)), d(2025, 2, 28));
    // Adding months keeps the day where the target month has it and otherwise cuts it to the last
    // one. 31 May 2022 plus 21 months lands in February 2024 and becomes the 29th.
    EXPECT_EQ(QuyIncMonth21(d(2022, 5, 31)), d(2024, 2, 29));
    EXPECT_EQ(QuyIncMonth34(d(2022, 1, 10)), d(2024, 11, 10));
    EXPECT_EQ(QuyIncMonth46(d(2022, 1, 10)), d(2025, 11, 10));
    EXPECT_EQ(QuyIncMonth60(d(2020, 2, 29)), d(2025, 2, 28));
}
