#pragma once

#include <QChar>
#include <QString>

// Character classes and the conversions of texts into restricted character sets.

// 0 digit; 1 letter ("A".."Z", "a".."z", umlauts, "ß"); 2 any other character from code 65 to
// 254; 3 anything else.
int QuyCharClass(QChar c);
// First character upper-cased; every further one lower-cased after a letter, upper-cased
// otherwise ("anna-lena o'neil" gives "Anna-Lena O'Neil").
QString QuyCapitalizeWords(const QString& text);
// The character set of bank transfer files: upper case, umlauts spelt out, every other character
// outside blank, "$", "%", "&", "*".."9", "A".."Z" a blank.
QString QuyToDtaCharset(const QString& text);
// Umlauts spelt out ("ß" as "sz"), then control characters and codes from 128 on as "_".
QString QuyTransliterate(const QString& text);
// A text whose characters hold the bytes of UTF-8, decoded; characters the Windows code page
// cannot hold become "?".
QString QuyUtf8ToAnsi(const QString& text);
// Every character up to code 255 other than blank, "$", "-", digits, "@".."Z", "_", "a".."z",
// "~" and the German letters replaced by `replacement`; characters above 255 stay.
QString QuyReplaceInvalidChars(const QString& text, QChar replacement);
// A name safe for files: invalid characters and blanks as "_", "__" reduced once to "_".
QString QuyToSafeName(const QString& text);
// A plain lower-case address: "@" and "." not first, only "-", ".", digits, "@", "_", "a".."z".
bool QuyIsEmailAddress(const QString& text);
