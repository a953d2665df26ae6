/*
 * Ties the data services together by storing lambdas and installers in hooks, so that lower layers
 * can call upwards through them. The lambdas capture nothing and ask dmRecht, dmFast and dmPAR for
 * their object at the moment of the call, so storing a lambda neither creates nor loads any of
 * them.
 */
#include "services/install_startup_services.h"

#include "database/default_data_hooks.h"
#include "database/startup_hooks.h"
#include "services/cache/dm_fast.h"
#include "services/dm_par.h"
#include "services/dm_recht.h"
#include "services/record_services.h"
#include "services/tools/tools_general.h"

void InstallStartupServices()
{
    InstallDefaultDataHooks();
    QuyInstallRechtHooks();
    InstallRecordServices();
    TdmFast::BearbeiterVariable61Hook = [] { return dmRecht()->GetBearbeiterVariable61(); };

    DatabaseHooks& hooks = databaseHooks();
    // The cache is loaded once, at the end of the open sequence; questions before come from the
    // settings.
    hooks.getBundesland = [] { return FastBundesland(); };
    hooks.loadAll = [] { LoadFastCache(); };
    hooks.getDruckvorlagenPfad = [] { return FastDruckvorlagenPfad(); };
    hooks.kitaBezAlle = [](int id) { return dmFast()->GetKitaBezAlle(id); };
    hooks.bearbeiterKurz = [](int id) { return dmFast()->GetBearbeiterKurz(id); };
    hooks.adressartBez = [](const QString& status) { return dmFast()->GetAdressartBez(status); };
    hooks.rolleKurz = [](int id) { return dmFast()->GetRolleKurz(id); };
    hooks.egEingabeArtBez = [](int art) { return GetEGEingabeArtBez(art); };

    hooks.readParBool = [](const QString& name, bool value) {
        return dmPAR()->GetBool(name, value);
    };
    hooks.readParInt = [](const QString& name, int value) { return dmPAR()->GetInt(name, value); };
    hooks.readParString = [](const QString& name, const QString& value) {
        return dmPAR()->GetStr(name, value);
    };
    // The caller's transaction is handed on, so the write belongs to the unit of work the caller
    // has chosen and not to one opened here.
    hooks.writePar = [](fb::Transaction& transaction, const QString& name, const QString& value) {
        dmPAR()->WritePar(transaction, name, value);
    };
}
