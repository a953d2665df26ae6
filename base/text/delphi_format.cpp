/*
 * Expands Pascal-style format texts into finished strings. A formatter walks the format, copies
 * literal text and, for each specifier, takes arguments in order through one shared cursor. Every
 * finite number for a floating-point or currency type first becomes a list of decimal digits with
 * an exponent, whether it came as a double, an amount or an integer. Rounding then works on those
 * digits instead of on binary fractions, and the layout helpers turn them into text. For fixed and
 * currency output the sign is decided after rounding, so a value that rounds to zero shows no
 * minus.
 */
#include "base/text/delphi_format.h"

#include "base/convert_error.h"

#include <QLocale>
#include <cmath>
#include <limits>

namespace {

// A number as decimal digits: value = 0.d1d2d3... * 10^exponent, without leading or trailing
// zero digits; zero has no digits.
struct Decimal
{
    bool negative = false;
    QByteArray digits;
    int exponent = 0;

    // Brings equal values to one form. Code that removes or zeroes digits must end here, because a
    // value rounded away to nothing has to lose its minus and its exponent too.
    void normalize()
    {
        while (!digits.isEmpty() && digits.endsWith('0'))
            digits.chop(1);
        if (digits.isEmpty()) {
            negative = false;
            exponent = 0;
        }
    }

    // Keeps `count` digits, rounding the rest half away from zero.
    void roundDigits(int count)
    {
        // Missing digits are not filled in here; digitAt supplies the zeros when the text is
        // built.
        if (count >= digits.size())
            return;
        // The first digit lies at least one place beyond the rounding digit, so the value is below
        // half a unit and becomes zero. A count of 0 must go on: 0.005 at two decimals has
        // exponent -2 and count 0, its 5 rounds up and gives 0.01.
        if (count < 0) {
            digits.clear();
            normalize();
            return;
        }
        const bool up = digits.at(count) >= '5';
        digits.truncate(count);
        if (up) {
            int i = count - 1;
            // The carry runs left over nines. 9.996 at two decimals keeps "999", which turns into
            // "000"; the prepended 1 and the raised exponent make it 10.
            while (i >= 0 && digits.at(i) == '9')
                digits[i--] = '0';
            if (i >= 0) {
                digits[i] = char(digits.at(i) + 1);
            } else {
                digits.prepend('1');
                ++exponent;
            }
        }
        normalize();
    }

    // The exponent is the number of digits before the decimal point, so 12.345 at two decimals
    // keeps 2 + 2 = 4 digits and becomes 12.35.
    void roundToDecimals(int decimals) { roundDigits(exponent + decimals); }

    // Positions outside the stored digits read as zero on both sides. For 0.05 (digit 5, exponent
    // -1) the decimals are read at index -1 and 0 and give "05".
    char digitAt(int index) const
    {
        return index >= 0 && index < digits.size() ? digits.at(index) : '0';
    }
};

// The value must be finite; convert() handles infinity and NaN before calling this.
Decimal decimalOf(double value)
{
    Decimal d;
    if (value == 0)
        return d;
    d.negative = value < 0;
    // The shortest text that reads back as the same double: the digits a person wrote.
    const QByteArray text =
        QByteArray::number(std::fabs(value), 'e', QLocale::FloatingPointShortest);
    const qsizetype e = text.indexOf('e');
    d.digits = text.left(e);
    d.digits.replace(".", "");
    // Scientific text has one digit before its point, this form has none, hence the added 1: 1.005
    // arrives as "1.005e+00" and is kept as digits 1005 with exponent 1.
    d.exponent = text.mid(e + 1).toInt() + 1;
    d.normalize();
    return d;
}

// The value stands for value / 10^scale. 12345 with scale 4 has five digits, so the exponent is 1
// and the number is 1.2345, with no detour through a double.
Decimal decimalOfInteger(qint64 value, int scale)
{
    Decimal d;
    d.negative = value < 0;
    // Negating in unsigned arithmetic also works for the smallest qint64, whose magnitude does not
    // fit a qint64.
    const quint64 magnitude = value < 0 ? 0 - quint64(value) : quint64(value);
    d.digits = QByteArray::number(magnitude);
    d.exponent = int(d.digits.size()) - scale;
    if (magnitude == 0)
        d.digits.clear();
    d.normalize();
    return d;
}

QString groupThousands(const QString& whole, QChar separator)
{
    if (separator.isNull())
        return whole;
    QString grouped;
    const qsizetype n = whole.size();
    for (qsizetype i = 0; i < n; ++i) {
        // A separator goes in where the digits still to come are a multiple of three: "1234567"
        // gets one before the 2 and one before the 5.
        if (i > 0 && (n - i) % 3 == 0)
            grouped += separator;
        grouped += whole.at(i);
    }
    return grouped;
}

// The magnitude in fixed notation, without sign.
QString fixedText(Decimal d, int decimals, QChar thousands, QChar decimalSep)
{
    // Callers that need the sign round beforehand as well; rounding again to the same decimals
    // changes nothing.
    d.roundToDecimals(decimals);
    QString whole;
    for (int i = 0; i < d.exponent; ++i)
        whole += QLatin1Char(d.digitAt(i));
    if (whole.isEmpty())
        whole = QStringLiteral("0");
    QString text = groupThousands(whole, thousands);
    if (decimals > 0) {
        text += decimalSep;
        // The decimals start at index `exponent`, which is negative for values below 0.1, and run
        // past the stored digits when zeros must pad the end.
        for (int i = 0; i < decimals; ++i)
            text += QLatin1Char(d.digitAt(d.exponent + i));
    }
    return text;
}

// "d,ddddE+ddd": `precision` significant digits, at least three exponent digits.
QString exponentText(Decimal d, int precision, QChar decimalSep)
{
    d.roundDigits(precision);
    // One digit stands before the separator, so the shown exponent is one lower than the stored
    // one: 1234.5 has exponent 4 and ends in "E+003". Zero has no digits and shows "E+000".
    const int exponent = d.digits.isEmpty() ? 0 : d.exponent - 1;
    QString text(QLatin1Char(d.digitAt(0)));
    if (precision > 1) {
        text += decimalSep;
        for (int i = 1; i < precision; ++i)
            text += QLatin1Char(d.digitAt(i));
    }
    text += exponent < 0 ? QStringLiteral("E-") : QStringLiteral("E+");
    text += QString::number(std::abs(exponent)).rightJustified(3, QLatin1Char('0'));
    return text;
}

// Shortest of fixed and scientific with `precision` significant digits, no trailing zeros.
QString generalText(Decimal d, int precision, QChar decimalSep)
{
    d.roundDigits(precision);
    if (d.digits.isEmpty())
        return QStringLiteral("0");
    const int size = int(d.digits.size());
    // Scientific form is used when the whole part needs more digits than the precision, or for
    // values below 0.00001. That value has exponent -4 and stays fixed, while 0.000001 has -5 and
    // gives "1E-6".
    if (d.exponent > precision || d.exponent < -4) {
        QString text(QLatin1Char(d.digits.at(0)));
        if (size > 1)
            text += decimalSep + QString::fromLatin1(d.digits.mid(1));
        return text + QLatin1Char('E') + QString::number(d.exponent - 1);
    }
    QString whole;
    for (int i = 0; i < d.exponent; ++i)
        whole += QLatin1Char(d.digitAt(i));
    if (whole.isEmpty())
        whole = QStringLiteral("0");
    QString fraction;
    for (int i = d.exponent; i < size; ++i)
        fraction += QLatin1Char(d.digitAt(i));
    return fraction.isEmpty() ? whole : whole + decimalSep + fraction;
}

// Places the currency text around the amount by the classic layout numbers.
QString currencyLayout(const QString& amount, bool negative, const FormatSettings& s)
{
    // The amount comes without a sign; the layouts add the minus or the parentheses themselves.
    // Layout numbers without a case fall back to layout 0.
    const QString& c = s.currencyString;
    if (!negative) {
        switch (s.currencyFormat) {
        case 1:
            return amount + c;
        case 2:
            return c + QLatin1Char(' ') + amount;
        case 3:
            return amount + QLatin1Char(' ') + c;
        default:
            return c + amount;
        }
    }
    const QString minus = QStringLiteral("-");
    switch (s.negCurrFormat) {
    case 1:
        return minus + c + amount;
    case 2:
        return c + minus + amount;
    case 3:
        return c + amount + minus;
    case 4:
        return QLatin1Char('(') + amount + c + QLatin1Char(')');
    case 5:
        return minus + amount + c;
    case 6:
        return amount + minus + c;
    case 7:
        return amount + c + minus;
    case 8:
        return minus + amount + QLatin1Char(' ') + c;
    case 9:
        return minus + c + QLatin1Char(' ') + amount;
    case 10:
        return amount + QLatin1Char(' ') + c + minus;
    case 11:
        return c + QLatin1Char(' ') + amount + minus;
    case 12:
        return c + QLatin1Char(' ') + minus + amount;
    case 13:
        return amount + minus + QLatin1Char(' ') + c;
    case 14:
        return QStringLiteral("(") + c + QLatin1Char(' ') + amount + QLatin1Char(')');
    case 15:
        return QLatin1Char('(') + amount + QLatin1Char(' ') + c + QLatin1Char(')');
    default:
        return QLatin1Char('(') + c + amount + QLatin1Char(')');
    }
}

// Holds references to the format, the arguments and the settings, so these must outlive it. The
// argument cursor is never reset, so one object serves one run.
class Formatter
{
public:
    Formatter(const QString& format, const QList<FormatArg>& args, const FormatSettings& s)
        : format_(format), args_(args), s_(s)
    {
    }

    QString run()
    {
        QString out;
        qsizetype i = 0;
        while (i < format_.size()) {
            const qsizetype percent = format_.indexOf(QLatin1Char('%'), i);
            if (percent < 0) {
                out += QStringView(format_).mid(i);
                break;
            }
            out += QStringView(format_).mid(i, percent - i);
            i = percent + 1;
            // A doubled percent sign is settled before any specifier is read and uses up no
            // argument.
            if (i < format_.size() && format_.at(i) == QLatin1Char('%')) {
                out += QLatin1Char('%');
                ++i;
                continue;
            }
            out += spec(i, percent);
        }
        return out;
    }

private:
    [[noreturn]] void invalid(qsizetype start, qsizetype end) const
    {
        throw QuyConvertError(
            QStringLiteral("Format '%1' ungültig oder nicht kompatibel mit Argument")
                .arg(format_.mid(start, end - start)));
    }

    // Each call moves the cursor on, also for a "*". Arguments left over at the end raise no
    // error.
    const FormatArg& nextArg(qsizetype start, qsizetype end)
    {
        if (next_ >= args_.size())
            throw QuyConvertError(QStringLiteral("Kein Argument für Format '%1'")
                                      .arg(format_.mid(start, end - start)));
        return args_.at(next_++);
    }

    // A decimal number, "*" for one taken from the arguments, or -1 when there is none.
    int number(qsizetype& i, qsizetype start)
    {
        if (i < format_.size() && format_.at(i) == QLatin1Char('*')) {
            ++i;
            // Only an integer argument will do here. It is taken ahead of the value itself:
            // "%*.*f" with 8, 2 and 3.14159 reads width, precision, then the number.
            const auto* v = std::get_if<qint64>(&nextArg(start, i).value());
            if (!v)
                invalid(start, i);
            return int(*v);
        }
        int value = -1;
        // isDigit() also accepts digits of other scripts; the second test keeps to 0 to 9.
        while (i < format_.size() && format_.at(i).isDigit() && format_.at(i).unicode() <= '9') {
            value = qMax(value, 0) * 10 + format_.at(i).digitValue();
            // Checked after every digit, so a long run of digits is rejected before it can
            // overflow an int.
            if (value > 100000)
                invalid(start, i);
            ++i;
        }
        return value;
    }

    QString spec(qsizetype& i, qsizetype start)
    {
        // The first number is an argument index if a colon follows, otherwise it is the width. In
        // "%1:-8.2f" the 1 is the index and 8 the width, read only after the optional minus.
        int first = number(i, start);
        if (i < format_.size() && format_.at(i) == QLatin1Char(':')) {
            ++i;
            if (first < 0)
                first = 0;
            // Index 0 is the first argument. Later specifiers go on from here: "%1:s %s" uses the
            // second and then the third argument.
            next_ = first;
            first = -1;
        }
        bool left = false;
        int width = first;
        if (width < 0) {
            if (i < format_.size() && format_.at(i) == QLatin1Char('-')) {
                left = true;
                ++i;
            }
            width = number(i, start);
        }
        int precision = -1;
        if (i < format_.size() && format_.at(i) == QLatin1Char('.')) {
            ++i;
            // A point without digits means precision 0, so "%.f" turns 2.5 into "3".
            precision = qMax(number(i, start), 0);
        }
        if (i >= format_.size())
            invalid(start, i);
        const QChar type = format_.at(i++).toLower();
        const QString text = convert(type, precision, start, i);
        // The width is a minimum: longer text is kept whole, and the -1 of a missing width never
        // pads.
        if (width <= text.size())
            return text;
        return left ? text.leftJustified(width) : text.rightJustified(width);
    }

    QString convert(QChar type, int precision, qsizetype start, qsizetype end)
    {
        // The argument is fetched before the type letter is checked, so a missing argument is
        // reported ahead of an unknown type.
        const FormatArg& arg = nextArg(start, end);
        const auto& v = arg.value();
        switch (type.unicode()) {
        case 'd':
        case 'u':
        case 'x': {
            const auto* n = std::get_if<qint64>(&v);
            if (!n)
                invalid(start, end);
            return integerText(*n, arg.isNarrow(), type.unicode(), precision);
        }
        case 's': {
            const auto* t = std::get_if<QString>(&v);
            if (!t)
                invalid(start, end);
            return precision >= 0 ? t->left(precision) : *t;
        }
        case 'e':
        case 'f':
        case 'g':
        case 'n':
        case 'm':
            break;
        default:
            invalid(start, end);
        }
        // The floating-point types accept integers and amounts too; only text is refused. The
        // integer types, in contrast, take no double or amount.
        if (const auto* t = std::get_if<QString>(&v); t)
            invalid(start, end);
        // These values have no decimal digits to lay out, so precision and currency text do not
        // apply; spec() still pads them to the width.
        if (const auto* dbl = std::get_if<double>(&v); dbl && !std::isfinite(*dbl))
            return std::isnan(*dbl) ? QStringLiteral("NAN")
                                    : (*dbl < 0 ? QStringLiteral("-INF") : QStringLiteral("INF"));
        Decimal d;
        if (const auto* dbl = std::get_if<double>(&v))
            d = decimalOf(*dbl);
        else if (const auto* c = std::get_if<Currency>(&v))
            d = decimalOfInteger(c->raw(), 4);
        else
            d = decimalOfInteger(std::get<qint64>(v), 0);
        return floatText(d, type.unicode(), precision);
    }

    QString integerText(qint64 n, bool narrow, char16_t type, int precision) const
    {
        QString digits;
        bool negative = false;
        if (type == 'd') {
            negative = n < 0;
            digits = QString::number(n < 0 ? 0 - quint64(n) : quint64(n));
        } else {
            // A 32-bit int was widened with its sign. Cutting it back makes -1 show as FFFFFFFF in
            // hex instead of sixteen F.
            const quint64 u = narrow ? quint64(quint32(n)) : quint64(n);
            digits = type == 'x' ? QString::number(u, 16).toUpper() : QString::number(u);
        }
        // The zeros are added before the minus, so "%.3d" turns -5 into "-005".
        if (precision > digits.size())
            digits = digits.rightJustified(precision, QLatin1Char('0'));
        return negative ? QLatin1Char('-') + digits : digits;
    }

    QString floatText(const Decimal& d, char16_t type, int precision) const
    {
        const QChar dec = s_.decimalSeparator;
        // For e and g the precision counts significant digits. At least one is kept, so rounding
        // cannot turn a value into zero and the sign of the unrounded number holds.
        if (type == 'e')
            return sign(d, exponentText(d, precision < 0 ? 15 : qBound(1, precision, 18), dec));
        if (type == 'g')
            return sign(d, generalText(d, precision < 0 ? 15 : qBound(1, precision, 18), dec));
        if (type == 'm') {
            Decimal r = d;
            const int decimals = precision < 0 ? s_.currencyDecimals : qMin(precision, 18);
            // Rounding comes before the choice of layout: -0.001 at two decimals becomes zero and
            // takes the positive one.
            r.roundToDecimals(decimals);
            return currencyLayout(fixedText(r, decimals, s_.thousandSeparator, dec), r.negative,
                                  s_);
        }
        const int decimals = precision < 0 ? 2 : qMin(precision, 18);
        Decimal r = d;
        r.roundToDecimals(decimals);
        // The null character switches grouping off in groupThousands.
        const QChar thousands = type == 'n' ? s_.thousandSeparator : QChar();
        return sign(r, fixedText(r, decimals, thousands, dec));
    }

    // The minus sign of a value that is not zero once rounded.
    static QString sign(const Decimal& d, const QString& magnitude)
    {
        return d.negative && !d.digits.isEmpty() ? QLatin1Char('-') + magnitude : magnitude;
    }

    const QString& format_;
    const QList<FormatArg>& args_;
    const FormatSettings& s_;
    qsizetype next_ = 0;
};

} // namespace

QString QuyFormat(const QString& format, const QList<FormatArg>& args)
{
    return QuyFormat(format, args, formatSettings());
}

QString QuyFormat(const QString& format, const QList<FormatArg>& args,
                  const FormatSettings& settings)
{
    return Formatter(format, args, settings).run();
}
