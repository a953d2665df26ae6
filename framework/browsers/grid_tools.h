#pragma once

#include "base/currency.h"

#include <QModelIndex>
#include <QString>

class QuyGrid;

// The shared routines of every grid: footer summaries in the program's money format, the
// standard view options of list grids, and null-safe reading of cells (a NULL cell reads as 0
// or an empty text). A "record" is a row of the grid's view (an index of any column in it); a
// "record index" counts the rows of the dataset model, whatever the view's filter and sorting;
// an "item" is a column.

// The money format of footer sums.
inline constexpr const char* kQuyFooterMoneyFormat = ",0.00;-,0.00";

// Each adds one summary to the column and shows the footer. The sums also give their column a
// minimum width of 80.
void QuyCxAddFooterCount(QuyGrid* view, int item);
void QuyCxAddFooterCountBanded(QuyGrid* view, int item);
void QuyCxAddFooterSumDB(QuyGrid* view, int item);
void QuyCxAddFooterSum(QuyGrid* view, int item);

// The grid has no group-by box and an automatic header height anyway; read-only forbids appending,
// deleting, editing and inserting, and sets cancel on exit and the delete confirmation.
void QuyCxSetViewOptions(QuyGrid* view, bool readOnly);
void QuyCxSetBandedViewOptions(QuyGrid* view, bool readOnly);

int QuyCxGetValueAsInteger(const QuyGrid* view, int item, int recordIndex);
QString QuyCxGetValueAsString(const QuyGrid* view, int item, int recordIndex);
QString QuyCxGetDisplayText(const QuyGrid* view, int item, int recordIndex);
int QuyCxRecordValueAsInteger(const QModelIndex& record, int item);
Currency QuyCxRecordValueAsCurrency(const QModelIndex& record, int item);
double QuyCxRecordValueAsFloat(const QModelIndex& record, int item);
// With thousands separators; empty for NULL and for 0.
QString QuyCxRecordValueAsCurrencyText(const QModelIndex& record, int item);
// The text of the footer summary of the column; empty when the footer is hidden, when the column
// has no summary or its value is NULL.
QString QuyCxGetFooterText(const QuyGrid* view, int item);
