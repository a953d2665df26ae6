/*
 * Keeps two process-wide lists behind the on-demand instances: the releases still to run and the
 * addresses of the instances now being made.
 */
#include "base/instances.h"

#include "base/internal_error.h"

#include <QList>
#include <QSet>
#include <cxxabi.h>
#include <memory>

namespace {

QSet<const void*>& instancesBeingBuilt()
{
    static QSet<const void*> set;
    return set;
}

QString typeName(const std::type_info& type)
{
    int status = 0;
    // The demangled name is allocated with malloc, hence std::free as the deleter.
    const std::unique_ptr<char, void (*)(void*)> name(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    return QString::fromLatin1(status == 0 ? name.get() : type.name());
}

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
    // Each entry leaves the list before it runs, so a release registered meanwhile is still run by
    // this loop.
    while (!list.isEmpty())
        list.takeLast()();
}

QuyInstanceBuild::QuyInstanceBuild(const void* instance, const std::type_info& type)
    : instance_(instance)
{
    // Raising here skips the destructor, so the mark of the outer build stays.
    if (instancesBeingBuilt().contains(instance))
        QuyRaiseInternalError(typeName(type),
                              QStringLiteral("Das Modul wurde angefordert, während es noch "
                                             "erzeugt wird."));
    instancesBeingBuilt().insert(instance);
}

QuyInstanceBuild::~QuyInstanceBuild()
{
    instancesBeingBuilt().remove(instance_);
}
