#pragma once

#include <QList>
#include <QString>

class QWidget;

// The items of a layout group for the column editors: every item that is no sub-group, through
// the nested groups with nested, in layout order; and the caption the editor shows for one.
QList<QWidget*> QuyLayoutItems(QWidget* group, bool nested);
// A group box's title, else the item's "caption" property, else its name.
QString QuyLayoutCaption(const QWidget* item);
