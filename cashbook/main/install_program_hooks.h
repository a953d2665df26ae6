#pragma once

// The program's one start-up installer: connects every hook that a lower library declares to its
// target in the library above (settings, rights, default data, lookup cache, splash and login,
// the federal-state choice, the protocol window and the main window). The program entry calls it
// once before the database opens; the program tests call it too, and one of them checks that it
// leaves no hook unset.
void InstallProgramHooks();
