#pragma once

#include "base/currency.h"

class QBarSeries;

// Fills a bar chart series with a budget and the actual amount against it, values shown on the
// bars. A negative budget is an income budget ("Einnahme-Budget"): the actual is green when it
// exceeds the budget. Otherwise it is an expense budget ("Ausgabe-Budget") and the actual,
// booked as a negative amount, is negated: red when it exceeds the budget.
void SetBudgetBarSeries(QBarSeries* series, Currency ist, Currency budget);
