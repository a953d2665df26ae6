#include "demo/demo_runs.h"

#include "base/internal_error.h"

namespace {

[[noreturn]] void fail(const char* text)
{
    QuyRaiseInternalError(QStringLiteral("dm_Demo"), QString::fromUtf8(text));
}

DemoRuns programRuns()
{
    DemoRuns runs;
    runs.recalcKindHisBeitrag = [] { fail("Fehler bei Beitragsberechnung"); };
    runs.createYearlyTargets = [](TDateTime) { fail("Fehler bei Jahressoll"); };
    // The generator raises "Fehler bei Infomalauf" for a run that fails.
    runs.infomaLauf = [](const TDemoInfomaLauf&) { return false; };
    runs.mpsBtsnLauf = [](const TDemoMPSBTSNLauf&) { fail("Fehler bei MPS-BTSN-Lauf"); };
    return runs;
}

} // namespace

DemoRuns& demoRuns()
{
    static DemoRuns runs = programRuns();
    return runs;
}

void resetDemoRuns()
{
    demoRuns() = programRuns();
}
