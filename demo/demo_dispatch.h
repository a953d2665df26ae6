#pragma once

#include <QString>

// The entries that pick a demo scenario and hand it to the module that builds it: the demo
// dialog by code, the start-up switches "/InstallDemo" and "/InstallTest=" by state or test
// name. Each is true when the data were created.

bool RunDemoData(int code);
// The single-institution default of the state.
bool RunDefaultDemoData(int state);
// The central-office default of the state.
bool RunDefaultCentralDemoData(int state);
// Marks the database as demo-enabled afterwards, whatever the result.
bool InstallDemoData(int state, bool zentrale);
// Blanks around and letter case aside; an unknown name does nothing and is true.
bool InstallTestData(const QString& name);
