#pragma once

#include "framework/forms/zym_form.h"

#include <QPointer>
#include <QTimer>
#include <functional>

namespace vt::test {

// Runs the step once the form runs its modal loop (its data are loaded by then); loading may
// process events before the loop starts, so a plain zero timer could fire too early.
inline void whenModal(TZymForm* form, std::function<void()> step)
{
    auto* timer = new QTimer;
    QPointer<TZymForm> guard(form);
    QObject::connect(timer, &QTimer::timeout, [timer, guard, step] {
        if (guard && !guard->IsShownModal())
            return;
        timer->stop();
        timer->deleteLater();
        if (guard)
            step();
    });
    timer->start(5);
}

} // namespace vt::test
