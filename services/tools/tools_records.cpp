#include "services/tools/tools_records.h"

#include "base/fb/abstract_data_set.h"
#include "base/fb/transaction.h"
#include "base/message_boxes.h"

bool DeleteRecordQuery(fb::AbstractDataSet& dataSet)
{
    if (!QuyAskYesNo(QStringLiteral("Soll der Datensatz gelöscht werden ?")))
        return false;
    dataSet.remove();
    return true;
}

bool DeleteRecordConfirmed(fb::Transaction& transaction, fb::AbstractDataSet& dataSet)
{
    if (!DeleteRecordQuery(dataSet))
        return false;
    transaction.commitRetaining();
    return true;
}
