/*
 * Exports the function through which the program gets its chart factory; each widget made belongs
 * to the parent passed in.
 */
#include "cashbook/charts/module/budget_chart_view.h"
#include "cashbook/charts/module/statistik_chart_view.h"

namespace {

class ChartViews : public TChartModule
{
public:
    TStatistikChartView* NewStatistikChart(QWidget* parent,
                                           std::function<void(int)> clicked) const override
    {
        return new StatistikChartView(parent, std::move(clicked));
    }
    TBudgetChartView* NewBudgetChart(QWidget* parent) const override
    {
        return new BudgetChartView(parent);
    }
};

} // namespace

// C linkage keeps the name unmangled, so that a lookup by the text in ChartModuleFunction finds
// it.
extern "C" Q_DECL_EXPORT const TChartModule* VtChartModule()
{
    static const ChartViews module;
    return &module;
}
