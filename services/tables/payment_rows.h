#pragma once

#include "base/currency.h"
#include "base/dates/date_time.h"
#include "base/fb/query.h"

#include <QString>

namespace fb {
class Transaction;
}

// A payment received (VQ_BEILISE) as it is booked.
struct TZahlungseingang
{
    int ELT_ID = 0;
    int ZAHLER_ID = 0;
    int KIND_ID = 0;
    TDateTime DATUM;
    Currency BETRAG;
    QString BEZ;
    QString BELEG;
    int ERFASSTVON = 0;
    TDateTime ERFASSTAM;
};

// The one place that writes payments received and what they paid: the payment (VQ_BEILISE), its
// positions (VQ_BEILISEX) and the paid values of the fee items (VQ_BEILISX) and dunning fees
// (VQ_MAHNG). On the caller's transaction, which the caller ends; each statement is prepared once
// per object and transaction.
class PaymentRows
{
public:
    explicit PaymentRows(fb::Transaction& transaction);

    // The new payment's id. A child id 0 is stored as none: the column refers to a child.
    int insertPayment(const TZahlungseingang& payment);
    // The part of the payment's amount that paid nothing.
    void setRest(int paymentId, Currency rest);
    // Every payment a run booked takes the date.
    void setRunDate(int dtaId, TDateTime datum);
    // A position of the payment; ids 0 are stored as none.
    void insertPosition(int paymentId, Currency betrag, const QString& posArt, int paidId,
                        int eltId, int kindId);
    // The paid value of a fee item or a dunning fee, stamped with when and by whom.
    void setItemPaid(int itemId, Currency ist, TDateTime am, int von);
    void setFeePaid(int feeId, Currency ist, TDateTime am, int von);

    // A returned debit: the payer's payments of the run go, with their positions (the schema
    // takes their amounts back from the items), or they stay with nothing paid and the text.
    void removeRunPayments(int dtaId, int zahlerId);
    void clearRunPayments(int dtaId, int zahlerId, const QString& bez);
    // Lowers the paid value of a fee item by the amount.
    void lowerItemPaid(int itemId, Currency amount);
    // The paid total of a fee list (VQ_BEILIS) set to the sum of its items' paid values when it
    // differs.
    void syncListPaid(int beilisId);

private:
    fb::Query payment_;
    fb::Query rest_;
    fb::Query position_;
    fb::Query itemPaid_;
    fb::Query feePaid_;
    fb::Query run_;
};
