#pragma once

#include <initializer_list>

class QuyGrid;

namespace fb {
class AbstractDataSet;
class Query;
} // namespace fb

// What every grid of cash-book entries shares: the calculated income and expense columns, the
// designed column order and the switch that marks an entry as an internal transfer.

// Adds the calculated currency fields _Einnahme (BETRAG above 0, else 0) and _Ausgabe (-BETRAG
// below 0, else 0) and fills them for every row.
void QivAddEAFields(fb::AbstractDataSet& dataSet);
// Shows exactly the named fields, in this order; every other column is hidden.
void QivShowColumns(QuyGrid* grid, std::initializer_list<const char*> fields);
// Switches IGNORIEREN of the entry between 0 and 1; the caller commits.
void QivToggleIgnorieren(fb::Query& query, int entryId);
