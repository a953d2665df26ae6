/*
 * Shows two statistics windows in turn and then shows both again, to prove that a repeated call
 * activates the existing child of the main window instead of adding another.
 */
#include "cashbook/statistics/am_qiv_statistik_01.h"
#include "cashbook/statistics/am_qiv_statistik_02.h"
#include "tests/cashbook/cash_window_fixture.h"

#include <gtest/gtest.h>

using namespace vt::test;

namespace {

class StatistikChildTest : public CashWindowTest
{
protected:
    void SetUp() override
    {
        CashWindowTest::SetUp();
        openOn("15.03.2025");
    }
};

} // namespace

TEST_F(StatistikChildTest, EachStatisticIsOneRegisteredChildBroughtForwardAgain)
{
    QuyShowStatistik01(&main());
    Tam_qivStatistik_01* chart = am_qivStatistik_01();
    QuyShowStatistik02(&main());
    Tam_qivStatistik_02* own = am_qivStatistik_02();
    EXPECT_EQ(main().ActiveChild(), own);

    QuyShowStatistik01(&main());
    EXPECT_EQ(am_qivStatistik_01(), chart);
    EXPECT_EQ(main().ActiveChild(), chart);
    QuyShowStatistik02(&main());
    EXPECT_EQ(am_qivStatistik_02(), own);
    EXPECT_EQ(main().ActiveChild(), own);
    // Four show calls leave two children, so the repeats added none and the fixture brings none of
    // its own.
    EXPECT_EQ(main().Childs().size(), 2);
}
