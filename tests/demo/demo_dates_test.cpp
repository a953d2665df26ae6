/*
 * Checks the date arithmetic and the cyclic choices of the demo data generator. A reference date
 * set first decides how far frame dates move, and the window for valid dates is derived from it
 * too. Later tests draw random birth dates and workdays and check only their bounds, then step
 * through the round robins. The expected values assume the program date of the fixture, in
 * December 2026.
 */
#include "base/dates/date_format.h"
#include "base/dates/holidays.h"
#include "demo/dm_demo.h"
#include "tests/demo/demo_fixture.h"

#include <gtest/gtest.h>

namespace vt::test {
namespace {

class DemoDatesTest : public DemoTest
{
protected:
    // Converts to a date and back to text, so the expectations can be written in the same form as
    // the input.
    QString frame(const char* text)
    {
        return QuyDateToStr(demo._StrToDemoDate(QLatin1String(text)));
    }
    // The text of the internal error that the call raises.
    template <typename Call> QString error(Call call)
    {
        try {
            call();
        } catch (const std::exception& e) {
            return QString::fromUtf8(e.what());
        }
        // An empty text means that nothing was raised, and a contains() check on it then fails.
        return QString();
    }

    StubDemo demo;
};

// Frame dates move by the whole months from the reference year to the program year (2026).
TEST_F(DemoDatesTest, FrameDatesMoveIntoTheProgramYear)
{
    demo._SetDemoDatum("01.01.2008", false);
    // 2026 - 2008 is 18 years, and 18 x 12 = 216 months. August 2007 moved by 216 months is August
    // 2025.
    EXPECT_EQ(demo.MonthShift(), 216);
    EXPECT_EQ(frame("01.08.2007"), "01.08.2025");
    EXPECT_EQ(demo.DemoDateToStr(date(2025, 8, 1)), "01.08.2007");
    EXPECT_TRUE(demo.IsBeforeYearEnd(date(2008, 12, 31)));
    EXPECT_FALSE(demo.IsBeforeYearEnd(date(2009, 1, 1)));

    demo._SetDemoDatum("01.01.2007", false);
    // A second call replaces the first reference date: 19 years x 12 = 228 months.
    EXPECT_EQ(demo.MonthShift(), 228);
    EXPECT_EQ(frame("31.12.2006"), "31.12.2025");
    EXPECT_EQ(demo._StrToDemoDate(""), TDateTime());

    // Without shift the dates stay, the window still follows the reference year.
    demo._SetDemoDatum("01.01.2012", true);
    EXPECT_EQ(frame("31.10.2007"), "31.10.2007");
    // The window reaches ten years to either side of the reference year 2012.
    EXPECT_EQ(demo.WindowStart(), date(2002, 1, 1));
    EXPECT_EQ(demo.WindowEnd(), date(2022, 1, 1));

    // Three months back from December 2026 is September. Two months counted from there are
    // September and October, hence the end on 31 October; zero months give the null date.
    EXPECT_EQ(demo.MonthsBack(3), date(2026, 9, 1));
    EXPECT_EQ(demo.MonthEndAfter(3, 2), date(2026, 10, 31));
    EXPECT_EQ(demo.MonthEndAfter(3, 0), TDateTime());
}

TEST_F(DemoDatesTest, WrongDatesAndTypesRaiseTheGeneratorsErrors)
{
    EXPECT_TRUE(error([&] {
                    demo._SetDemoDatum("32.13.2008", false);
                }).contains("_SetDemoDatum(32.13.2008) ist falsch."));
    // An empty reference date is accepted but rules out frame dates. Even the empty text, which
    // otherwise gives a null date, is then an error.
    demo._SetDemoDatum("", false);
    for (const char* text : {"01.01.2008", ""})
        EXPECT_TRUE(error([&] {
                        demo._StrToDemoDate(QLatin1String(text));
                    }).contains("Es darf nicht mit _StrToDemoDate() gearbeitet werden."));
    demo._SetDemoDatum("01.01.2008", false);
    EXPECT_TRUE(error([&] {
                    demo._StrToDemoDate("irgendwann");
                }).contains("_StrToDemoDate(irgendwann) ist falsch."));
    EXPECT_TRUE(error([&] { demo._Geb("x"); }).contains("_Geb:x"));
    TDateTime geb, von, bis;
    EXPECT_TRUE(error([&] { demo._GebVonBis("Q", geb, von, bis); }).contains("_GebVonBis:Q"));
    EXPECT_TRUE(error([&] { demo._Geb("x"); }).contains("dm_Demo"));
}

// Birth dates of each care type fall into the window of their age; the care period fits them.
TEST_F(DemoDatesTest, BirthDatesAndCarePeriodsFitTheCareType)
{
    demo.SetStandardParameters(10);
    // The dates are random, so each bound is checked on twenty draws.
    for (int i = 0; i < 20; ++i) {
        // Blanks around the type and lower case are accepted.
        const TDateTime u = demo._Geb(" u ");
        // The window is one year long and half-open: its first day counts, 2025-12-16 no longer
        // does.
        EXPECT_GE(u, date(2024, 12, 16));
        EXPECT_LT(u, date(2025, 12, 16));
        const TDateTime k = demo.RandomGebK();
        EXPECT_GE(k, date(2021, 12, 16));
        EXPECT_LT(k, date(2022, 12, 16));
        TDateTime geb, von, bis;
        for (const char* type : {"U", "K", "H"}) {
            demo._GebVonBis(QLatin1String(type), geb, von, bis);
            EXPECT_LT(geb, von) << type;
            EXPECT_LT(von, bis) << type;
        }
        const TDateTime day = demo.RandomWorkdayInMonth(date(2026, 12, 1));
        EXPECT_TRUE(QuyIsWorkday(2, 9, day));
        EXPECT_GE(day, date(2026, 12, 1));
    }
}

// The round robins start after their first entry.
TEST_F(DemoDatesTest, RoundRobinsBeginWithTheSecondEntry)
{
    demo.SetStandardParameters(10);
    const auto kurz = [&](int id) {
        return value(QStringLiteral("SELECT KURZ FROM VQ_UNIVERS WHERE ID = %1").arg(id));
    };
    EXPECT_EQ(kurz(demo.NextKindKriterium()), "K2");
    EXPECT_EQ(kurz(demo.NextKindKriterium()), "K3");
    EXPECT_EQ(kurz(demo.NextKindKriterium()), "K4");
    // After the fourth entry the sequence wraps round to the first, which the starting position
    // had skipped.
    EXPECT_EQ(kurz(demo.NextKindKriterium()), "K1");
    EXPECT_EQ(kurz(demo.NextAnmeldekriterium()), "A2");
    const auto adr = [&](int id) {
        return value(QStringLiteral("SELECT KURZ FROM VQ_ADR WHERE ID = %1").arg(id));
    };
    EXPECT_EQ(adr(demo.NextKrankenkasse()), "Barmer");
    EXPECT_EQ(adr(demo.NextArzt()), "Dr. med. Kinderling");
    demo.NextArzt();
    EXPECT_EQ(adr(demo.NextArzt()), "Dr. med. Hausmann");

    TDemodatenBundesland_Record row;
    demo.GetBundesland(13, row);
    EXPECT_EQ(row.Kita1Name, "Erzgebirge");
    // The state list has 16 rows, yet 17 is answered too, with the name that 13 gives.
    demo.GetBundesland(17, row);
    EXPECT_EQ(row.Kita1Name, "Erzgebirge");
}

} // namespace
} // namespace vt::test
