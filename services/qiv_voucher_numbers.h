#pragma once

#include "base/dates/date_time.h"
#include "base/fb/query.h"

#include <QString>

namespace voucher_numbers {

// The next voucher number of the month of the date: the prefix of the format followed by the
// highest all-digit number stored after that prefix plus one, at least four digits. Mode 1
// counts all cash books, mode 2 only the given one; any other mode is an internal error.
void NewQivBelegNummer(fb::Query& query, int mode, int format, int accountId, TDateTime date,
                       QString& number);

} // namespace voucher_numbers
