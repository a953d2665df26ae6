#include "framework/forms/form_instance.h"

#include <QList>
#include <QMdiSubWindow>

namespace {

QList<std::function<void()>>& finalizers()
{
    static QList<std::function<void()>> list;
    return list;
}

} // namespace

void quy_instance_detail::registerFinalizer(std::function<void()> finalize)
{
    finalizers().append(std::move(finalize));
}

QWidget* quy_instance_detail::mdiFrameOf(QWidget* widget)
{
    return qobject_cast<QMdiSubWindow*>(widget->parentWidget());
}

void QuyFinalizeInstances()
{
    QList<std::function<void()>>& list = finalizers();
    while (!list.isEmpty())
        list.takeLast()();
}
