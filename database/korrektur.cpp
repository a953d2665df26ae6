/*
 * Runs registered correction steps in ascending build order and commits after each one, so a
 * failure costs only the running step. BeforeChangeKorrektur applies the structure corrections and
 * RunKorrektur the data migrations; each creates a TdmKorrektur whose transaction and query the
 * steps share. Both paths meet in runStepsAbove, but only the data migrations record their
 * progress in PROJEKTBUILD.
 */
#include "database/korrektur.h"

#include "base/db/db_exec.h"
#include "base/db/db_metadata.h"
#include "base/errors.h"
#include "base/internal_error.h"
#include "base/message_boxes.h"
#include "database/datenbank.h"
#include "database/par_rows.h"
#include "database/startup_hooks.h"
#include "database/version_check.h"

#include <algorithm>

namespace {

TDatenbank& module()
{
    if (!Datenbank())
        QuyRaiseInternalError(QStringLiteral("dm_Korrektur"),
                              QStringLiteral("Datenbankmodul nicht vorhanden."));
    return *Datenbank();
}

// Strictly above: with build 10, steps 30, 10 and 20 give 20, 30. Equal builds keep their order of
// registration. The pointers lead into the registry, so a running step must not register further
// ones.
std::vector<const TKorrekturStep*> stepsAbove(const std::vector<TKorrekturStep>& steps, int build)
{
    std::vector<const TKorrekturStep*> due;
    for (const TKorrekturStep& step : steps)
        if (step.build > build)
            due.push_back(&step);
    std::stable_sort(due.begin(), due.end(),
                     [](const auto* a, const auto* b) { return a->build < b->build; });
    return due;
}

} // namespace

std::vector<TKorrekturStep>& KorrekturSteps()
{
    // Built on first use, so steps can be registered during static initialization in any order.
    static std::vector<TKorrekturStep> steps;
    return steps;
}

std::vector<TKorrekturStep>& StructureKorrekturSteps()
{
    static std::vector<TKorrekturStep> steps;
    return steps;
}

// tr is declared first in the class because the query and datasets take its address.
TdmKorrektur::TdmKorrektur() : tr(&module().dbMandant), qu(&tr), dt(&tr), dt2(&tr) {}

int TdmKorrektur::NeueNummer(const QString& generator)
{
    if (!tr.defaultDatabase())
        QuyRaiseInternalError(QStringLiteral("dm_Korrektur"),
                              QStringLiteral("Datenbank für NeueNummer ") + generator +
                                  QStringLiteral(" nicht zugeordnet."));
    return module().NextId(generator, 0);
}

void TdmKorrektur::ProgressStart(const QString& caption, int max)
{
    databaseHooks().startProgress(caption, max);
    progressShown_ = true;
}

void TdmKorrektur::ProgressStep()
{
    if (!databaseHooks().stepProgress())
        throw QuyAbort();
}

void TdmKorrektur::progressFinish()
{
    if (!progressShown_)
        return;
    // Cleared before the hook, so an exception from it does not make the catch block call it
    // again.
    progressShown_ = false;
    databaseHooks().finishProgress();
}

bool TdmKorrektur::RunSteps(int alterBuild, int bundesland)
{
    AlterBuild = alterBuild;
    Bundesland = bundesland;
    // Build 0 runs no step and writes no PROJEKTBUILD.
    if (alterBuild == 0)
        return true;
    TDatenbank& db = module();
    QuySyncGenerator(qu, QStringLiteral("VQ_PAR"), QStringLiteral("VQ_PAR"));
    tr.commitRetaining();
    // From build 100 with steps 110 and 120, a failure in 120 leaves PROJEKTBUILD at 110. The
    // number is committed in another transaction after the step, so a stop between the two repeats
    // the step, which has to tolerate that.
    runStepsAbove(KorrekturSteps(), alterBuild, [&](const TKorrekturStep& step) {
        SetProjectPar(QStringLiteral("PROJEKTBUILD"), QString::number(step.build));
        db.trMandant.commitRetaining();
    });
    return true;
}

void TdmKorrektur::runStepsAbove(const std::vector<TKorrekturStep>& steps, int build,
                                 const std::function<void(const TKorrekturStep&)>& afterCommit)
{
    try {
        for (const TKorrekturStep* step : stepsAbove(steps, build)) {
            step->run(*this);
            progressFinish();
            qu.close();
            tr.commitRetaining();
            if (afterCommit)
                afterCommit(*step);
        }
        // commitRetaining keeps the transaction open; this ends it.
        if (tr.active())
            tr.commit();
    } catch (...) {
        progressFinish();
        qu.close();
        if (tr.active())
            tr.rollback();
        throw;
    }
}

int TdmKorrektur::storedBuild()
{
    if (!QuyTableExists(qu, QStringLiteral("VQ_PAR")))
        return 0;
    qu.close();
    bool ok = false;
    const int build = ParRows(*qu.transaction())
                          .value(QStringLiteral("PROJEKTBUILD"))
                          .value_or(QString())
                          .trimmed()
                          .toInt(&ok);
    // A missing table, missing value or text that is no number all give 0, which
    // PrepareStructureChange takes as nothing to correct.
    return ok ? build : 0;
}

bool TdmKorrektur::PrepareStructureChange()
{
    const int build = storedBuild();
    if (tr.active())
        tr.commit();
    if (build == 0)
        return true;
    if (build > kProgBuild) {
        // Nothing of the newer database may change: the start ends here.
        QuyInfoBox(NewerBuildMessage(build));
        throw QuyAbort();
    }
    AlterBuild = build;
    // Without a callback PROJEKTBUILD keeps the old build, so the later data migrations still
    // start from it.
    runStepsAbove(StructureKorrekturSteps(), build, {});
    return true;
}

bool RunKorrektur(int alterBuild, int bundesland)
{
    TdmKorrektur korrektur;
    return korrektur.RunSteps(alterBuild, bundesland);
}

bool BeforeChangeKorrektur()
{
    TdmKorrektur korrektur;
    return korrektur.PrepareStructureChange();
}
