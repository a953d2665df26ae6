#pragma once

#include <QString>
#include <QtGlobal>
#include <compare>
#include <optional>

// A fixed-point amount of money: a 64-bit count of ten-thousandths, exact.
// Conversions from floating point round half away from zero.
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

    constexpr Currency operator-() const { return fromRaw(-raw_); }
    constexpr Currency operator+(Currency o) const { return fromRaw(raw_ + o.raw_); }
    constexpr Currency operator-(Currency o) const { return fromRaw(raw_ - o.raw_); }
    constexpr Currency operator*(qint64 factor) const { return fromRaw(raw_ * factor); }
    // Multiplication by a rate, rounded to ten-thousandths half away from zero.
    Currency operator*(double factor) const;
    // Division into parts, rounded to ten-thousandths half away from zero.
    Currency operator/(qint64 divisor) const;
    Currency& operator+=(Currency o)
    {
        raw_ += o.raw_;
        return *this;
    }
    Currency& operator-=(Currency o)
    {
        raw_ -= o.raw_;
        return *this;
    }

    constexpr auto operator<=>(const Currency&) const = default;

private:
    qint64 raw_ = 0;
};
