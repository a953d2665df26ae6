/*
 * Reads integers, floating-point numbers and yes/no words from text and writes yes/no words back.
 * The optional-returning readers do the parsing: int goes through the 64-bit reader with a range
 * check, and both float readers share readFloat. The functions with a default or a 0 fallback
 * prepare the text, call a reader and replace a missing result. The Is... tests check only
 * characters and their places, so a text that passes can still fail to parse. The one piece of
 * shared state read here is the decimal separator in the format settings.
 */
#include "base/text/string_numbers.h"

#include "base/text/format_settings.h"
#include "base/text/string_utils.h"

#include <cmath>
#include <cstdlib>
#include <limits>

namespace {

bool isDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// Only the text is folded, so the words passed in must be upper case.
bool isOneOf(const QString& text, std::initializer_list<const char*> words)
{
    const QString upper = QuyUpperCaseAscii(text);
    for (const char* word : words)
        if (upper == QLatin1String(word))
            return true;
    return false;
}

} // namespace

std::optional<qint64> QuyTryStrToInt64(QStringView text)
{
    qsizetype i = 0;
    // Only leading blanks are skipped; a trailing one ends up in the digit loop and makes the text
    // invalid, which is why the callers with defaults trim first.
    while (i < text.size() && text.at(i) == QLatin1Char(' '))
        ++i;
    bool negative = false;
    if (i < text.size() && (text.at(i) == QLatin1Char('+') || text.at(i) == QLatin1Char('-')))
        negative = text.at(i++) == QLatin1Char('-');
    int base = 10;
    // The prefix comes after the sign, so "-$1F" is -31.
    if (i < text.size() && text.at(i) == QLatin1Char('$')) {
        base = 16;
        ++i;
    } else if (i + 1 < text.size() && text.at(i) == QLatin1Char('0') &&
               (text.at(i + 1) == QLatin1Char('x') || text.at(i + 1) == QLatin1Char('X'))) {
        base = 16;
        i += 2;
    }
    // Catches an empty text, a lone sign and a prefix without digits.
    if (i >= text.size())
        return std::nullopt;
    // Accumulated as a negative number, so that the smallest value fits.
    constexpr qint64 Min = std::numeric_limits<qint64>::min();
    qint64 value = 0;
    for (; i < text.size(); ++i) {
        const char16_t ch = text.at(i).unicode();
        int d = -1;
        if (ch >= '0' && ch <= '9')
            d = ch - '0';
        else if (base == 16 && ch >= 'a' && ch <= 'f')
            d = ch - 'a' + 10;
        else if (base == 16 && ch >= 'A' && ch <= 'F')
            d = ch - 'A' + 10;
        if (d < 0)
            return std::nullopt;
        // Tested before multiplying, because signed overflow is undefined. The division truncates
        // towards zero, which gives the exact lower bound: with -922337203685477580 read so far, a
        // further 8 reaches the minimum and is accepted, while a 9 moves the bound to
        // -922337203685477579 and is refused.
        if (value < (Min + d) / base)
            return std::nullopt;
        value = value * base - d;
    }
    if (!negative) {
        // The minimum has no positive counterpart, so 9223372036854775808 without a minus is out
        // of range and must not be negated.
        if (value == Min)
            return std::nullopt;
        value = -value;
    }
    return value;
}

std::optional<int> QuyTryStrToInt(QStringView text)
{
    const auto value = QuyTryStrToInt64(text);
    // Hexadecimal texts are not wrapped into negative numbers: "$FFFFFFFF" is 4294967295 and is
    // refused.
    if (!value || *value < std::numeric_limits<int>::min() ||
        *value > std::numeric_limits<int>::max())
        return std::nullopt;
    return int(*value);
}

namespace {

// Whether a number text in C syntax that a double cannot hold is too large rather than too
// small: its integer digits and its exponent add up above 0.
bool isTooLarge(const QByteArray& number)
{
    // Looking for the lower-case letter is enough, since readFloat writes the exponent mark that
    // way.
    const qsizetype e = number.indexOf('e');
    const QByteArray mantissa = e < 0 ? number : number.left(e);
    // strtol saturates; a mantissa has fewer digits than this bound.
    const long exponent =
        e < 0 ? 0
              : qBound(-1000000L, std::strtol(number.constData() + e + 1, nullptr, 10), 1000000L);
    qsizetype digits = 0;
    bool leading = true;
    for (const char ch : mantissa) {
        if (ch == '.')
            break;
        if (ch >= '1' && ch <= '9')
            leading = false;
        // Leading zeros do not count, but zeros after the first other digit do. "1e400" gives 1 +
        // 400 and is too large; "123e-400" gives 3 - 400 and is too small.
        if (!leading && ch >= '0' && ch <= '9')
            ++digits;
    }
    return digits + exponent > 0;
}

// Copies the text into C number syntax while checking it, so that the conversion depends neither
// on the locale nor on the separator used. With keepOverflow a number that is too large becomes a
// signed infinity instead of no result.
std::optional<double> readFloat(QStringView text, QChar decimalSeparator, bool keepOverflow)
{
    QStringView t = text;
    while (!t.isEmpty() && t.front() == QLatin1Char(' '))
        t = t.mid(1);
    while (!t.isEmpty() && t.back() == QLatin1Char(' '))
        t.chop(1);
    QByteArray c;
    qsizetype i = 0;
    if (i < t.size() && (t.at(i) == QLatin1Char('+') || t.at(i) == QLatin1Char('-')))
        c += char(t.at(i++).unicode());
    int digits = 0;
    bool separator = false;
    // Stops at the first character that is neither a digit nor the first separator; a second
    // separator therefore ends the mantissa and fails the check for leftovers.
    for (; i < t.size(); ++i) {
        const QChar ch = t.at(i);
        if (isDigit(ch)) {
            c += char(ch.unicode());
            ++digits;
        } else if (ch == decimalSeparator && !separator) {
            c += '.';
            separator = true;
        } else {
            break;
        }
    }
    // Refuses a lone sign or separator and an exponent without a mantissa. One digit on either
    // side of the separator is enough.
    if (digits == 0)
        return std::nullopt;
    if (i < t.size() && (t.at(i) == QLatin1Char('e') || t.at(i) == QLatin1Char('E'))) {
        c += 'e';
        ++i;
        if (i < t.size() && (t.at(i) == QLatin1Char('+') || t.at(i) == QLatin1Char('-')))
            c += char(t.at(i++).unicode());
        const qsizetype start = i;
        while (i < t.size() && isDigit(t.at(i)))
            c += char(t.at(i++).unicode());
        // An exponent mark needs digits, so "1e" and "1e+" are no numbers.
        if (i == start)
            return std::nullopt;
    }
    // Everything must be used up; "12 3" fails here.
    if (i != t.size())
        return std::nullopt;
    bool ok = false;
    const double value = c.toDouble(&ok);
    if (ok)
        return value;
    // Too large for a double: infinity, which only the callers that refuse it ask for.
    if (keepOverflow && isTooLarge(c))
        return c.startsWith('-') ? -HUGE_VAL : HUGE_VAL;
    return std::nullopt;
}

} // namespace

std::optional<double> QuyTryStrToFloat(QStringView text, QChar decimalSeparator)
{
    return readFloat(text, decimalSeparator, false);
}

std::optional<double> QuyTryStrToFloatOrInfinity(QStringView text, QChar decimalSeparator)
{
    return readFloat(text, decimalSeparator, true);
}

int QuyStrToIntDef(const QString& text, int defaultValue)
{
    // Hexadecimal is accepted, so "$10" gives 16; QuyStrToIntChecked gives the default for it.
    return QuyTryStrToInt(QuyTrimSpaces(text)).value_or(defaultValue);
}

int QuyStrToIntChecked(const QString& text, int defaultValue)
{
    if (!QuyIsInteger(text))
        return defaultValue;
    // The reader still has to decide, because a lone sign and numbers beyond the int range pass
    // the character test.
    return QuyTryStrToInt(QuyTrimSpaces(text)).value_or(defaultValue);
}

double QuyStrToFloatDef(const QString& text, double defaultValue)
{
    QString t = text;
    // With a thousands point the text then holds two points, so "1.234,5" gives the default.
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    return QuyTryStrToFloat(t, QLatin1Char('.')).value_or(defaultValue);
}

double QuyStrToFloatGerman(const QString& text)
{
    QString t = QuyTrimSpaces(text);
    if (t.isEmpty() || t == QLatin1String("+") || t == QLatin1String("-"))
        return 0;
    // Each point is dropped, even one meant as a decimal point: "1.5" is read as 15, while
    // QuyStrToFloatDef reads 1.5.
    t.remove(QLatin1Char('.'));
    return QuyTryStrToFloat(t, formatSettings().decimalSeparator).value_or(0);
}

bool QuyIsAllDigits(const QString& text)
{
    // An empty text passes; QuyIsNumeric excludes it.
    for (QChar c : text)
        if (!isDigit(c))
            return false;
    return true;
}

bool QuyIsNumeric(const QString& text)
{
    const QString t = QuyTrimSpaces(text);
    return !t.isEmpty() && QuyIsAllDigits(t);
}

bool QuyIsInteger(const QString& text)
{
    const QString t = QuyTrimSpaces(text);
    if (t.isEmpty())
        return false;
    const QChar first = t.front();
    if (first != QLatin1Char('+') && first != QLatin1Char('-') && !isDigit(first))
        return false;
    // For a single character the rest is empty and passes, which is why "5" and "+" are both
    // accepted.
    return QuyIsAllDigits(t.mid(1));
}

bool QuyIsDecimal(const QString& text)
{
    const QString t = QuyTrimSpaces(text);
    // Points are not counted, so "1.234.567,89" passes, and so does a lone ",".
    if (t.isEmpty() || t.count(QLatin1Char(',')) > 1)
        return false;
    if (!isDigit(t.front()) && !QStringLiteral("+,-.").contains(t.front()))
        return false;
    for (QChar c : QStringView(t).mid(1))
        if (!isDigit(c) && c != QLatin1Char(',') && c != QLatin1Char('.'))
            return false;
    return true;
}

QString QuyDigitsOnly(const QString& text)
{
    QString digits;
    // Signs and separators vanish without a trace: "-1,5" gives "15".
    for (QChar c : text)
        if (isDigit(c))
            digits += c;
    return digits;
}

QString QuyKeepDigits(const QString& text)
{
    return QuyDigitsOnly(text);
}

bool QuyStrToBool(const QString& text)
{
    // An unknown word is false, just like a "no"; QuyStrToBoolDef can tell the two apart.
    return isOneOf(text, {"J", "JA", "TRUE", "WAHR", "YES", "1"});
}

bool QuyIsJa(const QString& text)
{
    return QuyStrToBool(text);
}

bool QuyStrToBoolDef(const QString& text, bool defaultValue)
{
    // "YES" and "1" are missing from this list, so they give the default although QuyStrToBool
    // takes them as true.
    if (isOneOf(text, {"J", "JA", "TRUE", "WAHR"}))
        return true;
    if (isOneOf(text, {"N", "NEIN", "FALSE", "FALSCH"}))
        return false;
    return defaultValue;
}

QString QuyStrToJaNein(const QString& text)
{
    return QuyJaNein(QuyStrToBool(text));
}

QString QuyJaNein(bool flag)
{
    return flag ? QStringLiteral("Ja") : QStringLiteral("Nein");
}

QString QuyBoolToJaNein(bool flag)
{
    return QuyJaNein(flag);
}

QString QuyJaOrEmpty(bool flag)
{
    return flag ? QStringLiteral("Ja") : QString();
}

QString QuyWahrFalsch(bool flag)
{
    // "WAHR", like "Ja" and "J" from the neighbouring functions, is read back as true by
    // QuyStrToBool.
    return flag ? QStringLiteral("WAHR") : QStringLiteral("FALSCH");
}

QString QuyBoolToJN(bool flag)
{
    return flag ? QStringLiteral("J") : QStringLiteral("N");
}

int QuyBoolToInt(bool flag)
{
    return flag ? 1 : 0;
}

int QuyBoolAsInt(bool flag)
{
    return flag ? 1 : 0;
}

bool QuyIsMale(const QString& code)
{
    // The whole code is compared, so a written-out word does not match, unlike in QuyGenderText,
    // which looks at the first character.
    return QuyUpperCase(code) == QLatin1String("M");
}

bool QuyIsFemale(const QString& code)
{
    return QuyUpperCase(code) == QLatin1String("W");
}
