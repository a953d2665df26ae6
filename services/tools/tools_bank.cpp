/*
 * Looks up a BIC by bank code, drops it for German IBANs on request, and turns the IBAN check's
 * exception into a plain false.
 */
#include "services/tools/tools_bank.h"

#include "base/banking/bank_directory.h"
#include "base/errors.h"
#include "base/banking/iban.h"

QString BLZToBIC(const QString& blz)
{
    const QuyBankDirectoryEntry* entry = QuyFindBankCode(blz);
    return entry ? QString::fromLatin1(entry->bic) : QString();
}

QString BICIfForeignIBAN(const QString& bic, const QString& iban, bool ohneBICBeiDE)
{
    if (ohneBICBeiDE && iban.startsWith(QLatin1String("DE")))
        return {};
    return bic;
}

bool IsValidIBANSafe(const QString& iban)
{
    // Catches QuyException alone; other exceptions pass through.
    try {
        return IsValidIBAN(iban);
    } catch (const QuyException&) {
        return false;
    }
}
