/*
 * Holds one process-wide hook and, during a long call on a worker thread, runs it from the waiting
 * thread.
 */
#include "base/fb/activity.h"

#include <chrono>
#include <future>
#include <system_error>

namespace fb {

namespace {

std::function<void()>& installedHook()
{
    static std::function<void()> hook;
    return hook;
}

} // namespace

void setStatementHook(std::function<void()> hook)
{
    installedHook() = std::move(hook);
}

void statementStarting()
{
    if (const auto& hook = installedHook())
        hook();
}

void runWhileActive(const std::function<void()>& call)
{
    if (!installedHook()) {
        call();
        return;
    }
    std::future<void> done;
    try {
        // Forces a real thread: a deferred call would never become ready, and the loop below would
        // not end.
        done = std::async(std::launch::async, call);
    } catch (const std::system_error&) {
        call(); // no thread to spare: the window only stands still meanwhile
        return;
    }
    while (done.wait_for(std::chrono::milliseconds(100)) != std::future_status::ready)
        statementStarting();
    // Rethrows the call's exception outside the try, so its own system_error never runs it twice.
    done.get();
}

} // namespace fb
