/*
 * Flattens a layout group into its single items and finds a display caption for each.
 */
#include "framework/columns/layout_items.h"

#include "framework/forms/layout_visibility.h"

#include <QGroupBox>
#include <QVariant>

QList<QWidget*> QuyLayoutItems(QWidget* group, bool nested)
{
    QList<QWidget*> result;
    for (QWidget* item : QuyLayoutGroupItems(group)) {
        // A sub-group never appears itself: with nested its items take its place, otherwise it is
        // skipped.
        if (!QuyIsLayoutGroup(item))
            result.append(item);
        else if (nested)
            result.append(QuyLayoutItems(item, true));
    }
    return result;
}

QString QuyLayoutCaption(const QWidget* item)
{
    if (const auto* box = qobject_cast<const QGroupBox*>(item))
        return box->title();
    // An unset property converts to an empty string and so falls through to the name.
    const QString caption = item->property("caption").toString();
    return caption.isEmpty() ? item->objectName() : caption;
}
