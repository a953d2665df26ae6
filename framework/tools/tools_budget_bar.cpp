#include "framework/tools/tools_budget_bar.h"

#include <QBarSeries>
#include <QBarSet>
#include <QColor>

namespace {

const QColor green(0, 128, 0);
const QColor red(255, 0, 0);
const QColor silver(192, 192, 192);

void addBar(QBarSeries* series, const QString& caption, Currency value, const QColor& colour)
{
    auto* set = new QBarSet(caption);
    set->setColor(colour);
    set->append(value.toDouble());
    series->append(set);
}

} // namespace

void SetBudgetBarSeries(QBarSeries* series, Currency ist, Currency budget)
{
    series->clear();
    series->setLabelsVisible(true);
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
        ist = -ist;
        overBudget = red;
        withinBudget = green;
    }
    addBar(series, caption, budget, silver);
    addBar(series, QStringLiteral("Ist"), ist, ist > budget ? overBudget : withinBudget);
}
