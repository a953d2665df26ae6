/*
 * Deletes an owner's datasets and queries on one transaction; queries are searched after the
 * datasets go, so none deleted with its dataset turns up again.
 */
#include "framework/forms/form_transaction.h"

#include "base/fb/data_set.h"
#include "base/fb/query.h"

void QuyFreeDataObjectsOn(QObject* owner, fb::Transaction* transaction)
{
    for (fb::DataSet* dataSet : owner->findChildren<fb::DataSet*>()) {
        if (dataSet->transaction() == transaction)
            delete dataSet;
    }
    for (fb::Query* query : owner->findChildren<fb::Query*>()) {
        if (query->transaction() == transaction)
            delete query;
    }
}
