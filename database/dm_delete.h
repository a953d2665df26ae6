#pragma once

#include "base/db/db_exec.h"
#include "base/fb/query.h"

#include <QObject>
#include <QString>

namespace fb {
class Transaction;
}

// Bulk deletions of whole data areas in an order that respects the schema's foreign keys, and
// the reset of generators of emptied tables. Every operation runs in the caller's transaction;
// the caller commits. The results are true when the statements ran; failures raise.
class TdmDelete : public QObject
{
    Q_OBJECT
public:
    explicit TdmDelete(QObject* parent = nullptr);

    bool DeleteAllData(fb::Transaction& transaction);
    // Refuses (internal error) at the first listed table that still holds rows, so that ids
    // in use are never handed out again.
    void ResetGenerators(fb::Transaction& transaction);
    bool DeleteQivDaten(fb::Transaction& transaction);
    // Removes the user address and every reference to it; with 0 only the traces of the
    // placeholder id.
    bool ClearUserReferences(fb::Transaction& transaction, int bearbeiterId);
    bool DeleteDruckvorlagenPfad(fb::Transaction& transaction, const QString& pfad);
    bool DeleteNotizen(fb::Transaction& transaction);
    bool DeleteBLZ(fb::Transaction& transaction, int id);

private:
    void exec(const QString& sql, QuySqlParams params = {});
    void deleteQiv();

    fb::Query qu_;
};

// The one instance, created on first use with the application as owner.
TdmDelete* dmDelete();
