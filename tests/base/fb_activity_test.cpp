/*
 * Tests that a long database call moves to another thread while an installed function keeps
 * running on the caller's thread. Without such a function the call stays where it is. Errors have
 * to reach the caller in both forms: an exception thrown inside the call, and a server error at
 * commit.
 */
#include "base/fb/activity.h"
#include "base/fb/error.h"
#include "base/fb/transaction.h"
#include "tests/support/temp_database.h"

#include <QScopeGuard>
#include <atomic>
#include <chrono>
#include <gtest/gtest.h>
#include <stdexcept>
#include <thread>

namespace {

TEST(FbActivityTest, LongCallRunsBesideTheInstalledFunction)
{
    const auto caller = std::this_thread::get_id();
    std::thread::id ranOn;
    fb::runWhileActive([&] { ranOn = std::this_thread::get_id(); });
    EXPECT_EQ(ranOn, caller) << "without a function the call stays on its thread";

    // Atomic because the call reads the counter on one thread while the function raises it on
    // another.
    std::atomic<int> calls = 0;
    std::atomic<bool> onCaller = true;
    fb::setStatementHook([&] {
        ++calls;
        onCaller = onCaller && std::this_thread::get_id() == caller;
    });
    // Declared after the variables the function refers to, so it is removed before they go,
    // however the test ends.
    const auto uninstall = qScopeGuard([] { fb::setStatementHook({}); });
    // The call lasts until the function has run twice beside it, however slow the machine.
    fb::runWhileActive([&] {
        ranOn = std::this_thread::get_id();
        // The limit of 6000 rounds of 5 ms, about 30 seconds, keeps a failure from hanging the
        // test.
        for (int i = 0; calls < 2 && i < 6000; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
    });
    EXPECT_NE(ranOn, caller);
    EXPECT_GE(calls, 2);
    EXPECT_TRUE(onCaller);

    EXPECT_THROW(fb::runWhileActive([] { throw std::runtime_error("x"); }), std::runtime_error);
}

TEST(FbActivityTest, CommitFailingInTheEngineReportsItsErrorWhileAFunctionIsInstalled)
{
    vt::test::TempDatabase db;
    db.execute("CREATE TABLE T (K INTEGER)");
    db.execute("INSERT INTO T VALUES (1)");
    db.execute("INSERT INTO T VALUES (1)");
    fb::setStatementHook([] {});
    const auto uninstall = qScopeGuard([] { fb::setStatementHook({}); });

    // The index is built at commit, where the duplicate keys refuse it.
    db.transaction().executeImmediate("CREATE UNIQUE INDEX IX_T ON T (K)");
    EXPECT_THROW(db.transaction().commit(), fb::ServerError);
    // The failed commit leaves the transaction to be ended by hand; afterwards the same object
    // must work again, as the plain index shows.
    db.transaction().rollback();

    db.transaction().executeImmediate("CREATE INDEX IX_T ON T (K)");
    db.transaction().commit();
    EXPECT_FALSE(db.transaction().active());
}

} // namespace
