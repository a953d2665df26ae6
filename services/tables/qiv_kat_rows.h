#pragma once

#include <QString>

namespace fb {
class Transaction;
}

// The cash-book categories (VQ_QIVKAT) as the category export and import write them, on the
// caller's transaction, which the caller ends. The category form posts its own rows.
class QivKatRows
{
public:
    explicit QivKatRows(fb::Transaction& transaction) : transaction_(transaction) {}

    // Every category without a GUID gets a new one, so that an import can recognise it again.
    void giveMissingGuids();
    // The category of the GUID takes the texts, or a new one is made; stamped with the user and
    // now. An empty description is stored as NULL.
    void writeByGuid(const QString& guid, const QString& kurz, const QString& bez);

private:
    fb::Transaction& transaction_;
};
