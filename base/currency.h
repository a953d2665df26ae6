#pragma once

#include "base/errors.h"

#include <QString>
#include <QtGlobal>
#include <compare>
#include <optional>

// An amount outside the range of Currency, or a result of arithmetic that would leave it.
class CurrencyRangeError : public QuyException
{
public:
    CurrencyRangeError()
        : QuyException(QStringLiteral("Der Betrag liegt außerhalb des zulässigen Bereichs."))
    {
    }
};

// A fixed-point amount of money: a 64-bit count of ten-thousandths, exact.
// Conversions from floating point round half away from zero. A value or result outside the
// range (about ±922 337 203 685 477) raises CurrencyRangeError instead of wrapping around.
class Currency
{
public:
    static constexpr qint64 Scale = 10000;

    constexpr Currency() = default;
    // Whole units, so that literal amounts read naturally: Currency c = 5;
    constexpr Currency(int units) : raw_(qint64(units) * Scale) {}

    static constexpr Currency fromRaw(qint64 raw)
    {
        Currency c;
        c.raw_ = raw;
        return c;
    }
    // NaN, infinity and values outside the range raise CurrencyRangeError.
    static Currency fromDouble(double value);
    // Reads "-1234.5" or "1234,5678" (either separator, no grouping); nullopt when not a number
    // or more than four decimals.
    static std::optional<Currency> fromPlainText(const QString& text);

    constexpr qint64 raw() const { return raw_; }
    double toDouble() const { return double(raw_) / Scale; }

    // Rounded to the given number of decimals (0 to 4), half away from zero.
    Currency rounded(int decimals) const;
    // Plain text with the given decimals and separator, no grouping: "-1234,50".
    QString toPlainText(int decimals = 2, QChar decimalSeparator = QLatin1Char(',')) const;
    // The shortest exact text: "12,5", "-3", "0,0001".
    QString toShortestText(QChar decimalSeparator) const;

    constexpr bool isZero() const { return raw_ == 0; }

    constexpr Currency operator-() const { return fromRaw(checked(0, raw_, &subtract)); }
    constexpr Currency operator+(Currency o) const { return fromRaw(checked(raw_, o.raw_, &add)); }
    constexpr Currency operator-(Currency o) const
    {
        return fromRaw(checked(raw_, o.raw_, &subtract));
    }
    constexpr Currency operator*(qint64 factor) const
    {
        return fromRaw(checked(raw_, factor, &multiply));
    }
    // Multiplication by a rate, rounded to ten-thousandths half away from zero.
    Currency operator*(double factor) const;
    // Division into parts, rounded to ten-thousandths half away from zero; a divisor of 0
    // raises CurrencyRangeError.
    Currency operator/(qint64 divisor) const;
    Currency& operator+=(Currency o) { return *this = *this + o; }
    Currency& operator-=(Currency o) { return *this = *this - o; }

    constexpr auto operator<=>(const Currency&) const = default;

private:
    static constexpr bool add(qint64 a, qint64 b, qint64* r)
    {
        return __builtin_add_overflow(a, b, r);
    }
    static constexpr bool subtract(qint64 a, qint64 b, qint64* r)
    {
        return __builtin_sub_overflow(a, b, r);
    }
    static constexpr bool multiply(qint64 a, qint64 b, qint64* r)
    {
        return __builtin_mul_overflow(a, b, r);
    }
    static constexpr qint64 checked(qint64 a, qint64 b, bool (*op)(qint64, qint64, qint64*))
    {
        qint64 result = 0;
        if (op(a, b, &result))
            throw CurrencyRangeError();
        return result;
    }

    qint64 raw_ = 0;
};
