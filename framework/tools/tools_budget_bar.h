#pragma once

#include "base/currency.h"

#include <QColor>
#include <QList>
#include <QString>

// A bar of a budget chart.
struct TBudgetBalken
{
    QString Beschriftung;
    double Wert = 0;
    QColor Farbe;
    bool operator==(const TBudgetBalken&) const = default;
};

// The bars of a budget and the actual amount against it. A negative budget is an income budget
// ("Einnahme-Budget"): the actual is green when it exceeds the budget. Otherwise it is an expense
// budget ("Ausgabe-Budget") and the actual, booked as a negative amount, is negated: red when it
// exceeds the budget.
QList<TBudgetBalken> BudgetBalken(Currency ist, Currency budget);
