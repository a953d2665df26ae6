#include "services/install_startup_services.h"

#include "database/default_data_hooks.h"
#include "database/startup_hooks.h"
#include "services/dm_fast.h"
#include "services/dm_recht.h"

void InstallStartupServices()
{
    InstallDefaultDataHooks();
    QuyInstallRechtHooks();
    TdmFast::BearbeiterVariable61Hook = [] { return dmRecht()->GetBearbeiterVariable61(); };

    DatabaseHooks& hooks = databaseHooks();
    // The first question creates the cache, which loads it.
    hooks.getBundesland = [] { return dmFast()->GetBundesland(); };
    hooks.loadAll = [] { dmFast()->LoadAll(); };
    hooks.getDruckvorlagenPfad = [] { return dmFast()->GetDruckvorlagenPfad(); };
}
