#pragma once

#include <QString>

// Display forms of compact bank identifiers.

// Groups of four: "DE89 3704 0044 0532 0130 00". The five blanks always stand, also in a short
// text, and nothing is trimmed.
QString QuyFormatIban(const QString& iban);
// A SEPA creditor identifier in groups of 4, 3, 3, 4, 4 and the rest, trimmed.
QString QuyFormatCreditorId(const QString& id);
