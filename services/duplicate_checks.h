#pragma once

#include "base/fb/query.h"

#include <QString>

// Duplicate checks before an address or a bank is saved: true when another row (not ownId)
// has the short name or bank code already; the message is shown when asked.
namespace duplicate_checks {

bool AdrKurzExists(fb::Query& query, const QString& kurz, bool showMessage, const QString& art,
                   int ownId);
bool BLZExists(fb::Query& query, const QString& blz, bool showMessage, int ownId);
bool BankNameExists(fb::Query& query, const QString& kurz, bool showMessage, int ownId);

} // namespace duplicate_checks
