#pragma once

#include "base/currency.h"
#include "base/dates/date_time.h"
#include "base/fb/query.h"

#include <QObject>
#include <QString>

namespace fb {
class Transaction;
}
class PaymentRows;

// Books an incoming payment of a payer for one family and child: the payment is what is open up
// to a date, and it is spread over the open fee items and dunning fees. Everything is written on
// the caller's transaction, which this module never commits or rolls back.
class TdmBezahlung : public QObject
{
    Q_OBJECT

public:
    // The item's new paid value and the part of the rest it took (negative for a reversal).
    struct Applied
    {
        Currency NewIst;
        Currency Amount;
    };

    explicit TdmBezahlung(QObject* owner = nullptr);

    // The booked amount; 0, with nothing written, when nothing was open up to Bis.
    Currency BookPayment(fb::Transaction& transaction, int zahlerId, TDateTime bis, TDateTime datum,
                         int eltId, int kindId, const QString& bez, const QString& beleg);

    // How much of the rest an item with that due and paid value takes; the rest is lowered by it.
    static Applied ApplyAmount(Currency soll, Currency ist, Currency& rest);

private:
    struct Item
    {
        int ID = 0;
        QString POSART;
    };

    void SpreadPayment(PaymentRows& rows, int beiliseId, int zahlerId, Currency amount);
    // False when the row does not exist (any more).
    bool payItem(PaymentRows& rows, int beiliseId, const Item& item, Currency& rest);
    bool payFee(PaymentRows& rows, int beiliseId, int zahlerId, const Item& item, Currency& rest);
    // Binds the filter of the payer, family, child and date to the query.
    void bindFilter(fb::Query& query) const;

    fb::Query qu;
    fb::Query quItems;
    int zahlerId_ = 0;
    int eltId_ = 0;
    int kindId_ = 0;
    TDateTime bis_;
};

TdmBezahlung* dmBezahlung();
