#include "base/hook.h"
#include "cashbook/main/install_program_hooks.h"

#include <cstdio>
#include <cstdlib>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

// Runs in a process of its own, so the real targets stay out of the other tests.
void installAndListUnset()
{
    QuyClearHooks();
    InstallProgramHooks();
    std::fprintf(stderr, "Nicht verbunden: [%s]\n", qPrintable(QuyUnsetHooks().join(u", ")));
    std::_Exit(0);
}

TEST(InstallProgramHooksDeathTest, LeavesNoHookUnset)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(installAndListUnset(), testing::ExitedWithCode(0),
                testing::HasSubstr("Nicht verbunden: []"));
}

} // namespace
