/*
 * Draws each budget bar as a bar set of its own in a series that lasts as long as the chart, so
 * new bars replace only the sets.
 */
#include "cashbook/charts/module/budget_chart_view.h"

#include <QBarSeries>
#include <QBarSet>
#include <QChart>

BudgetChartView::BudgetChartView(QWidget* parent) : QChartView(new QChart, parent)
{
    chart()->legend()->hide();
    series_ = new QBarSeries(chart());
    series_->setLabelsVisible(true);
    chart()->addSeries(series_);
}

void BudgetChartView::SetBalken(const QList<TBudgetBalken>& balken)
{
    // The series owns its sets, and clear() deletes them.
    series_->clear();
    for (const TBudgetBalken& bar : balken) {
        auto* set = new QBarSet(bar.Beschriftung);
        set->setColor(bar.Farbe);
        set->append(bar.Wert);
        series_->append(set);
    }
}
