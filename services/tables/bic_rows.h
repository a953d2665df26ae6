#pragma once

#include "base/fb/query.h"

#include <QString>

namespace fb {
class Transaction;
}

// The register of BICs users confirmed (VQ_BIC), on the caller's transaction, which the caller
// ends. Each statement is prepared once per object and transaction.
class BicRows
{
public:
    explicit BicRows(fb::Transaction& transaction);

    bool contains(const QString& bic);
    // Registers the BIC under its own text as short name; the new row's id.
    int insert(const QString& bic);

private:
    fb::Query count_;
    fb::Query insert_;
};
