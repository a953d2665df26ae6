#include "database/version_check.h"

#include "base/constant_tables.h"
#include "base/dates/date_format.h"
#include "base/dates/program_date.h"
#include "base/db/db_exec.h"
#include "base/message_boxes.h"
#include "database/datenbank.h"
#include "database/korrektur.h"
#include "database/startup_hooks.h"

namespace {

// The WERT of a VQ_PAR row; empty when there is none.
QString readPar(TDatenbank& db, const QString& name)
{
    fb::Query query(&db.trMandant);
    QuySetSQL(query, QStringLiteral("SELECT WERT FROM VQ_PAR WHERE NAME=:NAME"));
    query.param(QStringLiteral("NAME")).setAsString(name);
    QuyExecQuery(query);
    return query.eof() ? QString() : query.field(0).asString();
}

} // namespace

void SetProjectPar(const QString& name, const QString& value)
{
    TDatenbank& db = *Datenbank();
    fb::Query& qu = db.qu;
    QuySetSQL(qu, QStringLiteral("SELECT ID FROM VQ_PAR WHERE NAME=:NAME"));
    qu.param(QStringLiteral("NAME")).setAsString(name);
    QuyExecQuery(qu);
    const int id = qu.eof() ? 0 : qu.field(0).asInteger();
    qu.close();
    if (id != 0) {
        QuySetSQL(qu, QStringLiteral("UPDATE VQ_PAR SET WERT=:WERT WHERE NAME=:NAME"));
    } else {
        QuySetSQL(qu,
                  QStringLiteral("INSERT INTO VQ_PAR ( ID,NAME,WERT ) VALUES  (:ID,:NAME,:WERT)"));
        qu.param(QStringLiteral("ID")).setAsInteger(db.NextId(QStringLiteral("VQ_PAR"), 0));
    }
    qu.param(QStringLiteral("NAME")).setAsString(name);
    qu.param(QStringLiteral("WERT")).setAsString(value);
    QuyExecQuery(qu);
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
    if (build > kProgBuild) {
        QuyInfoBox(NewerBuildMessage(build));
        return 2;
    }
    const DatabaseHooks& hooks = databaseHooks();
    int bundesland = 0;
    if (build >= 1) {
        bundesland = RegionalisierungIdByCode(
            readPar(*this, QStringLiteral("BUNDESLAND")).trimmed().toUpper(), 10);
        hooks.initBundesland(trMandant, bundesland);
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
    SetProjectPar(QStringLiteral("PROJEKTINSTALLIERTAM"), QuyDateTimeToStr(QuySystemNow()));
    trMandant.commitRetaining();
    return 1;
}
