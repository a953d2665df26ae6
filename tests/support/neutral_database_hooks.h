#pragma once

namespace vt::test {

// Sets every hook of the database core to a stand-in that answers neutrally (no splash, settings
// at their defaults, no rights management, nothing seeded, no lookup names, the federal state
// 10), so the core's tests run without the higher libraries. Tests replace single hooks after.
void installNeutralDatabaseHooks();

} // namespace vt::test
