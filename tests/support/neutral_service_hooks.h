#pragma once

namespace vt::test {

// Sets the hooks of the services to stand-ins for tests without the rights module and the
// windows: every right granted, no role, no user variable, password dialogs cancelled, lists
// shown to nobody. Tests replace single hooks after.
void installNeutralServiceHooks();

} // namespace vt::test
