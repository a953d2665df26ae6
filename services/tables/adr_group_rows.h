#pragma once

#include <QList>

namespace fb {
class Transaction;
}

// The groups an address belongs to (VQ_ADR_G), on the caller's transaction, which the caller
// ends.
class AdrGroupRows
{
public:
    explicit AdrGroupRows(fb::Transaction& transaction) : transaction_(transaction) {}

    // The address belongs to exactly these groups afterwards.
    void replace(int adrId, const QList<int>& groupIds);

private:
    fb::Transaction& transaction_;
};
