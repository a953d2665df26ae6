#pragma once

#include "base/text/text_lists.h"

class QListWidget;
class QTableWidget;

// List boxes and grids whose entries keep the holders of base/text/text_lists.h as item data.

// Drops the holders kept as item data (Qt::UserRole) of every entry.
void QuyFreeListObjects(QListWidget* listBox);
// Drops the holders, then the entries.
void QuyClearStringListBox(QListWidget* listBox);
void QuyFreeGridObjects(QTableWidget* grid);
