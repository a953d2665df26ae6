/*
 * Basic text helpers that return a new text and leave their argument alone. Trimming is built from
 * one loop per side, and the padding, filling and centring functions all come down to repeated(),
 * which yields nothing for a count of zero or less. Several functions are plain aliases of one
 * another, so a change to QuyTruncate, QuyPadLeftChar or QuyPadRightChar reaches every caller of
 * the aliases as well.
 */
#include "base/text/string_utils.h"

namespace {

constexpr QChar Blank = QLatin1Char(' ');

QString repeated(QChar c, int count)
{
    // The padding functions pass a negative count when the text is longer than the length, and
    // rely on getting an empty text back.
    return count > 0 ? QString(count, c) : QString();
}

} // namespace

QString QuyUpperCase(const QString& text)
{
    QString result = text;
    for (QChar& c : result)
        c = c.toUpper();
    return result;
}

QString QuyLowerCase(const QString& text)
{
    QString result = text;
    for (QChar& c : result)
        c = c.toLower();
    return result;
}

QString QuyUpperCaseAscii(const QString& text)
{
    QString result = text;
    // Letters such as "ä" fall outside the range and stay; "a" (97) becomes "A" (65).
    for (QChar& c : result)
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            c = QChar(c.unicode() - 32);
    return result;
}

QString QuyTrimSpaces(const QString& text)
{
    return QuyTrimRightSpaces(QuyTrimLeftSpaces(text));
}

QString QuyTrimLeftSpaces(const QString& text)
{
    qsizetype i = 0;
    while (i < text.size() && text.at(i) == Blank)
        ++i;
    return text.mid(i);
}

QString QuyTrimRightSpaces(const QString& text)
{
    qsizetype n = text.size();
    while (n > 0 && text.at(n - 1) == Blank)
        --n;
    return text.left(n);
}

bool QuyIsBlank(const QString& text)
{
    // An empty text never enters the loop and so counts as blank.
    for (QChar c : text)
        if (c != Blank)
            return false;
    return true;
}

QString QuyCollapseSpaces(const QString& text)
{
    QString result;
    // A blank is kept only if the result does not already end with one. Trimming first keeps a
    // single blank from surviving at either end.
    for (QChar c : QuyTrimSpaces(text))
        if (c != Blank || !result.endsWith(Blank))
            result += c;
    return result;
}

QString QuyTrimUpper(const QString& text)
{
    return QuyUpperCase(QuyTrimSpaces(text));
}

QString QuyStripLeadingZeros(const QString& text)
{
    // A text of zeros only becomes empty, not "0".
    qsizetype i = 0;
    while (i < text.size() && text.at(i) == QLatin1Char('0'))
        ++i;
    return text.mid(i);
}

QString QuyPadRight(const QString& text, int length)
{
    return QuyPadRightChar(text, Blank, length);
}

QString QuyPadLeft(const QString& text, int length)
{
    return QuyPadLeftChar(text, Blank, length);
}

QString QuyPadRightChar(const QString& text, QChar fill, int length)
{
    return text + repeated(fill, length - int(text.size()));
}

QString QuyPadLeftChar(const QString& text, QChar fill, int length)
{
    return repeated(fill, length - int(text.size())) + text;
}

QString QuyFillLeft(const QString& text, int length, QChar fill)
{
    return QuyPadLeftChar(text, fill, length);
}

QString QuyPadZerosRight(const QString& text, int length)
{
    return QuyPadRightChar(text, QLatin1Char('0'), length);
}

QString QuyPadZerosLeft(const QString& text, int length)
{
    return QuyPadLeftChar(text, QLatin1Char('0'), length);
}

QString PadZeros(const QString& text, int length)
{
    return QuyPadZerosLeft(text, length);
}

QString QuyStringOfChar(QChar c, int count)
{
    return repeated(c, count);
}

QString QuyRepeatChar(QChar c, int count)
{
    return repeated(c, count);
}

QString QuySpaces(int count)
{
    return repeated(Blank, count);
}

QString QuyCenterChar(const QString& text, int width, QChar fill)
{
    const int missing = width - int(text.size());
    if (missing <= 0)
        return text;
    // With "ab" and width 7, 5 characters are missing: 3 go to the left and 2 to the right.
    return repeated(fill, (missing + 1) / 2) + text + repeated(fill, missing / 2);
}

QString QuyCenter(const QString& text, int width)
{
    return QuyCenterChar(text, width, Blank);
}

QString QuyFieldLeft(const QString& text, int width, QChar fill)
{
    // QString::left returns the whole text for a negative length, so the width is raised to 0 to
    // give an empty field instead.
    return QuyPadRightChar(text, fill, width).left(qMax(width, 0));
}

QString QuyFieldRight(const QString& text, int width, QChar fill)
{
    // Filling happens on the left, but a text that is too long still loses its end: "12345" at
    // width 3 gives "123".
    return QuyPadLeftChar(text, fill, width).left(qMax(width, 0));
}

QString QuyTruncate(const QString& text, int count)
{
    return text.left(qMax(count, 0));
}

QString QuyLeft(const QString& text, int count)
{
    return QuyTruncate(text, count);
}

QString CopyLeft(const QString& text, int count)
{
    return QuyTruncate(text, count);
}

QString QuyRemoveLastWord(const QString& text)
{
    // With a single character the start index below would be -1, which lastIndexOf takes as the
    // last character.
    if (text.size() < 2)
        return QString();
    // Starting at the second last character skips a blank at the very end: "ab cd " gives "ab ",
    // and so does "ab cd".
    const qsizetype blank = text.lastIndexOf(Blank, text.size() - 2);
    return blank >= 0 ? text.left(blank + 1) : text.chopped(1);
}

QString QuyAppendCharIfMissing(const QString& text, QChar c)
{
    return text.endsWith(c) ? text : text + c;
}

QString QuyTrimAppendChar(const QString& text, QChar c)
{
    const QString trimmed = QuyTrimSpaces(text);
    // An empty result gets no character, so a blank text does not turn into a lone separator.
    return trimmed.isEmpty() ? trimmed : QuyAppendCharIfMissing(trimmed, c);
}

QString QuyEnsureSemicolon(const QString& text)
{
    return QuyTrimAppendChar(text, QLatin1Char(';'));
}

QString QuyRemoveTrailingChar(const QString& text, QChar c)
{
    return text.endsWith(c) ? text.chopped(1) : text;
}

QString QuyCollapseRepeats(const QString& text, QChar c)
{
    QString result;
    bool lastKeptIsC = false;
    bool lastDropped = false;
    for (QChar ch : text) {
        // lastKeptIsC stays true across a drop, so lastDropped is what lets the next `c` through.
        // For ";;;" the first is kept, the second dropped and the third kept, giving ";;".
        if (ch == c && lastKeptIsC && !lastDropped) {
            lastDropped = true;
            continue;
        }
        result += ch;
        lastKeptIsC = ch == c;
        lastDropped = false;
    }
    return result;
}

QChar QuyFirstChar(const QString& text)
{
    return text.isEmpty() ? QChar() : text.front();
}

QChar QuyLastChar(const QString& text)
{
    return text.isEmpty() ? QChar() : text.back();
}

QString QuyTrimmedCharAt(const QString& text, int index)
{
    const QString trimmed = QuyTrimSpaces(text);
    // The index counts from 1 after trimming: index 1 of "  ab" is "a", while 0 and 3 give an
    // empty text.
    if (index < 1 || index > trimmed.size())
        return QString();
    return trimmed.at(index - 1);
}
