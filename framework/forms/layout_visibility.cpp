/*
 * Stores and restores which items of a layout group are hidden, entering sub-groups by recursion.
 * Saving, loading and updating all walk QuyLayoutGroupItems, which drops children without a name,
 * as they would have no ini key, and children that are windows. Nested levels share one section,
 * so equal names there share one entry.
 */
#include "framework/forms/layout_visibility.h"

#include "base/ini_file.h"

#include <QGroupBox>
#include <QWidget>

QList<QWidget*> QuyLayoutGroupItems(QWidget* group)
{
    QList<QWidget*> result;
    for (QWidget* child : group->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (!child->objectName().isEmpty() && !child->isWindow())
            result.append(child);
    }
    return result;
}

bool QuyIsLayoutGroup(const QWidget* widget)
{
    return qobject_cast<const QGroupBox*>(widget) != nullptr;
}

void QuySaveLayoutVisibility(const QString& section, QWidget* group)
{
    for (QWidget* item : QuyLayoutGroupItems(group)) {
        ProgramIni().WriteInteger(section, item->objectName(), item->isHidden() ? 1 : 2);
        if (QuyIsLayoutGroup(item))
            QuySaveLayoutVisibility(section, item);
    }
}

void QuyLoadLayoutVisibility(const QString& section, QWidget* group)
{
    for (QWidget* item : QuyLayoutGroupItems(group)) {
        const int value = ProgramIni().ReadInteger(section, item->objectName(), 0);
        // An item without an entry reads 0 and keeps its present state.
        if (value == 1)
            item->setVisible(false);
        else if (value == 2)
            item->setVisible(true);
        if (QuyIsLayoutGroup(item))
            QuyLoadLayoutVisibility(section, item);
    }
}

bool QuyUpdateGroupVisibility(QWidget* group, bool recursive)
{
    bool anyShown = false;
    for (QWidget* item : QuyLayoutGroupItems(group)) {
        // isHidden gives the item's own state even while the group is invisible; isVisible would
        // then be false for each item and the group could not reappear.
        const bool shown = (recursive && QuyIsLayoutGroup(item))
                               ? QuyUpdateGroupVisibility(item, true)
                               : !item->isHidden();
        anyShown = anyShown || shown;
    }
    group->setVisible(anyShown);
    return anyShown;
}
