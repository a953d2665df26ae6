/*
 * Deletes the current row of a data set after asking the user. The confirmed variant wraps the
 * plain one, turns on the check for changed rows while it runs, and ends the transaction.
 */
#include "services/tools/tools_records.h"

#include "base/fb/data_set.h"
#include "base/fb/error.h"
#include "base/fb/transaction.h"
#include "base/message_boxes.h"

#include <QScopeGuard>

bool DeleteRecordQuery(fb::AbstractDataSet& dataSet)
{
    if (!QuyAskYesNo(QStringLiteral("Soll der Datensatz gelöscht werden ?")))
        return false;
    dataSet.remove();
    return true;
}

bool DeleteRecordConfirmed(fb::Transaction& transaction, fb::AbstractDataSet& dataSet)
{
    // A list read long ago must not delete what another workstation has changed since.
    auto* stored = dynamic_cast<fb::DataSet*>(&dataSet);
    // Null for a data set of another class, which is then deleted without this check.
    const bool refused = stored && stored->refuseChangedRows;
    if (stored)
        stored->refuseChangedRows = true;
    // Restores the caller's setting on each way out, including an exception not caught below.
    const auto restore = qScopeGuard([&] {
        if (stored)
            stored->refuseChangedRows = refused;
    });
    try {
        if (!DeleteRecordQuery(dataSet))
            return false;
    } catch (const fb::RowChangedError& error) {
        transaction.rollbackRetaining();
        QuyInfoBox(error.message());
        return false;
    }
    transaction.commitRetaining();
    return true;
}
