#pragma once

#include "base/dates/date_time.h"
#include "base/fb/query.h"

#include <QString>
#include <QtGlobal>

namespace fb {
class Transaction;
}

// The one place that writes addresses (VQ_ADR) outside their bound forms: new records, the
// health insurance of staff, the report to the collection service, the users' password hashes,
// bank data with the mandate, file numbers and copied towns. On the caller's transaction, which
// the caller ends.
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

    struct Bank
    {
        QString blz; // empty: bank code and account number stay as they are
        QString konto;
        QString iban;
        QString bic;
        TDateTime mandatDatum;
        QString mandatsreferenz;
        QString zahlArt;
    };
    // The account holder becomes the short name; a blank text is NULL.
    void setBank(int id, const Bank& bank);
    // German IBANs need no BIC.
    void clearDomesticBic();
    // Every address: the prefix and its id padded with zeros to the width.
    void setAktenzeichen(const QString& prefix, int width);
    // Postal code and town, and with the street also that, of one address to another.
    void copyOrt(int fromId, int toId, bool mitStrasse);

private:
    fb::Transaction& transaction_;
    fb::Query gemeldet_;
};
