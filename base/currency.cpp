#include "base/currency.h"

#include <QRegularExpression>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace {

// Integer division rounded half away from zero.
qint64 divRounded(qint64 value, qint64 divisor)
{
    const qint64 q = value / divisor;
    const qint64 r = value % divisor;
    if (std::llabs(r) * 2 >= std::llabs(divisor))
        return q + (((value < 0) != (divisor < 0)) ? -1 : 1);
    return q;
}

qint64 pow10(int n)
{
    qint64 p = 1;
    while (n-- > 0)
        p *= 10;
    return p;
}

} // namespace

Currency Currency::fromDouble(double value)
{
    // 2^63 ten-thousandths; every double below it in magnitude converts without overflow.
    constexpr double Limit = 9223372036854775808.0;
    if (!std::isfinite(value) || std::fabs(value * Scale) >= Limit)
        throw CurrencyRangeError();
    // Round through the shortest decimal text of the double, so 0.125 stays 0.125 and
    // 1.005 is not seen as 1.00499999.
    const QString text = QString::number(value * Scale, 'f', 3);
    const double scaled = text.toDouble();
    if (std::fabs(scaled) >= Limit)
        throw CurrencyRangeError();
    return fromRaw(qint64(std::llround(scaled)));
}

std::optional<Currency> Currency::fromPlainText(const QString& text)
{
    QString t = text.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    bool negative = false;
    if (t.startsWith(QLatin1Char('-')) || t.startsWith(QLatin1Char('+'))) {
        negative = t.startsWith(QLatin1Char('-'));
        t.remove(0, 1);
    }
    const qsizetype sep = t.indexOf(QRegularExpression(QStringLiteral("[.,]")));
    const QString whole = sep < 0 ? t : t.left(sep);
    const QString frac = sep < 0 ? QString() : t.mid(sep + 1);
    if ((whole.isEmpty() && frac.isEmpty()) || frac.size() > 4 || whole.size() > 14)
        return std::nullopt;
    for (const QString& part : {whole, frac})
        for (QChar c : part)
            if (!c.isDigit() || c.unicode() > '9')
                return std::nullopt;
    qint64 raw = (whole.isEmpty() ? 0 : whole.toLongLong()) * Scale;
    if (!frac.isEmpty())
        raw += frac.toLongLong() * pow10(4 - int(frac.size()));
    return fromRaw(negative ? -raw : raw);
}

Currency Currency::rounded(int decimals) const
{
    const qint64 step = pow10(4 - qBound(0, decimals, 4));
    return fromRaw(checked(divRounded(raw_, step), step, &multiply));
}

QString Currency::toPlainText(int decimals, QChar decimalSeparator) const
{
    decimals = qBound(0, decimals, 4);
    const qint64 r = rounded(decimals).raw_;
    // Unsigned, so that the smallest amount has a magnitude too.
    const quint64 magnitude = r < 0 ? quint64(0) - quint64(r) : quint64(r);
    const quint64 whole = magnitude / Scale;
    QString text = (r < 0 ? QStringLiteral("-") : QString()) + QString::number(whole);
    if (decimals > 0) {
        const quint64 frac = (magnitude % Scale) / quint64(pow10(4 - decimals));
        text += decimalSeparator + QString::number(frac).rightJustified(decimals, QLatin1Char('0'));
    }
    return text;
}

QString Currency::toShortestText(QChar decimalSeparator) const
{
    QString text = toPlainText(4, decimalSeparator);
    while (text.endsWith(u'0'))
        text.chop(1);
    if (text.endsWith(decimalSeparator))
        text.chop(1);
    return text;
}

Currency Currency::operator*(double factor) const
{
    return fromDouble(toDouble() * factor);
}

Currency Currency::operator/(qint64 divisor) const
{
    // The smallest amount has no positive counterpart, so it cannot be divided by -1.
    if (divisor == 0 || (divisor == -1 && raw_ == std::numeric_limits<qint64>::min()))
        throw CurrencyRangeError();
    return fromRaw(divRounded(raw_, divisor));
}
