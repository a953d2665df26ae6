#pragma once

#include "base/dates/date_time.h"

namespace fb {
class Transaction;
}

// The cash-book accounts (VQ_QIV) as windows change them outside their bound form, on the
// caller's transaction, which the caller ends.
class QivRows
{
public:
    explicit QivRows(fb::Transaction& transaction) : transaction_(transaction) {}

    // The day up to which the account's entries are closed.
    void setKassenabschluss(int kontoId, TDateTime datum);

private:
    fb::Transaction& transaction_;
};
