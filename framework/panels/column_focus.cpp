/*
 * Listens to the view's current cell and, when it lands on a skipped column, walks the header in
 * visual order to another one. Its own corrections raise the same signal again, which moving_
 * holds back.
 */
#include "framework/panels/column_focus.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QTableView>

QuyColumnFocus::QuyColumnFocus(QTableView* view) : QObject(view), view_(view)
{
    connect(view->selectionModel(), &QItemSelectionModel::currentChanged, this,
            &QuyColumnFocus::currentChanged);
}

void QuyColumnFocus::setFocusable(int column, bool focusable)
{
    if (focusable)
        skipped_.erase(column);
    else
        skipped_.insert(column);
}

void QuyColumnFocus::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    if (moving_ || !current.isValid() || focusable(current.column()))
        return;
    const QHeaderView* header = view_->horizontalHeader();
    const int from = header->visualIndex(current.column());
    // Visual positions give the direction, as the user may have moved columns. Going from position
    // 4 to a skipped 3 in the same row tries 2, 1 and 0.
    const bool left = previous.isValid() && previous.row() == current.row() &&
                      header->visualIndex(previous.column()) > from;
    const int step = left ? -1 : 1;
    for (int visual = from + step; visual >= 0 && visual < header->count(); visual += step) {
        const int column = header->logicalIndex(visual);
        if (view_->isColumnHidden(column) || !focusable(column))
            continue;
        moving_ = true;
        view_->setCurrentIndex(current.sibling(current.row(), column));
        moving_ = false;
        return;
    }
    // A row still changes when no cell of it can take the focus.
    if (previous.isValid() && previous.row() == current.row()) {
        // Guarded as well, since the previous cell may itself lie in a skipped column.
        moving_ = true;
        view_->setCurrentIndex(previous);
        moving_ = false;
    }
}
