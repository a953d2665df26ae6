/*
 * Runs InitDatabase and then RefreshDatabase twice with the default data hooks installed, to show
 * that the seeding and the daily work are reached through them. Hooks and command line are global,
 * so the test saves the hooks before it changes them and puts both back at the end.
 */
#include "base/command_line.h"
#include "base/developer_flag.h"
#include "database/default_data_hooks.h"
#include "database/startup_hooks.h"
#include "tests/database/datenbank_fixture.h"

#include <gtest/gtest.h>

namespace {

TEST(DefaultDataHooks, StartSequenceSeedsAndRefreshesThroughTheHooks)
{
    QuySetMeinComputer(false);
    setCommandLineArguments({});
    const DatabaseHooks saved = databaseHooks();
    InstallDefaultDataHooks();
    // Both hooks answer with state 10, which has to end up as NW in VQ_PAR.
    databaseHooks().selectBundesland = [] { return 10; };
    databaseHooks().getBundesland = [] { return 10; };
    {
        // The inner block destroys the fixture while the hooks are still installed.
        vt::test::DatenbankFixture f;
        f.db().InitDatabase();
        EXPECT_EQ(f.value("SELECT WERT FROM VQ_PAR WHERE NAME='BUNDESLAND'"), "NW");
        EXPECT_EQ(f.db().BearbeiterID, f.value("SELECT MIN(ID) FROM VQ_ADR WHERE ART='B'").toInt());

        f.db().RefreshDatabase();
        EXPECT_FALSE(f.value("SELECT WERT FROM VQ_PAR WHERE NAME='AKTTAEGLICH'").isEmpty());
        const int rows = f.count("SELECT COUNT(*) FROM VQ_LOGBUCH");
        f.db().RefreshDatabase();
        EXPECT_EQ(f.count("SELECT COUNT(*) FROM VQ_LOGBUCH"), rows);
    }
    databaseHooks() = saved;
    resetCommandLineArguments();
}

} // namespace
