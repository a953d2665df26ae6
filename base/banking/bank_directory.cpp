/*
 * Looks up rows of the generated bank directory by scanning from the front; the first match wins,
 * so a bank code yields the main office's row before a branch's.
 */
#include "base/banking/bank_directory.h"

#include <algorithm>

const QuyBankDirectoryEntry* QuyFindBankCode(const QString& bankCode)
{
    const auto rows = QuyBankDirectory();
    const auto it = std::find_if(rows.begin(), rows.end(), [&](const QuyBankDirectoryEntry& row) {
        return bankCode == QLatin1String(row.bankCode);
    });
    // Points into the directory itself, so the caller must not delete it.
    return it == rows.end() ? nullptr : &*it;
}

bool QuyIsKnownBic(const QString& bic)
{
    const QString wanted = bic.trimmed();
    const auto rows = QuyBankDirectory();
    return std::any_of(rows.begin(), rows.end(), [&](const QuyBankDirectoryEntry& row) {
        return wanted.compare(QLatin1String(row.bic), Qt::CaseInsensitive) == 0;
    });
}
