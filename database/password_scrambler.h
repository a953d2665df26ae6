#pragma once

#include <QString>

// The scrambled password of a connection file, shared by the main program and the configuration
// editor. Both take the key from the installation's configuration.
//
// Rule: the UTF-8 bytes of the password, each written as two upper-case hexadecimal digits,
// behind one random start byte. Byte i is encoded as
//     c[i] = ((b[i] XOR key[i mod 11]) + c[i-1]) mod 256,   c[-1] = the start byte,
// so every pair depends on its character, on the pair before it and on the cyclic 11-character
// key. The empty password is the empty text.
QString ScramblePassword(const QString& password, const QString& key);
// Raises QuyException when the text is not hexadecimal pairs.
QString ScrambledPasswordDecode(const QString& scrambled, const QString& key);
