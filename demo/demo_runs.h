#pragma once

#include "base/dates/date_time.h"

#include <QString>
#include <array>
#include <functional>

// The fee and bookkeeping runs that a demo generation starts and that live with the payment
// runs; a run that fails raises the demo generator's failure text for that step.

// What the demo Infoma run asks for.
struct TDemoInfomaLauf
{
    TDateTime ErstelltAm;
    int ErstelltVon = 0;
    TDateTime Datum;
    int BelegNum = 0;
    TDateTime BelegDat;
    TDateTime Bis;
    TDateTime FaelligAm;
    QString Bez;
    bool Testlauf = false;
};

// What one demo MPS-BTSN run asks for.
struct TDemoMPSBTSNLauf
{
    TDateTime ErstelltAm;
    int ErstelltVon = 0;
    int EinrichtungId = 0;
    int PersonenkontoVom = 0;
    bool MitKindEGAktenz = false;
    // Position kinds in the order of the run record; the fourth is "H".
    std::array<bool, 8> Mit{true, true, true, false, true, true, true, true};
    bool TestRun = false;
    QString Ordner;
    TDateTime Datum;
    TDateTime Bis;
    TDateTime FaelligAm;
    QString Bez;
};

struct DemoRuns
{
    // Recomputes the fees of every contract row.
    std::function<void()> recalcKindHisBeitrag;
    // The yearly fee targets of all children up to the date, without report.
    std::function<void(TDateTime bis)> createYearlyTargets;
    // For all institutions; false when the run failed.
    std::function<bool(const TDemoInfomaLauf&)> infomaLauf;
    std::function<void(const TDemoMPSBTSNLauf&)> mpsBtsnLauf;
};

// The runs the generator calls; a test may replace them.
DemoRuns& demoRuns();
// Back to the program's own runs.
void resetDemoRuns();
