#pragma once

#include <QList>
#include <QString>

class QWidget;

// Which items of a layout group a user has hidden, kept in the program ini under the item's
// name (1 hidden, 2 shown). A group is a container widget; its items are its named child
// widgets, and a child group box is a sub-group.
void QuySaveLayoutVisibility(const QString& section, QWidget* group);
void QuyLoadLayoutVisibility(const QString& section, QWidget* group);
// Shows the group exactly when one of its items is shown; with recursive, sub-groups are
// updated first. Returns the group's new visibility.
bool QuyUpdateGroupVisibility(QWidget* group, bool recursive);
// The direct items of a group, and whether an item is a sub-group.
QList<QWidget*> QuyLayoutGroupItems(QWidget* group);
bool QuyIsLayoutGroup(const QWidget* widget);
