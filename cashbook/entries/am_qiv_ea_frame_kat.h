#pragma once

#include "cashbook/entries/am_qiv_ea_frame.h"

class QLabel;
class TBudgetChartView;

// The entry list of a category with, below it, the budget that covers the current entry's date
// as a bar chart against the category's actual turnover in the budget's period; without such a
// budget a line says so.
class Tam_QivEAFrameKAT : public Tam_QivEAFrame
{
    Q_OBJECT

public:
    explicit Tam_QivEAFrameKAT(QWidget* parent = nullptr);

    QAction* ax_BudgetBearbeiten;

private:
    void showBudget();

    QWidget* pa_Budget;
    QLabel* lb_Budget;
    TBudgetChartView* ch_Budget;
};
