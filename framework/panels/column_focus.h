#pragma once

#include <QObject>
#include <QPointer>
#include <set>

class QTableView;

// Keeps the current cell of a table view off the columns marked as not focusable: a move onto
// one goes on to the next focusable column in the direction of the move (to the right when the
// row changed); when there is none that way a move within the row is undone, a move to another
// row stays.
class QuyColumnFocus : public QObject
{
    Q_OBJECT

public:
    explicit QuyColumnFocus(QTableView* view);

    bool focusable(int column) const { return !skipped_.contains(column); }
    void setFocusable(int column, bool focusable);
    void clear() { skipped_.clear(); }

private:
    void currentChanged(const QModelIndex& current, const QModelIndex& previous);

    QPointer<QTableView> view_;
    std::set<int> skipped_;
    bool moving_ = false;
};
