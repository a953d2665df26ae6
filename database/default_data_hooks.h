#pragma once

// Installs the default data of a new database, the standard user, the federal state's data after
// an update and the daily refresh into the database module's start-up hooks.
void InstallDefaultDataHooks();
