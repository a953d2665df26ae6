#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <utility>

// A call from a lower library into a higher one (the database start-up asking the settings, the
// splash window, the default data ...). The program's one start-up installer sets every hook;
// called while unset, a hook raises an internal error naming itself instead of doing nothing.
// Every hook that is not a copy is listed in one registry, so a test of the installer can name
// each hook it left unset.
class QuyHookBase
{
public:
    const QString& name() const { return name_; }
    virtual bool isSet() const = 0;
    virtual void reset() = 0;

protected:
    // Registers the hook under its name.
    explicit QuyHookBase(QString name);
    // A copy keeps the name and stays out of the registry (a saved set of hooks).
    QuyHookBase(const QuyHookBase& other);
    QuyHookBase& operator=(const QuyHookBase&) { return *this; }
    virtual ~QuyHookBase();

    [[noreturn]] void raiseUnset() const;

private:
    QString name_;
    bool registered_ = false;
};

template <typename Signature> class QuyHook;

template <typename R, typename... Args> class QuyHook<R(Args...)> : public QuyHookBase
{
public:
    using Function = std::function<R(Args...)>;

    explicit QuyHook(QString name) : QuyHookBase(std::move(name)) {}
    QuyHook(const QuyHook& other) = default;
    QuyHook& operator=(const QuyHook& other)
    {
        function_ = other.function_;
        return *this;
    }
    QuyHook& operator=(Function function)
    {
        function_ = std::move(function);
        return *this;
    }

    bool isSet() const override { return bool(function_); }
    void reset() override { function_ = nullptr; }
    explicit operator bool() const { return isSet(); }

    R operator()(Args... args) const
    {
        if (!function_)
            raiseUnset();
        return function_(std::forward<Args>(args)...);
    }

private:
    Function function_;
};

// The names of the registered hooks that are unset, in the order they were registered.
QStringList QuyUnsetHooks();
// Unsets every registered hook, so a test of the installer starts from nothing.
void QuyClearHooks();
