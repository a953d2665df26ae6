#pragma once

#include "base/fb/query.h"

#include <QString>

namespace fb {
class Transaction;
}

// The place that changes the payer totals of a run (VQ_DTAY) after the booking procedure made
// them, on the caller's transaction, which the caller ends.
class DtayRows
{
public:
    explicit DtayRows(fb::Transaction& transaction);

    // Both purpose lines, each cut to its 30 characters.
    void setPurposes(int id, const QString& vzweck1, const QString& vzweck2);

private:
    fb::Query purposes_;
};
