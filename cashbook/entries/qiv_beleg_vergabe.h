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
// drawer either waits for the first one's commit (and then sees its number) or is refused.

// Raised when the lock could not be had after a few tries; its text is meant for the user.
class QivBelegGesperrt : public QuyException
{
public:
    QivBelegGesperrt();
};

// The next voucher number for the account and booking date in the numbering mode (1 or 2) and
// format, drawn under the scope's lock in the transaction.
QString QivDrawBelegNummer(fb::Transaction& transaction, int mode, int format, int kontoId,
                           TDateTime datum);
