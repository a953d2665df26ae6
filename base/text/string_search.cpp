/*
 * Searches, counts, splits and replaces within texts. Functions that return a position count from
 * 1 and use 0 for "not found", which they get by adding 1 to Qt's index or its -1. Input texts are
 * left alone except where a non-const reference is passed: there the text itself is edited or the
 * remainder is stored. The variants that ignore case fold both sides before comparing.
 */
#include "base/text/string_search.h"

#include "base/text/string_utils.h"

namespace {

// Returns a 0-based index or -1. Both callers add 1, so without a delimiter the front part is
// empty and the rear part is the whole text; together the two parts always give the text again.
qsizetype lastDelimiter(const QString& text, const QString& delimiters)
{
    for (qsizetype i = text.size() - 1; i >= 0; --i)
        if (delimiters.contains(text.at(i)))
            return i;
    return -1;
}

} // namespace

QString QuyReplaceAll(const QString& text, const QString& oldText, const QString& newText)
{
    // Qt would insert the new text around every character if the search text were empty.
    if (oldText.isEmpty())
        return text;
    QString result = text;
    return result.replace(oldText, newText, Qt::CaseSensitive);
}

void QuyReplaceFirst(const QString& oldText, const QString& newText, QString& text)
{
    // An empty search text would be found at 0 and the new text put in front.
    const qsizetype at = oldText.isEmpty() ? -1 : text.indexOf(oldText);
    if (at >= 0)
        text.replace(at, oldText.size(), newText);
}

int QuyCountOccurrences(const QString& text, const QString& sub)
{
    // An empty text would be found at the same place again and again, and the loop would not end.
    if (sub.isEmpty())
        return 0;
    int count = 0;
    // Continues behind each hit, so overlaps do not count: "aa" occurs twice in "aaaa".
    for (qsizetype at = text.indexOf(sub); at >= 0; at = text.indexOf(sub, at + sub.size()))
        ++count;
    return count;
}

int CountChar(QChar c, const QString& text)
{
    return int(text.count(c));
}

int QuyCharCount(const QString& text, QChar c)
{
    return int(text.count(c));
}

int QuySemicolonCount(const QString& text)
{
    return int(text.count(QLatin1Char(';')));
}

int PosOfNth(QChar c, const QString& text, int n)
{
    if (n < 1)
        return 0;
    // n is decremented only on a match. Example: the second ";" in "a;b;c" gives 4.
    for (qsizetype i = 0; i < text.size(); ++i)
        if (text.at(i) == c && --n == 0)
            return int(i) + 1;
    return 0;
}

int QuyLastPos(const QString& text, QChar c)
{
    return int(text.lastIndexOf(c)) + 1;
}

QString QuyUpToLast(const QString& text, QChar c)
{
    const qsizetype at = text.lastIndexOf(c);
    // Without the character the whole text comes back, whereas QuyTextToLastDelimiter gives an
    // empty one.
    return at < 0 ? text : text.left(at + 1);
}

QString QuyTextToLastDelimiter(const QString& text, const QString& delimiters)
{
    return text.left(lastDelimiter(text, delimiters) + 1);
}

QString QuyTextAfterLastDelimiter(const QString& text, const QString& delimiters)
{
    return text.mid(lastDelimiter(text, delimiters) + 1);
}

QString QuyBetweenChars(QChar c, const QString& text)
{
    const qsizetype first = text.indexOf(c);
    const qsizetype second = first < 0 ? -1 : text.indexOf(c, first + 1);
    // Two adjacent characters give an empty text, just as a missing pair does.
    return second < 0 ? QString() : text.mid(first + 1, second - first - 1);
}

QString QuyExtractBetweenChars(QChar c, QString& text)
{
    const qsizetype first = text.indexOf(c);
    const qsizetype second = first < 0 ? -1 : text.indexOf(c, first + 1);
    if (second < 0)
        return QString();
    const QString between = text.mid(first + 1, second - first - 1);
    // Both enclosing characters go too: "a;x;b" returns "x" and leaves "ab", so repeated calls
    // work through the pairs.
    text.remove(first, second - first + 1);
    return between;
}

QString QuyRemovePrefix(const QString& text, const QString& prefix)
{
    return text.startsWith(prefix) ? text.mid(prefix.size()) : text;
}

bool QuyCutPrefix(const QString& text, const QString& prefix, QString& rest)
{
    rest = QuyRemovePrefix(text, prefix);
    // The lengths are compared after rest was assigned, so rest must not be the same object as
    // text. An empty prefix gives false; rest is set in either case.
    return rest.size() != text.size();
}

bool QuyEndsWith(const QString& text, const QString& suffix)
{
    return text.endsWith(suffix);
}

bool QuyStartsWithText(const QString& text, const QString& prefix)
{
    return QuyUpperCase(text).startsWith(QuyUpperCase(prefix));
}

bool QuyStripPrefixText(const QString& prefix, const QString& text, QString& rest)
{
    const QString p = QuyTrimUpper(prefix);
    if (!QuyTrimUpper(text).startsWith(p))
        return false;
    // The comparison ignored leading blanks, so they are added to the cut: "Tel " against "  tel
    // 123" skips 2 + 3 characters and leaves " 123". This relies on folding not changing the
    // length. Without a match rest stays untouched.
    const qsizetype leading = text.size() - QuyTrimLeftSpaces(text).size();
    rest = text.mid(leading + p.size());
    return true;
}

int QuyPosCI(const QString& sub, const QString& text)
{
    // An empty search text would otherwise be reported at position 1.
    if (sub.isEmpty())
        return 0;
    return int(QuyUpperCase(text).indexOf(QuyUpperCase(sub))) + 1;
}

bool QuySameTextTrim(const QString& a, const QString& b)
{
    return QuyTrimUpper(a) == QuyTrimUpper(b);
}

bool QuyNotSameTextTrim(const QString& a, const QString& b)
{
    return !QuySameTextTrim(a, b);
}

QString RemoveChars(const QString& charSet, const QString& text)
{
    QString result;
    for (QChar c : text)
        if (!charSet.contains(c))
            result += c;
    return result;
}

QString QuyDoubleToSingleQuotes(const QString& text)
{
    QString result = text;
    // Swaps the kind of quote one for one; nothing is doubled, and the length stays the same.
    return result.replace(QLatin1Char('"'), QLatin1Char('\''));
}

QString QuyQuoted(const QString& text)
{
    return QLatin1Char('\'') + text + QLatin1Char('\'');
}

QString QuyUpperNoQuotes(const QString& text)
{
    QString result = text;
    // Quotes become blanks instead of being removed, so the words on either side stay apart.
    return QuyUpperCase(result.replace(QLatin1Char('"'), QLatin1Char(' ')));
}
