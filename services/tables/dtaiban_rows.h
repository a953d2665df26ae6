#pragma once

#include "base/dates/date_time.h"
#include "base/fb/query.h"

#include <QString>

namespace fb {
class Transaction;
}

// The one place that writes VQ_DTAIBAN, the mandates the SEPA runs used: each row names the run
// that used the mandate first. On the caller's transaction.
class DtaIbanRows
{
public:
    explicit DtaIbanRows(fb::Transaction& transaction);

    // The row of the same IBAN, mandate reference (compared in upper case) and mandate date,
    // from any run; 0 when there is none.
    int find(const QString& iban, const QString& referenz, TDateTime datum);
    // A new row (empty values as NULL); its id.
    int insert(int dtaId, const QString& iban, const QString& referenz, TDateTime datum,
               int zahlerId, int kindId);
    // The row of the run for the payer and child (0: the payer's own); 0 when there is none.
    int ofRun(int dtaId, int zahlerId, int kindId);

private:
    fb::Query find_;
    fb::Query insert_;
    fb::Query ofRun_;
};
