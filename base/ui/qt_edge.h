#pragma once

#include "base/ui/quy_application.h"

#include <concepts>
#include <exception>
#include <functional>
#include <utility>

// Where our code is called from Qt's own frames (slots, event handlers, timer callbacks, lambdas
// connected to signals) an exception stops: Qt's libraries carry no exception tables, so a throw
// through them skips their clean-ups, and Qt calls it undefined. The edge shows the error box as
// the application does (nothing for a silent abort) and the program goes on. Below the edge,
// throw stays the way to report an error.

// Shows the exception being handled; for the catch (...) of an event handler's function-try-block.
inline void QuyShowCaught()
{
    QuyApplication::showException(std::current_exception());
}

// Runs the body; what it throws stops here.
template <class Body> void QuyAtEdge(Body&& body)
{
    try {
        std::forward<Body>(body)();
    } catch (...) {
        QuyShowCaught();
    }
}

// The slot for connect(), QTimer::singleShot or a queued invokeMethod: takes the leading signal
// arguments the slot takes, as Qt does, and catches at its edge.
template <class Slot> auto QuyGuard(Slot slot)
{
    return [slot = std::move(slot)]<class... Args>(
               Args && ... args) mutable -> void requires std::invocable<Slot&, Args...>
    {
        QuyAtEdge([&] { std::invoke(slot, std::forward<Args>(args)...); });
    };
}

// The member function of the object as a slot that catches at its edge.
template <class Object, class Member> auto QuyGuard(Object* object, Member member)
{
    return QuyGuard(std::bind_front(member, object));
}
