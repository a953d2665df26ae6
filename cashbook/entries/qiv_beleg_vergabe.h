#pragma once

#include "base/dates/date_time.h"
#include "base/errors.h"

#include <QString>

namespace fb {
class Transaction;
}

// Automatic voucher numbers that stay unique when several workstations book at once. The number
// is drawn inside the booking transaction while it holds a row lock that every drawer of the
// same scope needs: the account's row when numbering per account, one shared settings row when
// numbering across all accounts. The lock lasts until the booking transaction ends, so a second
// drawer waits for the first one's commit (and then sees its number) for as long as its
// transaction's lock timeout allows, and is refused after it.

// Raised when the lock could not be had within the lock timeout; its text is meant for the user.
class QivBelegGesperrt : public QuyException
{
public:
    QivBelegGesperrt();
};

// Takes the account's row lock in the transaction, which every save into the account and every
// import needs, and returns the account's closing date as it stands under the lock (0 when it
// has none). QivBelegGesperrt after the transaction's lock timeout.
TDateTime QivLockKonto(fb::Transaction& transaction, int kontoId);

// The next voucher number for the account and booking date in the numbering mode (1 or 2) and
// format, drawn under the scope's lock in the transaction.
QString QivDrawBelegNummer(fb::Transaction& transaction, int mode, int format, int kontoId,
                           TDateTime datum);
