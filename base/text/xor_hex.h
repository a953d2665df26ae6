#pragma once

#include <QChar>
#include <QString>

// A keyed scrambler that hides a text from a casual look; it is no protection for a secret.
// Each character is XORed with the key character at the same cycling position and written as
// two upper-case hexadecimal digits; only the low 8 bits of a character survive.

// The text unchanged when the key is empty.
QString QuyXorHexEncode(const QString& text, const QString& key);
// The hex text unchanged when the key is empty; empty when it holds a non-hex character.
QString QuyXorHexDecode(const QString& hex, const QString& key);
// 0..15 for a hexadecimal digit, 255 otherwise.
int QuyHexDigitValue(QChar c);
