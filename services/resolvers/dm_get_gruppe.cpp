/*
 * Loads one group row from VQ_GRUPPE and lets the shared row resolver turn it into text, keeping
 * the last id so that further variables of the same group need no new read.
 */
#include "services/resolvers/dm_get_gruppe.h"

#include "base/db/db_read.h"
#include "base/instances.h"
#include "database/datenbank.h"
#include "services/resolvers/dm_get_dt.h"

#include <QCoreApplication>
#include <QPointer>

TdmGetGruppe::TdmGetGruppe(fb::Database* database, QObject* owner)
    : QObject(owner), tr(database), dt_Gruppe(&tr)
{
}

void TdmGetGruppe::LoadGruppe(int id)
{
    if (id == loadedId_)
        return;
    loadedId_ = id;
    QuyOpenById(dt_Gruppe, QStringLiteral("VQ_GRUPPE"), id);
}

void TdmGetGruppe::GetVariable(int id, const QString& name, QString& result,
                               const QString& defaultText, bool useDefault)
{
    result.clear();
    // For id 0 the cleared text stands: the default is not used, even with useDefault set.
    if (id == 0)
        return;
    LoadGruppe(id);
    dmGet_DT()->GetGruppeVariable(dt_Gruppe, name, result, defaultText, useDefault);
}

TdmGetGruppe* dmGetGruppe()
{
    static QPointer<TdmGetGruppe> instance;
    return QuyModuleInstance(instance, [] {
        return new TdmGetGruppe(&Datenbank()->dbMandant, QCoreApplication::instance());
    });
}
