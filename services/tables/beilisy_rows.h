#pragma once

#include "base/currency.h"
#include "base/dates/date_time.h"
#include "base/fb/query.h"
#include "base/fb/value.h"

#include <QList>
#include <QPair>
#include <QString>
#include <optional>

namespace fb {
class Transaction;
}

// A fee position (VQ_BEILISY) as it is written new. Ids 0 and blank texts are stored as NULL.
struct TBeilisyRow
{
    int BEILIS_ID = 0;
    int KIND_ID = 0;
    int ELT_ID = 0;
    QString POSART;
    int UPOSART = 0;
    Currency BETRAG;
    TDateTime DATUM;
    QString BEZ;
    QString BEM;
    QString QUELLE;
    int QUELLE_ID = 0;
};

// The one place that writes the positions of the fee lists: meal money, additional contracts and
// the yearly targets. On the caller's transaction, which the caller ends; a written position is
// stamped with the current user and time. Bulk statements take a condition of the caller's own
// text on the alias Y (double-quoted texts as everywhere), whose values come as parameters.
class BeilisyRows
{
public:
    using Params = QList<QPair<QString, fb::Value>>;

    explicit BeilisyRows(fb::Transaction& transaction);

    // The new position's id, drawn from the generator VQ_BEILISY.
    int insert(const TBeilisyRow& row);
    // The amount and text of one position.
    void update(int id, Currency betrag, const QString& bez);
    // The amount of every position the condition selects; none stores NULL.
    void setBetragWhere(std::optional<Currency> betrag, const QString& condition,
                        const Params& params);
    void removeWhere(const QString& condition, const Params& params);

private:
    fb::Transaction& transaction_;
    fb::Query insert_;
    fb::Query update_;
};
