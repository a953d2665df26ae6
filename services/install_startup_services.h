#pragma once

// Installs the shared data services into the database module's start-up hooks: the default data
// and the lookup cache (federal state, full reload, print-template folder). The program entry
// calls it once before the start sequence.
void InstallStartupServices();
