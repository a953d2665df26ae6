/*
 * Tests only the direct parent; a widget without one gives nullptr.
 */
#include "framework/forms/form_instance.h"

#include <QMdiSubWindow>

QWidget* quy_instance_detail::mdiFrameOf(QWidget* widget)
{
    return qobject_cast<QMdiSubWindow*>(widget->parentWidget());
}
