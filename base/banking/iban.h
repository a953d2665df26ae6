#pragma once

#include <QString>

// IBAN check digits (ISO 7064 mod 97-10) and the German IBAN of a bank code and an account.

// 98 minus the remainder modulo 97 of an already rearranged text of digits and upper-case
// letters (a letter counting as its two-digit value, "A" = 10). Raises QuyException
// "Ungültiges Zeichen: %s" with the whole text for any other character, so a blank or a
// lower-case letter is an error and never silently skipped.
int IbanCheckDigits(const QString& text);
// The trimmed IBAN has at least 5 characters and its digits 3 and 4 are the check digits of
// the rest. Blanks inside and lower-case letters raise the error of IbanCheckDigits; the
// country's IBAN length is not checked.
bool IsValidIBAN(const QString& iban);
// "DE", check digits, bank code padded with zeros to 8 and account number to 10 characters
// (longer inputs cut to their first 8 and 10); empty when either is empty after trimming.
QString BlzKontoToIBAN(const QString& blz, const QString& konto);
// The same from the digits of both texts only ("370 400 44", "0532-013000").
QString BlzKontoTextToIBAN(const QString& blz, const QString& konto);
