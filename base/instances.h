#pragma once

#include <QObject>
#include <QPointer>
#include <functional>
#include <typeinfo>

// The end of the program's on-demand instances (windows and data modules): each accessor
// registers its instance's release when it first makes one, and the program entry frees them
// all, the one made last first, before the main window and the database module go.

// Registers the release of an instance; the last one registered runs first.
void QuyRegisterFinalizer(std::function<void()> finalize);
// Runs and forgets every registered release; the program entry calls it once at its end.
void QuyFinalizeInstances();

// Marks an instance as being made for its scope: asking for it again meanwhile (a paint or a
// callback reached from inside make()) raises an internal error naming the module instead of
// making a second one.
class QuyInstanceBuild
{
public:
    QuyInstanceBuild(const void* instance, const std::type_info& type);
    ~QuyInstanceBuild();
    QuyInstanceBuild(const QuyInstanceBuild&) = delete;
    QuyInstanceBuild& operator=(const QuyInstanceBuild&) = delete;

private:
    const void* instance_;
};

// The accessor of a data module: makes it with make() on first use, registers its release, and
// hands out the same object until it is destroyed, then a fresh one.
template <class T, class Make> T* QuyModuleInstance(QPointer<T>& instance, Make make)
{
    if (!instance) {
        const QuyInstanceBuild building(&instance, typeid(T));
        instance = make();
        QuyRegisterFinalizer([&instance] { delete instance.data(); });
    }
    return instance.data();
}
