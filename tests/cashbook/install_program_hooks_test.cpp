#include "base/hook.h"
#include "cashbook/main/install_program_hooks.h"
#include "cashbook/main/main_window_hooks.h"
#include "database/schema/suite_schema.h"
#include "database/schema/suite_schema_fingerprint.h"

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
        {bool(h.backup), "backup"},
        {bool(h.restore), "restore"},
        {bool(h.programmstatus), "programmstatus"},
    };
    static_assert(sizeof(MainWindowHooks) == std::size(members) * sizeof(std::function<void()>),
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

} // namespace
