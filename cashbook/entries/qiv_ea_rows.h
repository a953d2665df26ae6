#pragma once

#include <initializer_list>

class QuyGrid;

namespace fb {
class AbstractDataSet;
}

// What every grid of cash-book entries shares: the calculated income and expense columns, the
// designed column order.

// Adds the calculated currency fields _Einnahme (BETRAG above 0, else 0) and _Ausgabe (-BETRAG
// below 0, else 0) and fills them for every row.
void QivAddEAFields(fb::AbstractDataSet& dataSet);
// Shows exactly the named fields, in this order; every other column is hidden.
void QivShowColumns(QuyGrid* grid, std::initializer_list<const char*> fields);
