#pragma once

#include "base/dates/date_time.h"

#include <QString>

namespace fb {
class Transaction;
}

// The settings of one user, or the global ones (user 0), in VQ_ADR_PAR, on the caller's
// transaction, which the caller ends.
class AdrParRows
{
public:
    AdrParRows(fb::Transaction& transaction, int adrId) : transaction_(transaction), adrId_(adrId)
    {
    }

    // Updates the value of the name (compared in upper case) or adds the name, valid from the
    // day given and without end. A blank value is stored as NULL.
    void write(const QString& name, const QString& value, TDateTime validFrom);
    // Adds the name as write does unless the user has it already; false then.
    bool add(const QString& name, const QString& value, TDateTime validFrom);

private:
    int idOf(const QString& name);
    void insert(const QString& name, const QString& value, TDateTime validFrom);

    fb::Transaction& transaction_;
    int adrId_;
};
