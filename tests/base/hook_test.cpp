#include "base/errors.h"
#include "base/hook.h"
#include "tests/support/recording_message_sink.h"

#include <gtest/gtest.h>

using vt::test::recordedMessages;

namespace {

// A call into a library above that nobody connected is an error naming the hook, never a
// silent neutral answer.
TEST(Hook, UnsetHookRaisesAnInternalErrorNamingItself)
{
    QuyHook<int(int)> hook{QStringLiteral("Test::verdoppeln")};
    EXPECT_TRUE(QuyUnsetHooks().contains(QStringLiteral("Test::verdoppeln")));
    try {
        hook(2);
        FAIL() << "no error";
    } catch (const QuyException& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("Test::verdoppeln")));
    }
    ASSERT_EQ(recordedMessages().count(), 1);
    EXPECT_TRUE(recordedMessages().last().text().startsWith(
        QStringLiteral("Interner Fehler im Modul [Start]")));

    hook = [](int value) { return 2 * value; };
    EXPECT_EQ(hook(2), 4);
    EXPECT_FALSE(QuyUnsetHooks().contains(QStringLiteral("Test::verdoppeln")));

    // A saved copy is no hook of its own; assigning it back restores the target.
    const QuyHook<int(int)> saved = hook;
    hook = nullptr;
    EXPECT_TRUE(QuyUnsetHooks().contains(QStringLiteral("Test::verdoppeln")));
    hook = saved;
    EXPECT_EQ(hook(3), 6);
    EXPECT_EQ(QuyUnsetHooks().count(QStringLiteral("Test::verdoppeln")), 0);
}

} // namespace
