/*
 * Fills the shared hook table of the database core with small lambdas that neither show anything
 * nor touch a database. Actions do nothing and queries return fixed values. A test calls this
 * first and overrides single hooks afterwards, because each call replaces the whole table.
 */
#include "tests/support/neutral_database_hooks.h"

#include "database/startup_hooks.h"

namespace vt::test {

void installNeutralDatabaseHooks()
{
    DatabaseHooks& hooks = databaseHooks();
    // Starts from a fresh table, so nothing an earlier test put there survives, not even in a hook
    // that is not set below.
    hooks = DatabaseHooks();
    hooks.postMainWindowMessage = [](int, qintptr, qintptr) {};
    hooks.showSplashProgress = [] {};
    hooks.setSplashStatus = [](const QString&) {};
    hooks.closeSplash = [] {};
    // The return type is spelled out because a bare nullptr would give the lambda the type
    // std::nullptr_t.
    hooks.splashProgress = []() -> TZymIBDefProgress* { return nullptr; };
    hooks.splashLogin = [] { return true; };
    // The readers hand back the default they were given, as if no setting were stored.
    hooks.readParBool = [](const QString&, bool value) { return value; };
    hooks.readParInt = [](const QString&, int value) { return value; };
    hooks.readParString = [](const QString&, const QString& value) { return value; };
    hooks.writePar = [](fb::Transaction&, const QString&, const QString&) {};
    hooks.rechteverwaltungAktiv = [] { return false; };
    hooks.checkPasswort = [](int, const QString&) { return false; };
    hooks.initNeueDatenbank = [](fb::Transaction&) { return DatabaseHooks::InitResult(); };
    // Leaves the bool as the caller set it.
    hooks.getStandardBearbeiter = [](fb::Transaction&, bool&) { return 0; };
    hooks.initBundesland = [](fb::Transaction&, int) {};
    hooks.aktualisieren = [](fb::Transaction&, bool, int) {};
    hooks.getBundesland = [] { return 0; };
    hooks.loadAll = [] {};
    hooks.getDruckvorlagenPfad = [] { return QString(); };
    hooks.kitaBezAlle = [](int) { return QString(); };
    hooks.bearbeiterKurz = [](int) { return QString(); };
    hooks.adressartBez = [](const QString&) { return QString(); };
    hooks.rolleKurz = [](int) { return QString(); };
    hooks.egEingabeArtBez = [](int) { return QString(); };
    hooks.startProgress = [](const QString&, int) {};
    hooks.stepProgress = [] { return true; };
    hooks.finishProgress = [] {};
    hooks.importStandardDruckvorlagen = [](int) { return 0; };
    // Choosing a state gives 10, while getBundesland above reports 0 as the current one.
    hooks.selectBundesland = [] { return 10; };
    hooks.newPersonenkonto = [](int, const QString&, int, int, int) { return QString(); };
}

} // namespace vt::test
