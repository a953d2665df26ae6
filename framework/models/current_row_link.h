#pragma once

#include <QModelIndex>
#include <QObject>
#include <QPointer>

class DataSetModel;
class QItemSelectionModel;

// Keeps a view's current row and its dataset's cursor in step, both ways. The view may show
// the dataset model through any chain of proxies (filter, sort); rows are mapped through them.
// A move of the view that the dataset refuses (a post that fails) puts the view back on the
// dataset's row.
class CurrentRowLink : public QObject
{
    Q_OBJECT

public:
    CurrentRowLink(QItemSelectionModel* selection, DataSetModel* model, QObject* parent = nullptr);

    // The view's index of a dataset row (invalid when a proxy hides it), and back.
    QModelIndex toView(int dataSetRow, int column = 0) const;
    int toDataSetRow(const QModelIndex& viewIndex) const;

private:
    void viewMoved(const QModelIndex& current);
    void dataSetMoved(int row);

    QPointer<QItemSelectionModel> selection_;
    QPointer<DataSetModel> model_;
    bool syncing_ = false;
};
