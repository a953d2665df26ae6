#include "tests/support/wait_until.h"

#include <QDeadlineTimer>
#include <QEventLoop>
#include <QTimer>

namespace vt::test {

namespace {

constexpr int HangLimitMs = 120000;

} // namespace

bool waitUntil(const std::function<bool()>& condition)
{
    const QDeadlineTimer limit(HangLimitMs);
    while (!condition()) {
        if (limit.hasExpired())
            return false;
        // Sleeps in the event loop until an event or the next look comes.
        QEventLoop loop;
        QTimer::singleShot(5, &loop, &QEventLoop::quit);
        loop.exec();
    }
    return true;
}

bool waitForTimer(const QTimer& timer)
{
    return waitUntil([&timer] { return !timer.isActive(); });
}

} // namespace vt::test
