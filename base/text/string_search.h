#pragma once

#include <QChar>
#include <QString>

// Searching, comparing and replacing in texts. Positions are 1-based, 0 meaning "not found".
// "Upper-cased" comparisons use QuyUpperCase, and "trimmed" removes blanks only.

// Every occurrence replaced, left to right; a replacement is never searched again.
QString QuyReplaceAll(const QString& text, const QString& oldText, const QString& newText);
void QuyReplaceFirst(const QString& oldText, const QString& newText, QString& text);
// Non-overlapping occurrences.
int QuyCountOccurrences(const QString& text, const QString& sub);
int CountChar(QChar c, const QString& text);
int QuyCharCount(const QString& text, QChar c);
int QuySemicolonCount(const QString& text);
int PosOfNth(QChar c, const QString& text, int n);
int QuyLastPos(const QString& text, QChar c);
// Up to and including the last `c`; the whole text when there is none.
QString QuyUpToLast(const QString& text, QChar c);
// Up to and including the last character that is one of `delimiters`; empty when none.
QString QuyTextToLastDelimiter(const QString& text, const QString& delimiters);
// After that character; the whole text when none.
QString QuyTextAfterLastDelimiter(const QString& text, const QString& delimiters);
// The text between the first and the second `c`; empty when there are fewer than two.
QString QuyBetweenChars(QChar c, const QString& text);
// The same, and removes it with both delimiters from `text`.
QString QuyExtractBetweenChars(QChar c, QString& text);
QString QuyRemovePrefix(const QString& text, const QString& prefix);
// True when something was removed.
bool QuyCutPrefix(const QString& text, const QString& prefix, QString& rest);
bool QuyEndsWith(const QString& text, const QString& suffix);
bool QuyStartsWithText(const QString& text, const QString& prefix);
// Compares trimmed and upper-cased; on a match `rest` receives what follows the prefix in the
// text (leading blanks of the text skipped, the end left untrimmed), else it stays untouched.
bool QuyStripPrefixText(const QString& prefix, const QString& text, QString& rest);
int QuyPosCI(const QString& sub, const QString& text);
bool QuySameTextTrim(const QString& a, const QString& b);
bool QuyNotSameTextTrim(const QString& a, const QString& b);
// The text without any of the characters in `charSet`.
QString RemoveChars(const QString& charSet, const QString& text);
QString QuyDoubleToSingleQuotes(const QString& text);
QString QuyQuoted(const QString& text);
// Double quotes become blanks, then upper-cased.
QString QuyUpperNoQuotes(const QString& text);
