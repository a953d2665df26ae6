#pragma once

#include <QString>

// Tests of a BIC: its form, its country and whether it fits an IBAN.

// 0 valid, 1 empty, 2 length (trimmed) neither 8 nor 11, 3 country (characters 5 and 6) not in
// the SEPA country table.
int BICSyntaxCode(const QString& bic);
// 0 for an empty BIC with an IBAN beginning with "DE" (German payments need no BIC); otherwise
// BICSyntaxCode. A BIC of blanks is not empty here.
int BICSyntaxCodeForIBAN(const QString& bic, const QString& iban);
// The test of stored bank details: false with a German message when the BIC is missing, is not
// 11 characters long, names another country than the IBAN or a country outside the SEPA area.
// A blank BIC passes for a German IBAN when `ohneBICBeiDE` is set.
bool CheckBICAgainstIBAN(const QString& bic, const QString& iban, bool ohneBICBeiDE,
                         QString& message);
