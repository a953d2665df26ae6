#pragma once

#include "base/fb/data_set.h"
#include "base/fb/query.h"
#include "base/fb/transaction.h"
#include "services/dm_ot.h"
#include "tests/services/services_database_fixture.h"
#include "tests/support/recording_message_sink.h"

namespace vt::test {

// The caller's side of the shared operations: one transaction with a query and a dataset.
class RecordsTest : public ServicesDatabaseTest
{
protected:
    void commit()
    {
        query.close();
        dataSet.close();
        if (tr.active())
            tr.commit();
    }

    fb::Transaction tr{&datenbank.dbMandant};
    fb::Query query{&tr};
    fb::DataSet dataSet{&tr};
    TdmOT ot;
};

} // namespace vt::test
