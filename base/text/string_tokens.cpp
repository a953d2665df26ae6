/*
 * Reads, consumes and rebuilds lists kept in a single text. The semicolon and number readers all
 * go through QuyGetToken, which trims tokens after the first, whereas TokenAt leaves them as they
 * stand. QuySplitFirst and QuyNextListItem shorten the caller's text, so repeated calls walk
 * through a list; QuyTokenIndex does this on a copy, and QuyAddToList uses it to avoid duplicates.
 */
#include "base/text/string_tokens.h"

#include "base/text/string_numbers.h"
#include "base/text/string_search.h"
#include "base/text/string_utils.h"

#include <QStringList>

namespace {

constexpr QChar Semicolon = QLatin1Char(';');

} // namespace

QString QuyGetToken(const QString& text, QChar sep, int n)
{
    if (n < 0)
        return QString();
    if (n == 0) {
        const qsizetype end = text.indexOf(sep);
        return end < 0 ? text : text.left(end);
    }
    // The 1-based position of the separator is also the 0-based index of the character after it:
    // in "3;7;12;" with N = 1 it is 2, where "7" begins.
    const int start = PosOfNth(sep, text, n);
    if (start == 0)
        return QString();
    const qsizetype end = text.indexOf(sep, start);
    return QuyTrimSpaces(end < 0 ? text.mid(start) : text.mid(start, end - start));
}

QString QuySemicolonToken(const QString& text, int n)
{
    return QuyGetToken(text, Semicolon, n);
}

int QuyGetTokenInt(const QString& text, QChar sep, int n, int defaultValue)
{
    return QuyStrToIntDef(QuyGetToken(text, sep, n), defaultValue);
}

int QuySemicolonTokenInt(const QString& text, int n)
{
    return QuyGetTokenInt(text, Semicolon, n, 0);
}

int QuySemicolonTokenIntDef(const QString& text, int n, int defaultValue)
{
    return QuyGetTokenInt(text, Semicolon, n, defaultValue);
}

Currency QuySemicolonTokenCurr(const QString& text, int n)
{
    return Currency::fromDouble(QuyStrToFloatGerman(QuySemicolonToken(text, n)));
}

QString TokenAt(QChar c, const QString& text, int n)
{
    return n < 0 ? QString() : text.split(c).value(n);
}

QString QuyTextAfterNthChar(const QString& text, QChar c, int n)
{
    if (n <= 0)
        return text;
    const int at = PosOfNth(c, text, n);
    return at == 0 ? QString() : QuyTrimSpaces(text.mid(at));
}

QString QuySplitFirst(QString& list, QChar sep)
{
    const qsizetype at = list.indexOf(sep);
    QString first;
    if (at < 0) {
        first = list;
        list.clear();
    } else {
        first = list.left(at);
        list.remove(0, at + 1);
    }
    return first;
}

QString QuyNextListItem(QString& list)
{
    // Counts open parentheses, so "f(a,b),c" yields "f(a,b)" and leaves "c". A stray ")" takes the
    // depth below zero, which still lets a comma separate.
    int depth = 0;
    for (qsizetype i = 0; i < list.size(); ++i) {
        const QChar c = list.at(i);
        if (c == QLatin1Char('('))
            ++depth;
        else if (c == QLatin1Char(')'))
            --depth;
        else if (c == QLatin1Char(',') && depth <= 0) {
            const QString item = list.left(i);
            list.remove(0, i + 1);
            return item;
        }
    }
    QString item = list;
    list.clear();
    return item;
}

int QuyTokenIndex(const QString& value, const QString& list, QChar sep)
{
    if (value.isEmpty())
        return -1;
    // Splitting consumes this copy. The loop ends once it is empty, so the final separator of
    // "a;b;" adds no empty third token.
    QString rest = list;
    for (int index = 0; !rest.isEmpty(); ++index)
        if (QuySameTextTrim(QuySplitFirst(rest, sep), value))
            return index;
    return -1;
}

QString QuyAddToList(const QString& list, const QString& value, QChar sep)
{
    // The list must be empty or end with its separator, or the new value fuses with the last
    // token: "3;7" plus "12" gives "3;712;".
    return QuyTokenIndex(value, list, sep) >= 0 ? list : list + value + sep;
}

QString QuyAddIntToList(const QString& list, int number, QChar sep)
{
    return QuyAddToList(list, QString::number(number), sep);
}

QString QuyListItem(const QString& value, QChar sep)
{
    QString item = value;
    // Trimming comes after the replacement, so separators at the ends vanish too: ";a;b;" becomes
    // "a b;".
    return QuyTrimSpaces(item.replace(sep, QLatin1Char(' '))) + sep;
}

QString QuySemicolonItem(const QString& value)
{
    return QuyListItem(value, Semicolon);
}

QString QuyPutToken(const QString& text, QChar sep, int n, const QString& value)
{
    const int count = QuyCharCount(text, sep);
    QString result;
    // Tokens kept before N are rebuilt through QuyGetToken, so those after the first come back
    // trimmed.
    if (n < count) {
        for (int i = 0; i < n; ++i)
            result += QuyGetToken(text, sep, i) + sep;
    } else {
        result = text + QString(n - count, sep);
    }
    return result + value + sep;
}
