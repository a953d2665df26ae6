/*
 * Connects the database core's hooks to the shared operations and runs the import of the print
 * templates in a transaction of its own. The hooks keep their earlier values until
 * InstallRecordServices has run.
 */
#include "services/record_services.h"

#include "base/busy_cursor.h"
#include "base/fb/data_set.h"
#include "base/fb/query.h"
#include "base/fb/transaction.h"
#include "database/datenbank.h"
#include "database/startup_hooks.h"
#include "services/dm_ot.h"
#include "services/korrektur_steps.h"

int DruckVImportStandard(int /*flags*/)
{
    const QString folder = databaseHooks().getDruckvorlagenPfad();
    if (folder.isEmpty())
        return 0;
    QuyHourglassOn();
    fb::Transaction transaction(&Datenbank()->dbMandant);
    fb::Query query(&transaction);
    fb::DataSet dataSet(&transaction);
    try {
        const int result = dmOT()->ImportDruckvorlagenDir(dataSet, query, QString(), false, folder);
        query.close();
        dataSet.close();
        if (transaction.active())
            transaction.commit();
        QuyHourglassOff();
        return result;
    } catch (...) {
        // As on the success path, the query and the data set are closed before the transaction
        // ends. The cursor is restored before the error goes on to the caller.
        query.close();
        dataSet.close();
        if (transaction.active())
            transaction.rollback();
        QuyHourglassOff();
        throw;
    }
}

void InstallRecordServices()
{
    RegisterKorrekturSteps();
    DatabaseHooks& hooks = databaseHooks();
    hooks.importStandardDruckvorlagen = DruckVImportStandard;
    hooks.newPersonenkonto = [](int kind, const QString& mask, int from, int to, int grouping) {
        QString konto;
        // The number comes back through konto; to is passed before from, the reverse of the hook's
        // own order.
        dmOT()->NewPersonenkonto(kind, mask, konto, grouping, to, from);
        return konto;
    };
}
