/*
 * A chart view that is its own TBudgetChartView, so Widget() returns the object itself.
 */
#pragma once

#include "cashbook/charts/charts.h"

#include <QChartView>

class QBarSeries;

class BudgetChartView : public QChartView, public TBudgetChartView
{
    Q_OBJECT

public:
    explicit BudgetChartView(QWidget* parent);

    QWidget* Widget() override { return this; }
    void SetBalken(const QList<TBudgetBalken>& balken) override;

private:
    QBarSeries* series_;
};
