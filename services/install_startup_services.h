#pragma once

// Installs the shared data services where lower layers ask for them: the default data, the
// settings store and the lookup cache in the database module's start-up hooks (federal state,
// full reload, print-template folder, settings, the display names of the field display
// operations), and the rights module's answers to the settings store and the cache. The program
// entry calls it once before the start sequence.
void InstallStartupServices();
