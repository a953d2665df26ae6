#pragma once

#include "base/fb/data_set.h"
#include "base/fb/query.h"
#include "base/fb/transaction.h"

#include <QString>
#include <functional>
#include <vector>

class TdmKorrektur;

// One data migration: it runs for every database whose old build lies below its build number.
struct TKorrekturStep
{
    int build = 0;
    std::function<void(TdmKorrektur& module)> run;
};

// The data migrations of the program, in any order; the run sorts them by build. The module
// that holds the steps registers them at program start.
std::vector<TKorrekturStep>& KorrekturSteps();
// Corrections that must run while an old structure still exists, before the schema component
// changes it.
std::vector<TKorrekturStep>& StructureKorrekturSteps();

// The module a migration run works with: its own transaction on dbMandant with a query and two
// datasets, and the old build and federal state of the run. Lives for one run.
class TdmKorrektur
{
public:
    TdmKorrektur();
    TdmKorrektur(const TdmKorrektur&) = delete;
    TdmKorrektur& operator=(const TdmKorrektur&) = delete;

    fb::Transaction tr;
    fb::Query qu;
    fb::DataSet dt;
    fb::DataSet dt2;
    int AlterBuild = 0;
    int Bundesland = 0;

    // Every step above the old build, in build order. PROJEKTBUILD follows each step only after
    // that step has committed, so a failed step runs again at the next start.
    bool RunSteps(int alterBuild, int bundesland);
    // Refuses a database of a newer build before anything is changed; then the structure
    // corrections above its build. Always true when it returns.
    bool PrepareStructureChange();
    // GEN_ID(name, 1).
    int NeueNummer(const QString& generator);

    // A long step shows the progress window; a cancel the user confirmed raises QuyAbort, which
    // rolls back the running step only (the steps before it stay committed, and the cancelled
    // one runs again at the next start).
    void ProgressStart(const QString& caption, int max);
    void ProgressStep();

private:
    int storedBuild();
    void progressFinish();
    // Runs the steps above the build, each committed on its own before afterCommit; any failure
    // rolls the running step back and passes on.
    void runStepsAbove(const std::vector<TKorrekturStep>& steps, int build,
                       const std::function<void(const TKorrekturStep&)>& afterCommit);

    bool progressShown_ = false;
};

// Runs the migrations in a module of their own.
bool RunKorrektur(int alterBuild, int bundesland);
// The schema component's hook before it changes an existing database's structure.
bool BeforeChangeKorrektur();
