#pragma once

#include <QDate>
#include <QDateTime>
#include <QTime>
#include <compare>
#include <optional>

// A program date and time: days since 30.12.1899 as a double, the fraction being the time of
// day. No time zone, no daylight saving. A negative value counts days before 30.12.1899 with a
// positive time of day in its fraction, as the stored values always have done.
class TDateTime
{
public:
    constexpr TDateTime() = default;
    constexpr explicit TDateTime(double days) : value_(days) {}

    // Valid calendar dates only; nullopt otherwise.
    static std::optional<TDateTime> tryEncodeDate(int year, int month, int day);
    static std::optional<TDateTime> tryEncodeTime(int hour, int minute, int second, int msec = 0);
    // As tryEncode*, but an invalid date or time raises std::invalid_argument.
    static TDateTime encodeDate(int year, int month, int day);
    static TDateTime encodeTime(int hour, int minute, int second, int msec = 0);
    static TDateTime encodeDateTime(int year, int month, int day, int hour, int minute, int second,
                                    int msec = 0);

    // A time of day given in milliseconds since midnight.
    static constexpr TDateTime fromMSecsOfDay(qint64 msecs)
    {
        return TDateTime(double(msecs) / MSecsPerDay);
    }
    // A day number and a time of day (0 <= t < 1) as one value: before day 0 the time still
    // counts forward from midnight of that day.
    static constexpr TDateTime combine(double day, double timeOfDay)
    {
        return TDateTime(day >= 0 ? day + timeOfDay : day - timeOfDay);
    }

    // The real clock of this computer, local time.
    static TDateTime currentDateTime();

    constexpr double value() const { return value_; }
    // The day number (truncated towards zero, as the stored values count).
    int dayNumber() const;
    // The date part alone and the time part alone (time in 0 <= t < 1).
    TDateTime datePart() const;
    TDateTime timePart() const;
    // The time of day in milliseconds since midnight, rounded to the millisecond.
    qint64 msecsOfDay() const;

    void decodeDate(int& year, int& month, int& day) const;
    void decodeTime(int& hour, int& minute, int& second, int& msec) const;
    int year() const;
    int month() const;
    int day() const;

    QDate toQDate() const;
    QTime toQTime() const;
    QDateTime toQDateTime() const;
    static TDateTime fromQDate(QDate date);
    static TDateTime fromQDateTime(const QDateTime& dateTime);

    constexpr TDateTime operator+(double days) const { return TDateTime(value_ + days); }
    constexpr TDateTime operator-(double days) const { return TDateTime(value_ - days); }
    constexpr double operator-(TDateTime other) const { return value_ - other.value_; }
    TDateTime& operator+=(double days)
    {
        value_ += days;
        return *this;
    }
    TDateTime& operator-=(double days)
    {
        value_ -= days;
        return *this;
    }

    constexpr auto operator<=>(const TDateTime&) const = default;

private:
    static constexpr qint64 MSecsPerDay = 24 * 60 * 60 * 1000;

    // Split into whole days and milliseconds of the day, rounding to the millisecond.
    void split(qint64& days, qint64& msecOfDay) const;

    double value_ = 0.0;
};
