/*
 * Builds display texts from numbers, amounts, counts and dates and keeps no state of its own. The
 * "%" patterns go through QuyFormat, which supplies the separators; wrappers around it decide
 * whether a value is shown at all, or add a unit or a decimal point afterwards. Zero-padded
 * integers take a separate route through padded(), which the in-text counter and the date routine
 * share. The minimum and maximum helpers at the end stand alone.
 */
#include "base/text/number_format.h"

#include "base/text/delphi_format.h"
#include "base/text/string_numbers.h"
#include "base/text/string_utils.h"

namespace {

QString withDecimalPoint(QString text)
{
    // Suits only text without thousands separators, hence the "%f" patterns of its callers:
    // "1.234,50" would turn into "1.234.50".
    return text.replace(QLatin1Char(','), QLatin1Char('.'));
}

QString withEuro(const QString& text)
{
    // An empty text stays empty, so a suppressed zero does not leave a lone euro sign behind.
    return text.isEmpty() ? text : text + QStringLiteral(" €");
}

QString padded(qint64 number, int length)
{
    return QuyPadZerosLeft(QString::number(number), length);
}

} // namespace

QString QuyFormatN(double value)
{
    return QuyFormat(QStringLiteral("%n"), {value});
}

QString QuyFormatN(Currency value)
{
    return QuyFormat(QStringLiteral("%n"), {value});
}

QString QuyFormatEUR(double value)
{
    return QuyFormat(QStringLiteral("%n EUR"), {value});
}

QString QuyFormat10_2n(double value)
{
    return QuyFormat(QStringLiteral("%10.2n"), {value});
}

QString QuyFloatTo10_2(double value)
{
    return QuyFormat(QStringLiteral("%10.2f"), {value});
}

QString QuyFloatToDot10_2(double value)
{
    // The blanks that fill up the ten characters are kept; QuyFloatToDot2 gives the same number
    // without them.
    return withDecimalPoint(QuyFloatTo10_2(value));
}

QString QuyFloatToDot2(double value)
{
    return withDecimalPoint(QuyFormat(QStringLiteral("%.2f"), {value}));
}

QString QuyFormatNNonZero(double value)
{
    // The unrounded value is compared, so 0.001 is not suppressed and appears as a zero with two
    // decimals.
    return value == 0 ? QString() : QuyFormatN(value);
}

QString QuyFormatNNonZero(Currency value)
{
    return value == Currency() ? QString() : QuyFormatN(value);
}

QString QuyFormatEuroNonZero(double value)
{
    return withEuro(QuyFormatNNonZero(value));
}

QString QuyFormatEuroNonZero(Currency value)
{
    return withEuro(QuyFormatNNonZero(value));
}

QString QuyFormatNPositive(double value)
{
    return value > 0 ? QuyFormatN(value) : QString();
}

QString QuyFormatNPositive(Currency value)
{
    return value > Currency() ? QuyFormatN(value) : QString();
}

QString QuyFormatNNegative(double value)
{
    return value < 0 ? QuyFormatN(-value) : QString();
}

QString QuyFormatNNegative(Currency value)
{
    return value < Currency() ? QuyFormatN(-value) : QString();
}

QString QuyFormatNText(const QString& text)
{
    // A text that cannot be read counts as 0. That includes "1.234,50", because its thousands
    // point and its comma both end up as decimal points.
    return QuyFormat(QStringLiteral("%n"), {Currency::fromDouble(QuyStrToFloatDef(text, 0))});
}

QString QuyCurrToStrOrFill(QChar fill, int count, Currency amount)
{
    // Zero is formatted like a positive amount; only values below it are filled.
    return amount < Currency() ? QuyStringOfChar(fill, count)
                               : QuyFormat(QStringLiteral("%n"), {amount});
}

QString QuyCurrToDotStr(Currency amount)
{
    return amount.toShortestText(QLatin1Char('.'));
}

QString QuyCountText(int count, const QString& singular, const QString& plural)
{
    // Only exactly 1 takes the singular; 0 and negative counts go on to the plural.
    if (count == 1)
        return QStringLiteral("1 ") + singular;
    return QuyFormat(QStringLiteral("%.0n"), {count}) + QLatin1Char(' ') + plural;
}

QString QuyFileSizeText(qint64 bytes)
{
    constexpr qint64 KB = 1024;
    constexpr qint64 MB = KB * 1024;
    constexpr qint64 GB = MB * 1024;
    if (bytes < 0)
        return QStringLiteral("??? Byte");
    if (bytes < KB)
        return QuyFormat(QStringLiteral("%d Byte"), {bytes});
    // The unit is chosen before rounding, so 1048575 bytes stay in KB and show as 1024 with two
    // zero decimals, not as 1 MB.
    if (bytes < MB)
        return QuyFormat(QStringLiteral("%.2n KB"), {double(bytes) / KB});
    if (bytes < GB)
        return QuyFormat(QStringLiteral("%.2n MB"), {double(bytes) / MB});
    return QuyFormat(QStringLiteral("%.2n GB"), {double(bytes) / GB});
}

QString QuyIntToStr2(qint64 number)
{
    return padded(number, 2);
}

QString QuyIntToStr3(qint64 number)
{
    return padded(number, 3);
}

QString QuyIntToStr4(qint64 number)
{
    return padded(number, 4);
}

QString QuyIntToStr5(qint64 number)
{
    return padded(number, 5);
}

QString QuyIntToStr6(qint64 number)
{
    return padded(number, 6);
}

QString QuyIntToStr7(qint64 number)
{
    return padded(number, 7);
}

QString QuyIntToStr8(qint64 number)
{
    return padded(number, 8);
}

QString QuyIntToStr11(qint64 number)
{
    return padded(number, 11);
}

QString QuyIntToStr12(qint64 number)
{
    return padded(number, 12);
}

QString QuyReplaceNumberInText(const QString& text, int index, int count, qint64 number)
{
    // Positions below 1 are clamped for the part in front, while the tail is cut from the
    // unclamped index, so the share of the range lying before the text consumes no characters.
    // Example: "RE0099X", index 3, count 4, number 100 gives "RE" + "0100" + "X".
    const int start = qMax(index, 1) - 1;
    return text.left(start) + padded(number, count) + text.mid(qMax(index - 1 + count, 0));
}

QString QuyIncNumberInText(const QString& text, int index, int count)
{
    const QString digits = text.mid(qMax(index, 1) - 1, qMax(count, 0));
    // Characters that do not form an integer count as 0, so they are overwritten by a padded 1.
    const qint64 number = text.isEmpty() ? 0 : QuyTryStrToInt64(digits).value_or(0);
    return QuyReplaceNumberInText(text, index, count, number + 1);
}

QString QuyIncLast4Digits(const QString& text)
{
    // With fewer than four characters the index drops below 1 and the whole text is the number:
    // "12" gives "0013". A carry lengthens the text: "A9999" gives "A10000".
    return QuyIncNumberInText(text, int(text.size()) - 3, 4);
}

QString QuyQuotedDateYMD(const QString& quote, TDateTime date)
{
    int year, month, day;
    date.decodeDate(year, month, day);
    // The slashes are literals, so no date separator setting affects them.
    return quote + padded(year, 4) + QLatin1Char('/') + padded(month, 2) + QLatin1Char('/') +
           padded(day, 2) + quote;
}

double QuyMaxFloat(double a, double b)
{
    // With NaN the comparison is false and b is returned, so the order of the arguments matters:
    // (NaN, 1) gives 1, (1, NaN) gives NaN.
    return a > b ? a : b;
}

double QuyMinFloat(double a, double b)
{
    return a < b ? a : b;
}

int QuyMaxInt(int a, int b)
{
    return a > b ? a : b;
}

int QuyMinInt(int a, int b)
{
    return a < b ? a : b;
}

TDateTime QuyMaxDate(TDateTime a, TDateTime b)
{
    return a > b ? a : b;
}

TDateTime QuyMinSetDate(TDateTime a, TDateTime b)
{
    // Unset dates are sorted out before comparing, since 0 would otherwise win against later
    // dates. Two unset dates give 0.
    if (b.value() == 0)
        return a;
    if (a.value() == 0)
        return b;
    return a < b ? a : b;
}
