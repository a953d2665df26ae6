/*
 * Checks how an actual amount and a budget become two bars, the budget first and the actual value
 * second. A negative amount with a positive budget is an expense, the reverse an income; the bars
 * carry both without their sign.
 */
#include "framework/tools/tools_budget_bar.h"

#include <gtest/gtest.h>

namespace {

const QColor green(0, 128, 0);
const QColor red(255, 0, 0);
const QColor silver(192, 192, 192);

} // namespace

TEST(ToolsBudgetBar, ExpenseBudget)
{
    QList<TBudgetBalken> bars = BudgetBalken(Currency(-120), Currency(100));
    ASSERT_EQ(bars.size(), 2);
    EXPECT_EQ(bars[0].Beschriftung, QStringLiteral("Ausgabe-Budget"));
    EXPECT_EQ(bars[0].Wert, 100.0);
    EXPECT_EQ(bars[0].Farbe, silver);
    EXPECT_EQ(bars[1].Beschriftung, QStringLiteral("Ist"));
    EXPECT_EQ(bars[1].Wert, 120.0);
    // 120 spent of 100 is too much, hence red; 80 stays green.
    EXPECT_EQ(bars[1].Farbe, red);

    bars = BudgetBalken(Currency(-80), Currency(100));
    ASSERT_EQ(bars.size(), 2);
    EXPECT_EQ(bars[1].Wert, 80.0);
    EXPECT_EQ(bars[1].Farbe, green);
}

TEST(ToolsBudgetBar, IncomeBudget)
{
    auto bars = BudgetBalken(Currency(150), Currency(-100));
    ASSERT_EQ(bars.size(), 2);
    EXPECT_EQ(bars[0].Beschriftung, QStringLiteral("Einnahme-Budget"));
    EXPECT_EQ(bars[0].Wert, 100.0);
    EXPECT_EQ(bars[1].Wert, 150.0);
    // Income turns the colours round: 150 of an expected 100 is green, 80 is red.
    EXPECT_EQ(bars[1].Farbe, green);

    EXPECT_EQ(BudgetBalken(Currency(80), Currency(-100))[1].Farbe, red);
}
