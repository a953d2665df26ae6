#include "base/hook.h"
#include "cashbook/main/install_program_hooks.h"
#include "cashbook/main/main_window_hooks.h"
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

// The members of the main window's hooks that are empty.
QStringList unsetMainWindowHooks()
{
    const MainWindowHooks& h = mainWindowHooks();
    const std::pair<bool, const char*> members[] = {
        {bool(h.checkRecht), "checkRecht"},
        {bool(h.isAdmin), "isAdmin"},
        {bool(h.setAdmin), "setAdmin"},
        {bool(h.datensicherungGewuenscht), "datensicherungGewuenscht"},
        {bool(h.datensicherungFaellig), "datensicherungFaellig"},
        {bool(h.anfang), "anfang"},
        {bool(h.parGlobalQiv), "parGlobalQiv"},
        {bool(h.bearbeiter), "bearbeiter"},
        {bool(h.programmstatus), "programmstatus"},
    };
    // The backup and restore are registered hooks that QuyUnsetHooks names.
    static_assert(sizeof(MainWindowHooks) == std::size(members) * sizeof(std::function<void()>) +
                                                 sizeof(QuyHook<void()>) + sizeof(QuyHook<bool()>),
                  "every member of the main window's hooks is listed here");
    QStringList unset;
    for (const auto& [set, name] : members) {
        if (!set)
            unset.append(QString::fromLatin1(name));
    }
    return unset;
}

// Runs in a process of its own, so the real targets stay out of the other tests.
void installAndListUnset()
{
    QuyClearHooks();
    InstallProgramHooks();
    const QStringList unset = QuyUnsetHooks() + unsetMainWindowHooks();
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
                               testing::HasSubstr("MainWindowHooks::backup"),
                               testing::HasSubstr("MainWindowHooks::restore")));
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
