/*
 * Assigns fixed answers to the static hooks of the services. They are shared by the whole program,
 * so a test's replacement stays until this runs again.
 */
#include "tests/support/neutral_service_hooks.h"

#include "services/cache/dm_fast.h"
#include "services/dm_par.h"
#include "services/dm_recht.h"
#include "services/list_viewer.h"

namespace vt::test {

void installNeutralServiceHooks()
{
    TdmPAR::HasRechtHook = [](int) { return true; };
    TdmPAR::RolleIDHook = [] { return 0; };
    TdmFast::BearbeiterVariable61Hook = [] { return 0; };
    TdmRecht::PasswortPromptHook = [](const QString&) { return QString(); };
    // Returns false and leaves the second argument unchanged.
    TdmRecht::PasswortAendernHook = [](qint32, qint32&) { return false; };
    SetListViewer([](const QStringList&, const QString&) { return false; });
}

} // namespace vt::test
