#pragma once

#include "base/currency.h"

#include <QChar>
#include <QString>

// Tokens of list texts such as "3;7;12;": each token followed by a one-character separator.
// Token 0 is the text before the first separator.

// N = 0: the text before the first separator, untrimmed (the whole text without one).
// N > 0: the text after the N-th separator up to the next one, trimmed; empty when there are
// fewer than N separators. N < 0: empty.
QString QuyGetToken(const QString& text, QChar sep, int n);
QString QuySemicolonToken(const QString& text, int n);
int QuyGetTokenInt(const QString& text, QChar sep, int n, int defaultValue);
int QuySemicolonTokenInt(const QString& text, int n);
int QuySemicolonTokenIntDef(const QString& text, int n, int defaultValue);
// The token read as a German number, as an amount.
Currency QuySemicolonTokenCurr(const QString& text, int n);
// Token N (0-based) between occurrences of `c`, untrimmed; empty when missing.
QString TokenAt(QChar c, const QString& text, int n);
// The trimmed text after the N-th `c`; empty when there are fewer; N up to 0 gives the text.
QString QuyTextAfterNthChar(const QString& text, QChar c, int n);

// Removes the first token and its separator from the list and returns the token, untrimmed;
// without a separator the whole list, which is emptied.
QString QuySplitFirst(QString& list, QChar sep);
// The same with ",", but a comma inside parentheses does not separate.
QString QuyNextListItem(QString& list);
// The 0-based index of the first token that equals `value` trimmed and upper-cased; -1 when
// absent or when the list or the value is empty.
int QuyTokenIndex(const QString& value, const QString& list, QChar sep);
// The list with `value` and a separator appended unless it holds the value already.
QString QuyAddToList(const QString& list, const QString& value, QChar sep);
QString QuyAddIntToList(const QString& list, int number, QChar sep);
// The value fit for a list: separators inside become blanks, trimmed, the separator appended.
QString QuyListItem(const QString& value, QChar sep);
QString QuySemicolonItem(const QString& value);
// Writes `value` at token position N of a list that ends with its separator: the tokens from N
// on are dropped, missing ones are added empty ("a;" with N = 3 gives "a;;;V;").
QString QuyPutToken(const QString& text, QChar sep, int n, const QString& value);
