#include "base/hook.h"
#include "cashbook/main/am_main.h"
#include "cashbook/main/install_program_hooks.h"
#include "database/schema/suite_schema.h"
#include "database/schema/suite_schema_fingerprint.h"
#include "demo/am_demo2.h"
#include "tests/support/recording_message_sink.h"

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <iterator>
#include <utility>

namespace {

// Runs in a process of its own, so the real targets stay out of the other tests.
void installAndListUnset()
{
    QuyClearHooks();
    InstallProgramHooks();
    const QStringList unset = QuyUnsetHooks();
    std::fprintf(stderr, "Nicht verbunden: [%s]\n", qPrintable(unset.join(u", ")));
    std::_Exit(0);
}

// Cleared, the hooks that start other programs or install data name themselves.
void clearAndListUnset()
{
    QuyClearHooks();
    std::fprintf(stderr, "Nicht verbunden: [%s]\n", qPrintable(QuyUnsetHooks().join(u", ")));
    std::_Exit(0);
}

TEST(InstallProgramHooksDeathTest, ClearedHooksIncludeTheDataSetsAndTheUpdateLauncher)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(clearAndListUnset(), testing::ExitedWithCode(0),
                testing::AllOf(testing::HasSubstr("DatabaseHooks::installDemoData"),
                               testing::HasSubstr("DatabaseHooks::installTestData"),
                               testing::HasSubstr("UpdateLauncher"),
                               testing::HasSubstr("Tam_Main::BackupHook"),
                               testing::HasSubstr("Tam_Main::RestoreHook")));
}

TEST(InstallProgramHooksDeathTest, LeavesNoHookUnset)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(installAndListUnset(), testing::ExitedWithCode(0),
                testing::HasSubstr("Nicht verbunden: []"));
}

// A start skips the schema comparison on a database that stores the script with the recorded
// fingerprint: it must be the one of the script this build makes.
TEST(InstallProgramHooks, RecordedSchemaFingerprintIsThatOfTheScriptThisBuildMakes)
{
    EXPECT_EQ(QByteArray(SuiteSchemaFingerprint), MakeSuiteSchemaFingerprint());
}

// The data sets of /InstallTest go to the generator: an unknown test name installs nothing and
// asks nothing.
TEST(InstallProgramHooks, AnUnknownTestDataSetInstallsNothing)
{
    vt::test::recordedMessages().clear();
    EXPECT_EQ(InstallTestDaten(QStringLiteral("KEIN_TESTFALL")), 1);
    EXPECT_EQ(vt::test::recordedMessages().count(), 0);
}

} // namespace
