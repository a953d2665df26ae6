/*
 * Empties the user-role data of list entries and table cells, which releases what each QVariant
 * held. The entries and their texts stay unless the list box is cleared as well; a null widget is
 * ignored.
 */
#include "base/ui/ui_lists.h"

#include <QListWidget>
#include <QTableWidget>

void QuyFreeListObjects(QListWidget* listBox)
{
    if (!listBox)
        return;
    for (int row = 0; row < listBox->count(); ++row)
        listBox->item(row)->setData(Qt::UserRole, QVariant());
}

void QuyClearStringListBox(QListWidget* listBox)
{
    if (!listBox)
        return;
    QuyFreeListObjects(listBox);
    listBox->clear();
}

void QuyFreeGridObjects(QTableWidget* grid)
{
    if (!grid)
        return;
    for (int row = 0; row < grid->rowCount(); ++row) {
        for (int column = 0; column < grid->columnCount(); ++column) {
            // A cell that was never filled has no item.
            if (QTableWidgetItem* cell = grid->item(row, column))
                cell->setData(Qt::UserRole, QVariant());
        }
    }
}
