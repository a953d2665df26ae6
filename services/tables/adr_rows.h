#pragma once

#include "base/fb/query.h"

#include <QString>
#include <QtGlobal>

namespace fb {
class Transaction;
}

// The one place that writes addresses (VQ_ADR) outside their bound forms: new records, the
// health insurance of staff, the report to the collection service and the users' password
// hashes. On the caller's transaction, which the caller ends.
class AdrRows
{
public:
    explicit AdrRows(fb::Transaction& transaction);

    // A new address of the kind, paying by transfer, female, not yet reported; a blank short
    // name becomes "<kind> - <id>". The id is drawn from the generator VQ_ADR.
    int insert(const QString& art, const QString& kurz);
    void setKrankenkasse(int id, int krkId);
    // The payer is known to the collection service (BVMELDUNG "A").
    void setGemeldet(int id);
    // The payer gets no further dunning letters (MAHNSTOP "J").
    void setMahnstop(int id);
    // The hash goes in as a secret parameter, so no statement trace shows it.
    void setPasswort(int id, qint32 hash);
    // Removes the passwords of every user (kind "B").
    void clearPasswoerter();

private:
    fb::Transaction& transaction_;
    fb::Query gemeldet_;
};
