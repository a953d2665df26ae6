/*
 * Fills four start-up hooks with calls into dmInit(), passing on the caller's transaction without
 * starting or committing it here. Installation has to come before the code that runs the hooks.
 */
#include "database/default_data_hooks.h"

#include "database/dm_init.h"
#include "database/startup_hooks.h"

void InstallDefaultDataHooks()
{
    DatabaseHooks& hooks = databaseHooks();
    // The hooks capture nothing: dmInit() is asked when a hook runs, not at installation.
    hooks.initNeueDatenbank = [](fb::Transaction& transaction) {
        DatabaseHooks::InitResult result;
        result.isNew = dmInit()->InitNeueDatenbank(transaction, result.bundesland);
        return result;
    };
    hooks.getStandardBearbeiter = [](fb::Transaction& transaction, bool& created) {
        return dmInit()->GetStandardBearbeiter(transaction, &created);
    };
    hooks.initBundesland = [](fb::Transaction& transaction, int bundesland) {
        dmInit()->InitBundesland(transaction, bundesland);
    };
    hooks.aktualisieren = [](fb::Transaction& transaction, bool nurWennFaellig, int bundesland) {
        dmInit()->Aktualisieren(transaction, nurWennFaellig, bundesland);
    };
}
