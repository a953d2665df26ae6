/*
 * Keeps the address row of the logged-in user open in a transaction of its own, shared through one
 * module object. The constructor reads it, and Reload replaces it.
 */
#include "cashbook/users/dm_get_bearbeiter.h"

#include "base/db/db_exec.h"
#include "base/instances.h"
#include "database/datenbank.h"
#include "framework/forms/form_database.h"

#include <QPointer>

TdmGetBearbeiter::TdmGetBearbeiter(QObject* owner) : QObject(owner), dt_Bearbeiter(&Tr), qu(&Tr)
{
    setObjectName(QStringLiteral("dmGetBearbeiter"));
    dt_Bearbeiter.setObjectName(QStringLiteral("dt_Bearbeiter"));
    Reload();
}

TdmGetBearbeiter::~TdmGetBearbeiter()
{
    dt_Bearbeiter.close();
    qu.close();
    if (Tr.active())
        Tr.rollback();
}

void TdmGetBearbeiter::Reload()
{
    // The old transaction is ended before the query so that the row is read in a new one and shows
    // changes committed since.
    dt_Bearbeiter.close();
    if (Tr.active())
        Tr.commit();
    Tr.setDefaultDatabase(QuyFormDatabase());
    const int id = Datenbank() ? Datenbank()->BearbeiterID : 0;
    QuyOpenSQL(dt_Bearbeiter, QStringLiteral("SELECT * FROM VQ_ADR WHERE ID = :ID"), {{"ID", id}});
}

TdmGetBearbeiter* dmGetBearbeiter()
{
    static QPointer<TdmGetBearbeiter> instance;
    return QuyModuleInstance(instance, [] { return new TdmGetBearbeiter; });
}
