#include "base/hook.h"

#include "base/internal_error.h"

#include <QList>

namespace {

// Made on first use, so a hook built during static initialisation finds it; it is destroyed
// after every static that registered in it.
QList<QuyHookBase*>& registry()
{
    static QList<QuyHookBase*> hooks;
    return hooks;
}

} // namespace

QuyHookBase::QuyHookBase(QString name) : name_(std::move(name)), registered_(true)
{
    registry().append(this);
}

QuyHookBase::QuyHookBase(const QuyHookBase& other) : name_(other.name_) {}

QuyHookBase::~QuyHookBase()
{
    if (registered_)
        registry().removeOne(this);
}

void QuyHookBase::raiseUnset() const
{
    QuyRaiseInternalError(
        QStringLiteral("Start"),
        QStringLiteral("Die Verbindung %1 wurde beim Start nicht eingerichtet.").arg(name_));
}

QStringList QuyUnsetHooks()
{
    QStringList names;
    for (const QuyHookBase* hook : registry())
        if (!hook->isSet())
            names << hook->name();
    return names;
}

void QuyClearHooks()
{
    for (QuyHookBase* hook : registry())
        hook->reset();
}
