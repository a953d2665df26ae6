/*
 * Turns a budget and an actual amount into two chart bars, switching signs first so that both
 * compare as plain sizes.
 */
#include "framework/tools/tools_budget_bar.h"

namespace {

const QColor green(0, 128, 0);
const QColor red(255, 0, 0);
const QColor silver(192, 192, 192);

} // namespace

QList<TBudgetBalken> BudgetBalken(Currency ist, Currency budget)
{
    QString caption;
    QColor overBudget;
    QColor withinBudget;
    if (budget < Currency(0)) {
        caption = QStringLiteral("Einnahme-Budget");
        budget = -budget;
        overBudget = green;
        withinBudget = red;
    } else {
        caption = QStringLiteral("Ausgabe-Budget");
        // An expense of -120 against a budget of 100 becomes 120 and is red; exactly 100 still
        // counts as within.
        ist = -ist;
        overBudget = red;
        withinBudget = green;
    }
    return {{caption, budget.toDouble(), silver},
            {QStringLiteral("Ist"), ist.toDouble(), ist > budget ? overBudget : withinBudget}};
}
