/*
 * Checks that the database module picks up settings once the startup services are installed.
 * Installing replaces global hooks, so the fixture saves them first and puts them back at the end.
 * The test asks before and after the settings are written, which shows both the answers without
 * settings and the configured ones.
 */
#include "database/startup_hooks.h"
#include "services/cache/dm_fast.h"
#include "services/dm_par.h"
#include "services/install_startup_services.h"
#include "tests/services/services_database_fixture.h"

namespace vt::test {
namespace {

// The database module reads its settings through the settings store the services install.
class StartupServices : public ServicesDatabaseTest
{
protected:
    // The members below are initialised before this body runs, so they hold the hooks as they were
    // before the installation.
    StartupServices() { InstallStartupServices(); }
    ~StartupServices() override
    {
        // These are static and outlive the fixture; without this step later tests would run with
        // the installed services.
        databaseHooks() = savedHooks_;
        TdmPAR::HasRechtHook = savedHasRecht_;
        TdmPAR::RolleIDHook = savedRolle_;
        TdmFast::BearbeiterVariable61Hook = savedVariable61_;
    }

private:
    const DatabaseHooks savedHooks_ = databaseHooks();
    const decltype(TdmPAR::HasRechtHook) savedHasRecht_ = TdmPAR::HasRechtHook;
    const decltype(TdmPAR::RolleIDHook) savedRolle_ = TdmPAR::RolleIDHook;
    const decltype(TdmFast::BearbeiterVariable61Hook) savedVariable61_ =
        TdmFast::BearbeiterVariable61Hook;
};

TEST_F(StartupServices, DemoModeAndAutomaticPersonAccountsComeFromTheSettings)
{
    QString konto;
    // Without settings no account is assigned, and the return value says so.
    EXPECT_FALSE(datenbank.SetAutoPersonenkonto(konto));
    datenbank.ReadDemoMode();
    EXPECT_FALSE(datenbank.Demodaten);

    const char* const settings[][2] = {{"DEMODATENENABLED", "J"}, {"BV_AUTOAKTENZ", "1"},
                                       {"BV_AUTOMASKE", "P%"},    {"BV_AUTOVON", "500"},
                                       {"BV_AUTOBIS", "600"},     {"BV_AUTOGRUPPIERUNG", "3"}};
    for (const auto& [name, value] : settings)
        dmPAR()->SetStr(QLatin1String(name), QLatin1String(value));

    // The mode was already read once as off, so this second call shows that the settings are read
    // again.
    datenbank.ReadDemoMode();
    EXPECT_TRUE(datenbank.Demodaten);
    EXPECT_TRUE(datenbank.SetAutoPersonenkonto(konto));
    // The number 500, the lower end of the range, takes the place of the percent sign. It is
    // written with four digits in pairs: 0500 becomes 05-00.
    EXPECT_EQ(konto, QStringLiteral("P05-00"));
    konto = QStringLiteral("vorhanden");
    // An account that is already filled in is left to the caller and nothing is assigned.
    EXPECT_FALSE(datenbank.SetAutoPersonenkonto(konto));
}

} // namespace
} // namespace vt::test
