/*
 * Connects the demo generator to the program's fee and bookkeeping services through a set of
 * replaceable functions. The generator calls them through demoRuns(), which builds the set on
 * first use and hands out a reference, so an assignment to a member replaces that run for later
 * calls. The standard functions translate the demo records into the records of the services and
 * turn most failures into an internal error.
 */
#include "demo/demo_runs.h"

#include "base/internal_error.h"
#include "payments/exports/dm_infoma_lauf.h"
#include "payments/exports/dm_mps_btsn.h"
#include "payments/fees/yearly_targets.h"
#include "services/fees/dm_beitrag.h"

namespace {

[[noreturn]] void fail(const char* text)
{
    QuyRaiseInternalError(QStringLiteral("dm_Demo"), QString::fromUtf8(text));
}

// The functions hold no service: dmBeitrag() and the others are asked for when a run starts, not
// when the set is built.
DemoRuns programRuns()
{
    DemoRuns runs;
    runs.recalcKindHisBeitrag = [] { dmBeitrag()->RecalcKindHisBeitrag(); };
    runs.createYearlyTargets = [](TDateTime bis) {
        if (!CreateYearlyTargets(*dmBeitrag(), false, bis))
            fail("Fehler bei Jahressoll");
    };
    // Every kind but the flat meal rate, in the standard layout; the generator raises "Fehler bei
    // Infomalauf" for a run that fails.
    runs.infomaLauf = [](const TDemoInfomaLauf& lauf) {
        TInfomaRecord rec;
        rec.ErstelltAm = lauf.ErstelltAm;
        rec.ErstelltVon = lauf.ErstelltVon;
        rec.Datum = lauf.Datum;
        rec.Bez = lauf.Bez;
        rec.BelegNum = lauf.BelegNum;
        rec.BelegDat = lauf.BelegDat;
        rec.Bis = lauf.Bis;
        rec.FaelligAm = lauf.FaelligAm;
        rec.Testlauf = lauf.Testlauf;
        rec.MitBeitraege = rec.MitVerpflegung = rec.MitZusatz = rec.MitSonstige = true;
        rec.MitGetraenke = rec.MitW = rec.MitU = true;
        // The service hands back a sum and a run id here; the generator needs neither, only the
        // success.
        Currency sum;
        int runId = 0;
        return dmInfomaLauf()->Execute(rec, 0, sum, runId);
    };
    runs.mpsBtsnLauf = [](const TDemoMPSBTSNLauf& lauf) {
        TMPS_BTSNRecord r;
        r.Dir = lauf.Ordner;
        r.ErstelltAm = lauf.ErstelltAm;
        r.ErstelltVon = lauf.ErstelltVon;
        r.Bis = lauf.Bis;
        r.Datum = lauf.Datum;
        r.FaelligAm = lauf.FaelligAm;
        r.TestRun = lauf.TestRun;
        r.Bez = lauf.Bez;
        r.EinrichtungId = lauf.EinrichtungId;
        r.PersonenkontoVom = lauf.PersonenkontoVom;
        r.MitKindEGAktenz = lauf.MitKindEGAktenz;
        // Pairs the flags with lauf.Mit by position, so the order here must match that array and
        // there must be a pointer for each of its eight entries. Its default of false at index 3
        // thus switches off MitVPauschale.
        bool* mit[] = {&r.MitBeitrag, &r.MitVerpflegung, &r.MitGetraenke, &r.MitVPauschale,
                       &r.MitZusatz,  &r.MitSonstige,    &r.MitWeitere,   &r.MitU};
        for (std::size_t i = 0; i < lauf.Mit.size(); ++i)
            *mit[i] = lauf.Mit[i];
        if (!dmMPS_BTSN()->Execute(r))
            fail("Fehler bei MPS-BTSN-Lauf");
    };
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
    // Assigns into the same object, so references from demoRuns() stay valid and see the standard
    // runs again.
    demoRuns() = programRuns();
}
