#pragma once

#include <QChar>
#include <QString>

// Blanks, padding, cutting and case. A blank is character 32 only: tabs and line breaks are
// never trimmed. Positions are 1-based.

// Upper- and lower-casing character by character, so the length never changes ("ß" stays).
QString QuyUpperCase(const QString& text);
QString QuyLowerCase(const QString& text);
// Only "a".."z" become upper case.
QString QuyUpperCaseAscii(const QString& text);

QString QuyTrimSpaces(const QString& text);
QString QuyTrimLeftSpaces(const QString& text);
QString QuyTrimRightSpaces(const QString& text);
bool QuyIsBlank(const QString& text);
// Trimmed, and every run of blanks inside reduced to one.
QString QuyCollapseSpaces(const QString& text);
QString QuyTrimUpper(const QString& text);
QString QuyStripLeadingZeros(const QString& text);

// Padding up to a length; a longer text is returned unchanged.
QString QuyPadRight(const QString& text, int length);
QString QuyPadLeft(const QString& text, int length);
QString QuyPadRightChar(const QString& text, QChar fill, int length);
QString QuyPadLeftChar(const QString& text, QChar fill, int length);
QString QuyFillLeft(const QString& text, int length, QChar fill);
QString QuyPadZerosRight(const QString& text, int length);
QString QuyPadZerosLeft(const QString& text, int length);
QString PadZeros(const QString& text, int length);

QString QuyStringOfChar(QChar c, int count);
QString QuyRepeatChar(QChar c, int count);
QString QuySpaces(int count);

// Fill characters on both sides up to the width, the odd one on the left; a text at or beyond
// the width is returned unchanged.
QString QuyCenterChar(const QString& text, int width, QChar fill);
QString QuyCenter(const QString& text, int width);
// Exactly `width` characters: filled on the right (left), and cut to the first `width`.
QString QuyFieldLeft(const QString& text, int width, QChar fill);
QString QuyFieldRight(const QString& text, int width, QChar fill);

// The first `count` characters.
QString QuyTruncate(const QString& text, int count);
QString QuyLeft(const QString& text, int count);
QString CopyLeft(const QString& text, int count);

// Up to and including the last blank before the final character; without such a blank, the
// text without its last character.
QString QuyRemoveLastWord(const QString& text);
QString QuyAppendCharIfMissing(const QString& text, QChar c);
// Trimmed; `c` appended unless the result is empty or already ends with it.
QString QuyTrimAppendChar(const QString& text, QChar c);
QString QuyEnsureSemicolon(const QString& text);
QString QuyRemoveTrailingChar(const QString& text, QChar c);
// A `c` directly after a kept `c` is dropped; the character after a dropped one is kept, so
// four in a row become two.
QString QuyCollapseRepeats(const QString& text, QChar c);
// Character 0 for the empty text.
QChar QuyFirstChar(const QString& text);
QChar QuyLastChar(const QString& text);
// The character at `index` of the trimmed text, as a text; empty when there is none.
QString QuyTrimmedCharAt(const QString& text, int index);
