/*
 * Builds a demo database, or adds supplementary rows to an existing one, within the single
 * transaction tr. Both ways go through generate(), which reads the seed switch, restarts the
 * random draws if a seed is fixed and runs the build passed to it. The full build empties the
 * database, has the scenario write its rows and then computes fees, meal money and payments from
 * them. success_ carries the outcome from step to step, and currentUser_ has to be set before the
 * runs and markers that record it.
 */
#include "demo/dm_demo.h"

#include "base/dates/calendar.h"
#include "base/dates/date_format.h"
#include "base/dates/date_text.h"
#include "base/dates/periods.h"
#include "base/dates/program_date.h"
#include "base/db/db_error_report.h"
#include "base/db/db_params.h"
#include "base/db/db_transactions.h"
#include "base/developer_flag.h"
#include "base/fb/database.h"
#include "base/folder_utils.h"
#include "base/internal_error.h"
#include "base/message_boxes.h"
#include "base/text/number_format.h"
#include "database/datenbank.h"
#include "database/dm_delete.h"
#include "demo/demo_pools.h"
#include "demo/demo_random.h"
#include "demo/demo_runs.h"
#include "framework/controls/quy_key_combo_box.h"
#include "framework/forms/form_sl.h"
#include "payments/booking/dm_bezahlung.h"
#include "printing/store/dm_druckv.h"
#include "services/cache/dm_fast.h"
#include "services/dm_par.h"
#include "services/dm_recht.h"
#include "services/fees/meal_money.h"

#include <QScopeGuard>
#include <vector>

// The queries, tables and row writer share tr, so a commit or rollback of tr covers what any of
// them wrote.
TdmDemo::TdmDemo(QObject* owner) : QObject(owner), tr(&Datenbank()->dbMandant), rows_(tr)
{
    for (fb::Query* query : {&qu, &qu2, &qu3}) {
        query->setTransaction(&tr);
        query->setAutoStartTransaction(true);
    }
    dt.setTransaction(&tr);
    dt2.setTransaction(&tr);
    rows_.setProgress(&tacho);
    resetCounters();
}

TdmDemo::~TdmDemo() = default;

// Puts back what one generation changes for itself, so that a second one with the same seed starts
// alike. The window reaches 120 months, ten years, to either side of the start of this year.
void TdmDemo::resetCounters()
{
    monthShift_ = 0;
    referenceYearStart_ = TDateTime();
    windowStart_ = QuyIncMonth(QuyThisYearStart(), -120);
    windowEnd_ = QuyIncMonth(QuyThisYearStart(), 120);
    dateSet_ = false;
    arzt_ = krankenkasse_ = anmeldekriterium_ = kindKriterium_ = 1;
}

// Runs before any data is touched, so a faulty seed switch ends the generation with the database
// as it was.
bool TdmDemo::startGeneration()
{
    if (!DemoReadSeedSwitch())
        return false;
    if (DemoSeed()) {
        // A fixed seed gives the same rows: every draw starts again from it.
        DemoReseed();
        // Placing the pools draws from the generator, so it has to follow the reseeding. Without a
        // fixed seed this block is skipped, and pools and counters go on from the previous
        // generation.
        PlaceDemoPools();
        resetCounters();
    }
    return true;
}

// Writes nothing and returns false, which a full build treats as a failed scenario.
bool TdmDemo::CreateScenario(const TDemodaten_Record&)
{
    return false;
}

// Returns true because runScenarioStep() stores the result in success_; false would turn a
// finished generation into a failed one.
bool TdmDemo::AfterScenario(const TDemodaten_Record&)
{
    return true;
}

bool TdmDemo::CreateDemoData(const TDemodaten_Record& scenario)
{
    return generate(scenario, [this] { BuildDemoDatabase(); });
}

bool TdmDemo::CreateSupplementaryData(const TDemodaten_Record& scenario)
{
    return generate(scenario, [this] {
        // Comes first, so that the rows written afterwards carry a user in their recorded-by
        // columns.
        EnsureDemoBearbeiter();
        BuildSupplementaryData();
    });
}

bool TdmDemo::generate(const TDemodaten_Record& scenario, const std::function<void()>& build)
{
    // The generator's writers and runs give the same texts again and again.
    const fb::KeptStatements kept(&Datenbank()->dbMandant);
    // Cleared first, so that a step left early does not report the success of an earlier
    // generation.
    success_ = false;
    scenario_ = scenario;
    scenarioName_ = scenario.Name;
    if (!startGeneration())
        return false;
    tacho.StartRun(QStringLiteral("Demodaten \"%1\" anlegen ...").arg(scenarioName_), 6000, false);
    try {
        build();
    } catch (...) {
        // The progress display is closed on this path too; the exception then goes on to the
        // caller.
        tacho.Finish(false);
        throw;
    }
    // On a developer machine the display is told false even after a success; the return value is
    // not affected.
    tacho.Finish(success_ && !QuyIsMeinComputer());
    return success_;
}

// Shows the database error under the scenario's name and passes it on, so the steps that follow
// are skipped and generate() closes the display.
void TdmDemo::runScenarioStep(bool (TdmDemo::*step)(const TDemodaten_Record&))
{
    try {
        success_ = (this->*step)(scenario_);
    } catch (const std::exception& error) {
        QuyShowDbError(error, scenarioName_);
        throw;
    }
}

// Undoes only what came after the last commit. In a full build the deletion has been committed by
// then, so the former data does not come back. success_ is set here because a cancelled run can
// arrive with true.
void TdmDemo::fail()
{
    QuyRollbackRetaining(&tr);
    success_ = false;
    QuyInfoBox(
        QStringLiteral("Die Erzeugung der Demodaten\r%1\rist fehlgeschlagen.").arg(scenarioName_));
}

// The stored code is the one FillScenarioList() preselects later. The commit comes before
// LoadAll(), so the reload meets committed values.
void TdmDemo::markInstalled()
{
    SetParInt(QStringLiteral("DEMODATEN"), scenario_.Code);
    SetParStr(QStringLiteral("DEMODATENINSTALLIERTAM"), QuyDateTimeToStr(QuySystemNow()));
    QuyCommitRetaining(&tr);
    dmFast()->LoadAll();
}

void TdmDemo::markBackup()
{
    dmPAR()->SetDate(QStringLiteral("DATENSICHERUNG_AM"), QuySystemNow());
    dmPAR()->SetInt(QStringLiteral("DATENSICHERUNG_VON"), currentUser_);
    dmFast()->LoadAll();
    dmRecht()->LoadRechte();
}

void TdmDemo::createYearlyTargets()
{
    demoRuns().createYearlyTargets(QuyEndOfYear(QuySystemDate()));
}

void TdmDemo::BuildDemoDatabase()
{
    // Set before the scenario runs, so a value that the scenario gives it stands when the payment
    // step reads it.
    mitBezahlung_ = true;
    tacho.SetCancelVisible(false);
    posteingang_ = QuyPersonalFolder() + QStringLiteral("Lenthos/EmailEingang/");
    if (!tr.active())
        tr.start();
    // Whatever happens, what is in the transaction stays: a demo database only.
    const auto commit = qScopeGuard([this] { QuyCommit(&tr); });

    success_ = dmDelete()->DeleteAllData(tr);
    if (success_) {
        QuyCommitRetaining(&tr);
        // Follows the committed deletion and comes before the scenario, whose rows draw their ids
        // from these generators.
        dmDelete()->ResetGenerators(tr);
        QuyCommitRetaining(&tr);
    } else {
        QuyRollbackRetaining(&tr);
    }
    if (success_)
        runScenarioStep(&TdmDemo::CreateScenario);
    // Checked while the scenario's rows are still uncommitted, so that fail() can take them back.
    if (success_ && !cancelled())
        success_ = CheckKindZus();
    if (!success_ || cancelled()) {
        fail();
        return;
    }
    // From here on the data counts as installed: a later cancel leaves early with success_ still
    // true, and what was computed so far is kept.
    markInstalled();
    Datenbank()->SetBearbeiterID(currentUser_);
    if (cancelled())
        return;

    tacho.StepCaption(QStringLiteral("Berechnung der Beiträge"));
    // The fees of the contract rows come first, because the yearly targets are formed from them.
    demoRuns().recalcKindHisBeitrag();
    createYearlyTargets();
    if (cancelled())
        return;

    tacho.StepCaption(QStringLiteral("Berechnung der Essengelder"));
    const bool mealMoney = CalcMealMoney();
    QuyCommitRetaining(&tr);
    if (cancelled())
        return;

    tacho.StepCaption(QStringLiteral("Berechnung der Beiträge (2)"));
    // Without the children's meal money or extra hours the targets are those of the first run.
    if (mealMoney)
        createYearlyTargets();
    if (cancelled())
        return;

    tacho.StepCaption(QStringLiteral("Bezahlen der Beiträge"));
    if (mitBezahlung_) {
        // The bookkeeping system in the parameters decides how contributions are paid: three
        // INFOMA names share one run, MPS-BTSN gets a run per month, and any other text has the
        // payments booked directly.
        const QString fibu = dmFast()->Par().ZBVFIBU;
        if (fibu == QLatin1String("INFOMA") || fibu == QLatin1String("INFOMA_810") ||
            fibu == QLatin1String("INFOMA_9200"))
            RunDemoInfomaLauf();
        else if (fibu == QLatin1String("MPS-BTSN"))
            RunDemoMPSBTSNLauf();
        else
            PayContributions();
    }
    QuyCommitRetaining(&tr);
    if (cancelled())
        return;

    tacho.StepCaption(QStringLiteral("Import der Druckvorlagen"));
    dmDruckV()->SetReadOnly(false, QString());
    dmDruckV()->ImportStandard(false);
    dmDruckV()->SetFreigegeben(QString());
    markBackup();
    if (cancelled())
        return;

    CreateExtraData();
    QuyCommitRetaining(&tr);
    // A false result makes generate() return false but takes nothing back; the guard above still
    // commits.
    runScenarioStep(&TdmDemo::AfterScenario);
    Datenbank()->PostRefresh();
}

// Deletes and computes nothing. After a failed scenario it returns without setting the markers and
// without the message of fail().
void TdmDemo::BuildSupplementaryData()
{
    runScenarioStep(&TdmDemo::CreateScenario);
    if (!success_)
        return;
    markInstalled();
    markBackup();
    Datenbank()->PostRefresh();
}

// Changes both places together; setting only currentUser_ would leave new rows recorded under the
// former user.
void TdmDemo::setCurrentUser(int id)
{
    currentUser_ = id;
    rows_.setUser(id);
}

int TdmDemo::EnsureDemoBearbeiter()
{
    // The lowest id wins, so repeated calls settle on the same person; 0 means there is none and
    // one is added.
    int id = scalarInt(QStringLiteral("SELECT FIRST 1 ID FROM VQ_ADR A WHERE A.ART='B' ORDER BY "
                                      "A.ID"));
    if (id == 0)
        id = InsertAdr(QStringLiteral("B"), QStringLiteral("Demo Bearbeiter"));
    setCurrentUser(id);
    SetAdrStr(id, "UNTERSCHR", 60, QStringLiteral("Sachbearbeiter"));
    QuyExecSQL(qu, QStringLiteral("SELECT FIRST 1 KURZ FROM VQ_ADR WHERE ART='0' ORDER BY ID"));
    // Without such an address the second signature line is written as an empty text.
    const QString eigene = qu.eof() ? QString() : qu.field(0).asString();
    qu.close();
    SetAdrStr(id, "UNTERSCHR2", 60, eigene);
    return id;
}

void TdmDemo::PayContributions()
{
    // The last day of the previous month: on 15 March it is the last day of February, so the
    // current month stays unpaid.
    const TDateTime bis = QuyStartOfMonth(QuySystemDate()) - 1;
    struct Zahler
    {
        int zahler, elt, kind;
    };
    // The payers are read out completely and qu2 is closed before the first booking, so no booking
    // runs under an open result. The sorting keeps the receipt numbers, counted from 1, in a
    // repeatable order.
    std::vector<Zahler> zahler;
    QuyExecSQL(qu2, QStringLiteral("SELECT DISTINCT ZAHLER_ID,ELT_ID,KIND_ID FROM VQ_BEILISX "
                                   "ORDER BY ZAHLER_ID,ELT_ID,KIND_ID"));
    for (; !qu2.eof(); qu2.next())
        zahler.push_back(
            {qu2.field(0).asInteger(), qu2.field(1).asInteger(), qu2.field(2).asInteger()});
    qu2.close();
    if (!tr.active())
        tr.start();
    int beleg = 0;
    for (const Zahler& z : zahler) {
        dmBezahlung()->BookPayment(tr, z.zahler, bis, QuySystemDate(), z.elt, z.kind,
                                   QStringLiteral("Demodaten"),
                                   QStringLiteral("Beleg ") + QuyIntToStr4(++beleg));
        tacho.Step();
    }
    // Entries typed in by hand are marked paid in full up to the same day; those that already have
    // a paid amount keep it.
    QuyExecSQL(qu,
               QStringLiteral("UPDATE VQ_EGEINGABE SET BEZAHLT=BETRAG WHERE BEZAHLT IS NULL "
                              "AND DATUM<=:DATUM"),
               {{"DATUM", fb::Value(bis)}});
    tacho.Step();
}

bool TdmDemo::CalcMealMoney()
{
    TdmPreiseOT& preise = *dmPreiseOT();
    struct Summe
    {
        TDateTime monat;
        Currency betrag;
        int kind, uPosArt;
    };
    // Adds up entries per child, position kind and month: 2.50, 3.00 and 1.50 in one month become
    // one amount of 7.00, dated the first of that month.
    const auto summen = [this](int quelle) {
        std::vector<Summe> result;
        QuyExecSQL(qu2,
                   QStringLiteral("SELECT EXTRACT(YEAR FROM DATUM),EXTRACT(MONTH FROM DATUM),"
                                  "SUM(BETRAG),KIND_ID,UPOSART FROM VQ_EGEINGABE WHERE "
                                  "QUELLE=:QUELLE GROUP BY 1,2,KIND_ID,UPOSART ORDER BY "
                                  "KIND_ID,1,2,UPOSART"),
                   {{"QUELLE", fb::Value(quelle)}});
        for (; !qu2.eof(); qu2.next())
            result.push_back(
                {TDateTime::encodeDate(qu2.field(0).asInteger(), qu2.field(1).asInteger(), 1),
                 qu2.field(2).asCurrency(), qu2.field(3).asInteger(), qu2.field(4).asInteger()});
        qu2.close();
        return result;
    };
    struct Planer
    {
        int person;
        TDateTime von, bis;
    };
    // Gives one row per person, with the first and last planned day as the span to compute.
    const auto planer = [this](const char* art) {
        std::vector<Planer> result;
        QuyExecSQL(qu2,
                   QStringLiteral("SELECT PERSON_ID,MIN(DATUM),MAX(DATUM) FROM VQ_PLANER WHERE "
                                  "ART=:ART GROUP BY PERSON_ID ORDER BY PERSON_ID"),
                   {{"ART", fb::Value(QString::fromLatin1(art))}});
        for (; !qu2.eof(); qu2.next())
            result.push_back(
                {qu2.field(0).asInteger(), qu2.field(1).asDateTime(), qu2.field(2).asDateTime()});
        qu2.close();
        return result;
    };

    // Tells BuildDemoDatabase() whether the yearly targets have to be computed again; it becomes
    // true only through the children's amounts.
    bool written = false;
    for (const Summe& s : summen(1)) {
        preise.WriteEssengeldAusEingabe(qu3, s.kind, s.uPosArt, s.betrag, s.monat);
        written = true;
        tacho.Step();
    }
    if (dmFast()->GetEssengeldModusKinder(QuySystemDate()) == 2)
        for (const Planer& p : planer("K")) {
            // A plan may reach into the future, so the span is cut off at today.
            preise.CalcEssengeld(dt, qu3, QStringLiteral("K"), p.person, p.von,
                                 std::min(p.bis, QuySystemDate()));
            written = true;
            tacho.Step();
        }
    for (const Summe& s : summen(11)) {
        preise.WriteZusatzstundenAusEingabe(qu3, s.kind, s.uPosArt, s.betrag, s.monat);
        written = true;
        tacho.Step();
    }
    // Staff meal money stays outside the children's lists.
    for (const Planer& p : planer("M")) {
        preise.CalcEssengeld(dt, qu3, QStringLiteral("M"), p.person, p.von,
                             std::min(p.bis, QuySystemDate()));
        tacho.Step();
    }
    return written;
}

void TdmDemo::RunDemoInfomaLauf()
{
    TDemoInfomaLauf lauf;
    const TDateTime monat = QuyStartOfMonth(QuySystemDate());
    lauf.ErstelltAm = QuySystemNow();
    lauf.ErstelltVon = currentUser_;
    lauf.Datum = QuySystemDate();
    lauf.BelegNum = 1;
    lauf.BelegDat = QuySystemDate();
    // With monat on 1 March the run covers everything up to the end of February and falls due on
    // 16 March.
    lauf.Bis = monat - 1;
    lauf.FaelligAm = monat + 15;
    lauf.Bez = QStringLiteral("Infomalauf bis ") + QuyDateToStr(lauf.Bis);
    // This run reports failure by its result, so the error is raised here; it leaves the build
    // through generate().
    if (!demoRuns().infomaLauf(lauf))
        QuyRaiseInternalError(QStringLiteral("dm_Demo"), QStringLiteral("Fehler bei Infomalauf"));
}

void TdmDemo::RunDemoMPSBTSNLauf()
{
    TDemoMPSBTSNLauf lauf;
    lauf.ErstelltAm = QuySystemNow();
    lauf.ErstelltVon = currentUser_;
    lauf.PersonenkontoVom = GetParInt(QStringLiteral("MPS_BTSN_PERSONENKONTO_VOM"));
    lauf.MitKindEGAktenz = GetParBool(QStringLiteral("MPS_BTSN_MIT_KIND_EGAKTENZ"));
    QuyExecSQL(qu, QStringLiteral("SELECT MIN(DATUM) FROM VQ_BEILIS"));
    // MIN() gives a row even for an empty table, so the test is for NULL and not for the end of
    // the result.
    const bool none = qu.field(0).isNull();
    TDateTime start = qu.field(0).asDateTime();
    qu.close();
    if (none)
        return;
    // One run per month, up to but not including the current one: from 1 January, on 20 March, it
    // runs for January and February and stops at 1 March. A failing run raises its own error and
    // ends the loop.
    while (QuyStartOfMonth(QuySystemDate()) > start) {
        lauf.Datum = start;
        lauf.Bis = QuyEndOfMonth(start);
        lauf.FaelligAm = start + 15;
        lauf.Bez = QStringLiteral("MPS-BTSNlauf für ") + QuyMonthYearText(lauf.Bis);
        tacho.StepCaption(lauf.Bez);
        demoRuns().mpsBtsnLauf(lauf);
        start = QuyIncMonth(start, 1);
    }
}

void TdmDemo::SetEssengeldMitarbeiter(int mode)
{
    essengeldMitarbeiter_ = mode;
    SetParHisInt(2, mode, TDateTime());
}

// A contract without positions fails the whole scenario: the false result leads
// BuildDemoDatabase() to fail().
bool TdmDemo::CheckKindZus()
{
    const int n = scalarInt(QStringLiteral("SELECT COUNT(*) FROM VQ_KINDZUS Z WHERE NOT "
                                           "EXISTS(SELECT * FROM VQ_KINDZUSX X WHERE "
                                           "X.ZUS_ID=Z.ID)"));
    if (n == 0)
        return true;
    QuyInfoBox(QStringLiteral("Es gibt %1 Zusatzverträge zum Kind (KindZus) ohne "
                              "Zusatzpositionen (KindZusX)")
                   .arg(n));
    return false;
}

void TdmDemo::FillScenarioList(TQuyKeyComboBox& box)
{
    box.Clear();
    for (const TDemodaten_Record& row : DemoScenarios()) {
        if (row.Kind == 9 && !QuyIsMeinComputer())
            continue;
        box.AddKeyInt(row.Code, row.Name);
    }
    box.SetKeyAsInteger(GetParInt(QStringLiteral("DEMODATEN")));
}

// Uses and closes qu, so it must not be called while a result on qu is still being read. No row
// gives 0, which looks the same as a stored 0.
int TdmDemo::scalarInt(const QString& sql,
                       std::initializer_list<std::pair<const char*, fb::Value>> params)
{
    QuyExecSQL(qu, sql, params);
    const int value = qu.eof() ? 0 : qu.field(0).asInteger();
    qu.close();
    return value;
}
