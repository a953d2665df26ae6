#include "base/fb/activity.h"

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

} // namespace fb
