/*
 * Assigns states to demo generator modules and hands out the generator of a module. A constant
 * table and an array of replacements run in parallel, both indexed by the enum value. Requests for
 * a generator pass through DemoModul, where a replacement set by DemoModulScope takes precedence.
 */
#include "demo/demo_modules.h"

#include "demo/dm_demo.h"
#include "demo/dm_demo_berlin.h"
#include "demo/dm_demo_brb.h"
#include "demo/dm_demo_hh.h"
#include "demo/dm_demo_mv.h"
#include "demo/dm_demo_nrw.h"
#include "demo/dm_demo_sanhalt.h"
#include "demo/dm_demo_sn.h"
#include "demo/dm_demo_swh.h"
#include "demo/dm_demo_testfaelle.h"
#include "demo/dm_demo_th.h"

#include <array>

namespace {

struct ModulEntry
{
    TDemoModul modul;
    int state; // 0: no state of its own
    TdmDemo* (*accessor)();
};

// The rows must stand in the order of TDemoModul, because DemoModul indexes with the enum value:
// NRW has value 5 and is the sixth row. A new module needs an enumerator and a row at the same
// position, and a larger array size.
constexpr std::array<ModulEntry, 10> modules{{
    {TDemoModul::Testfaelle, 0, DemoTestfaelleInstance},
    {TDemoModul::Berlin, 3, DemoBerlinInstance},
    {TDemoModul::BRB, 4, DemoBRBInstance},
    {TDemoModul::HH, 6, DemoHHInstance},
    {TDemoModul::MV, 8, DemoMVInstance},
    {TDemoModul::NRW, 10, DemoNRWInstance},
    {TDemoModul::SN, 13, DemoSNInstance},
    {TDemoModul::SAnhalt, 14, DemoSAnhaltInstance},
    {TDemoModul::SWH, 15, DemoSWHInstance},
    {TDemoModul::TH, 16, DemoTHInstance},
}};

// Starts out all null; null means that the module's own accessor is used.
std::array<TdmDemo*, modules.size()>& overrides()
{
    static std::array<TdmDemo*, modules.size()> generators{};
    return generators;
}

} // namespace

TDemoModul DemoModulOfState(int state)
{
    // State 14 gives SAnhalt; state 5 has no row and falls through to the test-case module.
    for (const ModulEntry& entry : modules)
        if (entry.state != 0 && entry.state == state)
            return entry.modul;
    return TDemoModul::Testfaelle;
}

TdmDemo* DemoModul(TDemoModul modul)
{
    const size_t index = size_t(modul);
    // With a replacement set, the module's own accessor is not called at all.
    if (TdmDemo* generator = overrides()[index])
        return generator;
    return modules[index].accessor();
}

// This and the following shortcuts go through DemoModul, so replacements apply to them as well.
TdmDemo* dmDemoTestfaelle()
{
    return DemoModul(TDemoModul::Testfaelle);
}
TdmDemo* dmDemoBerlin()
{
    return DemoModul(TDemoModul::Berlin);
}
TdmDemo* dmDemoBRB()
{
    return DemoModul(TDemoModul::BRB);
}
TdmDemo* dmDemoHH()
{
    return DemoModul(TDemoModul::HH);
}
TdmDemo* dmDemoMV()
{
    return DemoModul(TDemoModul::MV);
}
TdmDemo* dmDemoNRW()
{
    return DemoModul(TDemoModul::NRW);
}
TdmDemo* dmDemoSN()
{
    return DemoModul(TDemoModul::SN);
}
TdmDemo* dmDemoSAnhalt()
{
    return DemoModul(TDemoModul::SAnhalt);
}
TdmDemo* dmDemoSWH()
{
    return DemoModul(TDemoModul::SWH);
}
TdmDemo* dmDemoTH()
{
    return DemoModul(TDemoModul::TH);
}

// The previous entry is saved before the body overwrites it, which lets scopes nest. The generator
// is not owned and must outlive the scope.
DemoModulScope::DemoModulScope(TDemoModul modul, TdmDemo* generator)
    : modul_(modul), previous_(overrides()[size_t(modul)])
{
    overrides()[size_t(modul)] = generator;
}

DemoModulScope::~DemoModulScope()
{
    // Nested scopes for one module must end in reverse order, or an outdated pointer is put back.
    overrides()[size_t(modul_)] = previous_;
}
