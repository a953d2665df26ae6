/*
 * Thin helpers that set up a QuyGrid and read its cells. The paired public functions end in the
 * same internal routine, so both names of a pair behave alike. Reading goes two ways: modelValue
 * starts from a grid and a dataset row, recordValue from an index of the view. Both give an empty
 * QVariant when the grid or index is missing, which the callers' conversions turn into 0 or an
 * empty text.
 */
#include "framework/browsers/grid_tools.h"

#include "base/text/number_format.h"
#include "framework/browsers/quy_grid.h"
#include "framework/models/data_set_model.h"

namespace {

constexpr int kSumMinWidth = 80;

// Only a sum carries a format and a minimum width; a count is added with an empty format. Each
// call adds another summary, so calling it twice for one column adds two.
void addFooter(QuyGrid* view, int item, FooterModel::Kind kind)
{
    if (!view)
        return;
    const bool sum = kind == FooterModel::Kind::Sum;
    view->footer()->addItem(
        {item, kind, sum ? QString::fromLatin1(kQuyFooterMoneyFormat) : QString()});
    if (sum)
        view->setColumnMinWidth(item, kSumMinWidth);
    view->setFooterVisible(true);
}

// With readOnly false the options stay as they are: this doesn't make a grid editable again that
// was set read-only before.
void setViewOptions(QuyGrid* view, bool readOnly)
{
    if (!view)
        return;
    QuyGrid::Options options = view->options();
    if (readOnly) {
        options.appending = options.deleting = options.editing = options.inserting = false;
        options.cancelOnExit = true;
        options.confirmDelete = true;
    }
    view->setOptions(options);
}

// Reads from the grid's DataSetModel, past filter and grouping, so recordIndex needs no mapping
// and also reaches rows the filter hides.
QVariant modelValue(const QuyGrid* view, int item, int recordIndex, int role)
{
    if (!view)
        return {};
    return view->model()->index(recordIndex, item).data(role);
}

// sibling keeps the record's row and model and changes only the column, so a record taken from any
// column will do.
QVariant recordValue(const QModelIndex& record, int item, int role = DataSetModel::ValueRole)
{
    if (!record.isValid())
        return {};
    return record.sibling(record.row(), item).data(role);
}

} // namespace

void QuyCxAddFooterCount(QuyGrid* view, int item)
{
    addFooter(view, item, FooterModel::Kind::Count);
}

void QuyCxAddFooterCountBanded(QuyGrid* view, int item)
{
    addFooter(view, item, FooterModel::Kind::Count);
}

void QuyCxAddFooterSumDB(QuyGrid* view, int item)
{
    addFooter(view, item, FooterModel::Kind::Sum);
}

void QuyCxAddFooterSum(QuyGrid* view, int item)
{
    addFooter(view, item, FooterModel::Kind::Sum);
}

void QuyCxSetViewOptions(QuyGrid* view, bool readOnly)
{
    setViewOptions(view, readOnly);
}

void QuyCxSetBandedViewOptions(QuyGrid* view, bool readOnly)
{
    setViewOptions(view, readOnly);
}

int QuyCxGetValueAsInteger(const QuyGrid* view, int item, int recordIndex)
{
    return modelValue(view, item, recordIndex, DataSetModel::ValueRole).toInt();
}

QString QuyCxGetValueAsString(const QuyGrid* view, int item, int recordIndex)
{
    return modelValue(view, item, recordIndex, Qt::EditRole).toString();
}

QString QuyCxGetDisplayText(const QuyGrid* view, int item, int recordIndex)
{
    return modelValue(view, item, recordIndex, Qt::DisplayRole).toString();
}

int QuyCxRecordValueAsInteger(const QModelIndex& record, int item)
{
    return recordValue(record, item).toInt();
}

Currency QuyCxRecordValueAsCurrency(const QModelIndex& record, int item)
{
    return recordValue(record, item, DataSetModel::CurrencyRole).value<Currency>();
}

double QuyCxRecordValueAsFloat(const QModelIndex& record, int item)
{
    return recordValue(record, item).toDouble();
}

QString QuyCxRecordValueAsCurrencyText(const QModelIndex& record, int item)
{
    // The isValid test keeps a missing value apart from an amount, since value<Currency>() on an
    // empty QVariant would just give a default Currency.
    const QVariant value = recordValue(record, item, DataSetModel::CurrencyRole);
    return value.isValid() ? QuyFormatNNonZero(value.value<Currency>()) : QString();
}

QString QuyCxGetFooterText(const QuyGrid* view, int item)
{
    // The summary stays in the footer model while the footer is hidden, so visibility has to be
    // asked for separately.
    if (!view || !view->footerVisible())
        return {};
    return view->footer()->text(item);
}
