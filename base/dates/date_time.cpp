/*
 * Converts between the day count held as a double and calendar dates, clock times and the Qt
 * types. Days and times are read through split, which rounds the whole value to milliseconds once,
 * so the date and the time taken from one value fit together. A date with a time is put together
 * by combine, which mirrors the way split reads values before day 0.
 */
#include "base/dates/date_time.h"

#include <cmath>
#include <cstdlib>
#include <stdexcept>

namespace {

// Julian day of 30.12.1899, day 0 of the program's count.
constexpr qint64 JulianDayOfZero = 2415019;

} // namespace

std::optional<TDateTime> TDateTime::tryEncodeDate(int year, int month, int day)
{
    // The year limit is needed besides isValid, because QDate also accepts years outside 1 to
    // 9999.
    if (year < 1 || year > 9999 || !QDate::isValid(year, month, day))
        return std::nullopt;
    // 1 January 1900 has Julian day 2415021 and so becomes 2.
    return TDateTime(double(QDate(year, month, day).toJulianDay() - JulianDayOfZero));
}

std::optional<TDateTime> TDateTime::tryEncodeTime(int hour, int minute, int second, int msec)
{
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 ||
        msec < 0 || msec > 999)
        return std::nullopt;
    return fromMSecsOfDay(((qint64(hour) * 60 + minute) * 60 + second) * 1000 + msec);
}

TDateTime TDateTime::encodeDate(int year, int month, int day)
{
    if (auto d = tryEncodeDate(year, month, day))
        return *d;
    throw std::invalid_argument("invalid date");
}

TDateTime TDateTime::encodeTime(int hour, int minute, int second, int msec)
{
    if (auto t = tryEncodeTime(hour, minute, second, msec))
        return *t;
    throw std::invalid_argument("invalid time");
}

TDateTime TDateTime::encodeDateTime(int year, int month, int day, int hour, int minute, int second,
                                    int msec)
{
    // Before day 0 the time is subtracted: 29.12.1899 06:00 becomes -1 - 0.25 = -1.25.
    return combine(encodeDate(year, month, day).value_,
                   encodeTime(hour, minute, second, msec).value_);
}

TDateTime TDateTime::currentDateTime()
{
    return fromQDateTime(QDateTime::currentDateTime());
}

void TDateTime::split(qint64& days, qint64& msecOfDay) const
{
    // Rounding before the division lets a time just short of midnight carry into the next day:
    // 1.9999999999 becomes day 2, 0 ms.
    const qint64 ms = std::llround(value_ * MSecsPerDay);
    days = ms / MSecsPerDay;
    // The division above truncates towards zero and the remainder is taken without sign, so -1.25
    // gives day -1 and 21600000 ms, 06:00. Values between -1 and 1 have day 0.
    msecOfDay = std::llabs(ms) % MSecsPerDay;
}

int TDateTime::dayNumber() const
{
    qint64 days, ms;
    split(days, ms);
    return int(days);
}

TDateTime TDateTime::datePart() const
{
    return TDateTime(double(dayNumber()));
}

TDateTime TDateTime::timePart() const
{
    return fromMSecsOfDay(msecsOfDay());
}

qint64 TDateTime::msecsOfDay() const
{
    qint64 days, ms;
    split(days, ms);
    return ms;
}

void TDateTime::decodeDate(int& year, int& month, int& day) const
{
    QDate::fromJulianDay(dayNumber() + JulianDayOfZero).getDate(&year, &month, &day);
}

void TDateTime::decodeTime(int& hour, int& minute, int& second, int& msec) const
{
    qint64 days, ms;
    split(days, ms);
    msec = int(ms % 1000);
    second = int(ms / 1000 % 60);
    minute = int(ms / 60000 % 60);
    // Needs no further limit: split keeps ms below one day, so the hour is at most 23.
    hour = int(ms / 3600000);
}

int TDateTime::year() const
{
    return toQDate().year();
}

int TDateTime::month() const
{
    return toQDate().month();
}

int TDateTime::day() const
{
    return toQDate().day();
}

QDate TDateTime::toQDate() const
{
    return QDate::fromJulianDay(dayNumber() + JulianDayOfZero);
}

QTime TDateTime::toQTime() const
{
    return QTime::fromMSecsSinceStartOfDay(int(msecsOfDay()));
}

QDateTime TDateTime::toQDateTime() const
{
    return QDateTime(toQDate(), toQTime());
}

TDateTime TDateTime::fromQDate(QDate date)
{
    // Takes the date as valid; tryEncodeDate is the way in that checks.
    return TDateTime(double(date.toJulianDay() - JulianDayOfZero));
}

TDateTime TDateTime::fromQDateTime(const QDateTime& dateTime)
{
    // Uses the date and clock time as the QDateTime shows them, without converting its time zone.
    return combine(double(dateTime.date().toJulianDay() - JulianDayOfZero),
                   fromMSecsOfDay(dateTime.time().msecsSinceStartOfDay()).value_);
}
