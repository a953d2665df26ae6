#include "framework/tools/tools_budget_bar.h"

#include <QBarSeries>
#include <QBarSet>
#include <gtest/gtest.h>

namespace {

struct Bar
{
    QString caption;
    double value;
    QColor colour;
};

QList<Bar> barsOf(const QBarSeries& series)
{
    QList<Bar> bars;
    for (QBarSet* set : series.barSets())
        bars.append({set->label(), set->at(0), set->color()});
    return bars;
}

const QColor green(0, 128, 0);
const QColor red(255, 0, 0);
const QColor silver(192, 192, 192);

} // namespace

TEST(ToolsBudgetBar, ExpenseBudget)
{
    QBarSeries series;
    series.append(new QBarSet(QStringLiteral("alt")));

    SetBudgetBarSeries(&series, Currency(-120), Currency(100));
    EXPECT_TRUE(series.isLabelsVisible());
    auto bars = barsOf(series);
    ASSERT_EQ(bars.size(), 2);
    EXPECT_EQ(bars[0].caption, QStringLiteral("Ausgabe-Budget"));
    EXPECT_EQ(bars[0].value, 100.0);
    EXPECT_EQ(bars[0].colour, silver);
    EXPECT_EQ(bars[1].caption, QStringLiteral("Ist"));
    EXPECT_EQ(bars[1].value, 120.0);
    EXPECT_EQ(bars[1].colour, red);

    SetBudgetBarSeries(&series, Currency(-80), Currency(100));
    bars = barsOf(series);
    ASSERT_EQ(bars.size(), 2);
    EXPECT_EQ(bars[1].value, 80.0);
    EXPECT_EQ(bars[1].colour, green);
}

TEST(ToolsBudgetBar, IncomeBudget)
{
    QBarSeries series;
    SetBudgetBarSeries(&series, Currency(150), Currency(-100));
    auto bars = barsOf(series);
    ASSERT_EQ(bars.size(), 2);
    EXPECT_EQ(bars[0].caption, QStringLiteral("Einnahme-Budget"));
    EXPECT_EQ(bars[0].value, 100.0);
    EXPECT_EQ(bars[1].value, 150.0);
    EXPECT_EQ(bars[1].colour, green);

    SetBudgetBarSeries(&series, Currency(80), Currency(-100));
    EXPECT_EQ(barsOf(series)[1].colour, red);
}
