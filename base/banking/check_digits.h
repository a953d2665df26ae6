#pragma once

#include <QString>

// Check digits of voucher and account numbers.

// Weights 3, 1, 3, ... from the right; 10 minus the sum modulo 10 (0 for a multiple of 10).
// -1 when a character is not a digit; 0 for the empty text.
int QuyMod10CheckDigit(const QString& digits);
// The number as seven digits followed by its check digit (weights 8..2 from the left, modulo
// 11); empty when the number has no valid check digit. A longer number keeps all its digits and
// only the first seven are weighted.
QString QuyMod11AccountNo(qint64 number);
