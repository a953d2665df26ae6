#pragma once

#include <QString>

// Bank details as the windows and data modules check them.

// The BIC of the first directory row with exactly this bank code (no trimming); empty when
// there is none.
QString BLZToBIC(const QString& blz);
// Empty when `ohneBICBeiDE` is set and the IBAN begins with "DE" (upper case); else the BIC.
QString BICIfForeignIBAN(const QString& bic, const QString& iban, bool ohneBICBeiDE);
// IsValidIBAN, with false where it raises (blanks or lower-case letters in the IBAN).
bool IsValidIBANSafe(const QString& iban);
