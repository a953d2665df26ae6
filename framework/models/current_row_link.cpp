/*
 * Carries row changes between a view's selection and a dataset's cursor. A change on one side is
 * mapped through the proxy chain and applied to the other, while syncing_ suppresses the echo.
 * When the dataset does not end up on the requested row, the opposite path runs and returns the
 * view to the dataset's row.
 */
#include "framework/models/current_row_link.h"

#include "base/errors.h"
#include "base/fb/abstract_data_set.h"
#include "base/message_boxes.h"
#include "base/ui/qt_edge.h"
#include "framework/models/data_set_model.h"

#include <QAbstractProxyModel>
#include <QItemSelectionModel>

CurrentRowLink::CurrentRowLink(QItemSelectionModel* selection, DataSetModel* model, QObject* parent)
    : QObject(parent), selection_(selection), model_(model)
{
    connect(selection, &QItemSelectionModel::currentRowChanged, this,
            QuyGuard([this](const QModelIndex& current) { viewMoved(current); }));
    connect(model, &DataSetModel::currentRowChanged, this,
            QuyGuard(this, &CurrentRowLink::dataSetMoved));
    // A model reset clears the view's current index, so it is set again from the dataset's record
    // number.
    connect(model, &QAbstractItemModel::modelReset, this, QuyGuard([this] {
                if (model_ && model_->dataSet())
                    dataSetMoved(model_->dataSet()->recNo());
            }));
}

QModelIndex CurrentRowLink::toView(int dataSetRow, int column) const
{
    if (!selection_ || !model_ || dataSetRow < 0)
        return {};
    // Walk down from the view's model to ours, then map back up.
    QList<const QAbstractProxyModel*> chain;
    const QAbstractItemModel* m = selection_->model();
    while (m && m != model_) {
        const auto* proxy = qobject_cast<const QAbstractProxyModel*>(m);
        if (!proxy)
            return {};
        // Prepending puts the proxy nearest the dataset model first, the order in which
        // mapFromSource must be applied.
        chain.prepend(proxy);
        m = proxy->sourceModel();
    }
    if (!m)
        return {};
    QModelIndex index = model_->index(dataSetRow, column);
    for (const QAbstractProxyModel* proxy : chain)
        index = proxy->mapFromSource(index);
    return index;
}

int CurrentRowLink::toDataSetRow(const QModelIndex& viewIndex) const
{
    QModelIndex index = viewIndex;
    while (index.isValid() && index.model() != model_) {
        const auto* proxy = qobject_cast<const QAbstractProxyModel*>(index.model());
        if (!proxy)
            return -1;
        index = proxy->mapToSource(index);
    }
    return index.isValid() ? index.row() : -1;
}

void CurrentRowLink::viewMoved(const QModelIndex& current)
{
    fb::AbstractDataSet* ds = model_ ? model_->dataSet() : nullptr;
    const int row = toDataSetRow(current);
    // The new row of an insert is no row of the dataset yet.
    if (syncing_ || !ds || row < 0 || row >= ds->recordCount() || row == ds->recNo())
        return;
    // If setRecNo reports the move back through dataSetMoved, that call returns at once while this
    // is set.
    syncing_ = true;
    try {
        ds->setRecNo(row);
    } catch (const QuyAbort&) {
    } catch (const QuyException& error) {
        QuyErrorBox(error.message());
    }
    syncing_ = false;
    // Comes after syncing_ is cleared, or dataSetMoved would ignore the call. If the view went to
    // row 7 and the dataset stayed on 4, the view goes back to 4.
    if (ds->recNo() != row)
        dataSetMoved(ds->recNo());
}

void CurrentRowLink::dataSetMoved(int row)
{
    if (syncing_ || !selection_)
        return;
    // Keeps the current column, so only the row changes; column 0 serves when there is no current
    // cell.
    const int column =
        selection_->currentIndex().isValid() ? selection_->currentIndex().column() : 0;
    const QModelIndex target = toView(row, qMax(0, column));
    if (!target.isValid() || target == selection_->currentIndex())
        return;
    syncing_ = true;
    selection_->setCurrentIndex(target,
                                QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    syncing_ = false;
}
