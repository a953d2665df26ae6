#include "services/install_startup_services.h"

#include "database/default_data_hooks.h"
#include "database/startup_hooks.h"
#include "services/dm_fast.h"

void InstallStartupServices()
{
    InstallDefaultDataHooks();
    DatabaseHooks& hooks = databaseHooks();
    // The first question creates the cache, which loads it.
    hooks.getBundesland = [] { return dmFast()->GetBundesland(); };
    hooks.loadAll = [] { dmFast()->LoadAll(); };
    hooks.getDruckvorlagenPfad = [] { return dmFast()->GetDruckvorlagenPfad(); };
}
