#include "base/instances.h"

#include <QList>

namespace {

QList<std::function<void()>>& finalizers()
{
    static QList<std::function<void()>> list;
    return list;
}

} // namespace

void QuyRegisterFinalizer(std::function<void()> finalize)
{
    finalizers().append(std::move(finalize));
}

void QuyFinalizeInstances()
{
    QList<std::function<void()>>& list = finalizers();
    while (!list.isEmpty())
        list.takeLast()();
}
