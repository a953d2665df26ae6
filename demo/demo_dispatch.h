#pragma once

#include "demo/demo_modules.h"
#include "demo/demo_scenarios.h"

#include <QString>
#include <optional>

// The entries that pick a demo scenario and hand it to the module that builds it: the demo
// dialog by code, the start-up switches "/InstallDemo" and "/InstallTest=" by state or test
// name. Each is true when the data were created.

bool RunDemoData(int code);
// The module that builds the scenario of the table.
TDemoModul DemoModulOfScenario(const TDemodaten_Record& record);
// The table code of the state's default; none for a state whose default is the generic record
// (72, central 73) on the Brandenburg module.
std::optional<int> DefaultDemoCode(int state, bool zentrale);
// The single-institution default of the state.
bool RunDefaultDemoData(int state);
// The central-office default of the state.
bool RunDefaultCentralDemoData(int state);
// Marks the database as demo-enabled afterwards, whatever the result.
bool InstallDemoData(int state, bool zentrale);
// Blanks around and letter case aside; an unknown name does nothing and is true.
bool InstallTestData(const QString& name);
