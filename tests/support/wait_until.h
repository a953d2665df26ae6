#pragma once

#include <QTimer>
#include <functional>

namespace vt::test {

// Lets the event loop run until the condition holds. Tests wait on what they expect, never for a
// fixed time: a loaded machine makes the wait longer, not the test red. False only when the
// condition still fails after a limit that no working program comes near (a hang).
bool waitUntil(const std::function<bool()>& condition);

// Until the single-shot timer has fired and its handler has run.
bool waitForTimer(const QTimer& timer);

} // namespace vt::test
