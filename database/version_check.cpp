/*
 * Compares the build stored in the database with the program's own and brings an older database up
 * to date. An equal build ends the check with 0 and a newer one refuses the database with 2. An
 * older or missing build runs the corrections, stamps the new build and gives 1.
 */
#include "database/version_check.h"

#include "base/constant_tables.h"
#include "base/dates/date_format.h"
#include "base/dates/program_date.h"
#include "base/db/db_exec.h"
#include "base/message_boxes.h"
#include "database/datenbank.h"
#include "database/korrektur.h"
#include "database/par_rows.h"
#include "database/startup_hooks.h"

namespace {

// The stored value of a setting; empty when there is none.
QString readPar(TDatenbank& db, const QString& name)
{
    return ParRows(db.trMandant).value(name).value_or(QString());
}

} // namespace

void SetProjectPar(const QString& name, const QString& value)
{
    TDatenbank& db = *Datenbank();
    db.qu.close();
    ParRows(*db.qu.transaction()).write(name, value, ParRows::Unchanged::Write);
}

int ReadProjectBuild()
{
    bool ok = false;
    const int build = readPar(*Datenbank(), QStringLiteral("PROJEKTBUILD")).trimmed().toInt(&ok);
    return ok ? build : 0;
}

QString NewerBuildMessage(int storedBuild)
{
    return QStringLiteral(
               "Die Datenbank wurde bereits mit einer neueren Programmversion (%1) "
               "benutzt\rund darf deshalb mit diesem Programm (%2) nicht benutzt werden.")
        .arg(storedBuild)
        .arg(kProgBuild);
}

int TDatenbank::CheckProgramVersion()
{
    const int build = ReadProjectBuild();
    if (build == kProgBuild) {
        setStatus(QStringLiteral("Keine neue Programmversion %1").arg(kProgBuild));
        return 0;
    }
    // Refused before the hooks, the log or the corrections have written anything.
    if (build > kProgBuild) {
        QuyInfoBox(NewerBuildMessage(build));
        return 2;
    }
    const DatabaseHooks& hooks = databaseHooks();
    int bundesland = 0;
    // Build 0, which also stands for a missing or unreadable setting, skips this step and passes 0
    // as the state to RunKorrektur.
    if (build >= 1) {
        bundesland = RegionalisierungIdByCode(
            readPar(*this, QStringLiteral("BUNDESLAND")).trimmed().toUpper(), 10);
        hooks.initBundesland(trMandant, bundesland);
        // Commits the state's data on their own, so a failure in the corrections does not take
        // them back.
        trMandant.commitRetaining();
    }
    const QString meldung =
        QStringLiteral("Neue Programmversion: Update von %1 nach %2").arg(build).arg(kProgBuild);
    setStatus(meldung);
    WriteLogbuch(qu, 2, 0, meldung, QuySystemNow());
    trMandant.commitRetaining();
    RunKorrektur(build, bundesland);
    // Stamped only now: an interrupted run leaves the build of the last committed step.
    SetProjectPar(QStringLiteral("PROJEKTBUILD"), QString::number(kProgBuild));
    // Committed together with the build stamp, so the two settings cannot disagree after an
    // interruption.
    SetProjectPar(QStringLiteral("PROJEKTINSTALLIERTAM"), QuyDateTimeToStr(QuySystemNow()));
    trMandant.commitRetaining();
    return 1;
}
