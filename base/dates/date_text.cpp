/*
 * Builds the date, time and period texts from TDateTime values and turns typed or stored texts
 * back into such values. The layouts are put together from zero-padded parts made by pad, and the
 * longer texts reuse the shorter ones. Typed times first become a run of digits in
 * QuyNormalizeTimeInput, and its callers cut that run two characters from the right into hours and
 * minutes. Time and duration texts check their value with isTimeValue before decoding it. Nothing
 * is remembered between calls, so the functions can be called in any order.
 */
#include "base/dates/date_text.h"

#include "base/convert_error.h"
#include "base/dates/calendar.h"
#include "base/dates/periods.h"
#include "base/text/delphi_format.h"
#include "base/text/string_utils.h"

#include <algorithm>
#include <cmath>

namespace {

QString pad(qint64 value, int width)
{
    return QuyPadZerosLeft(QString::number(value), width);
}

// The century is lost: 1905 and 2005 both give "05".
QString yy(int year)
{
    return pad(year % 100, 2);
}

// Index counts from 1. A position outside the text gives the empty text, so the digit functions
// can pass on an empty date text without a check of their own.
QString charAt(const QString& text, int index)
{
    return index >= 1 && index <= text.size() ? text.mid(index - 1, 1) : QString();
}

// The end is the last day before the month that follows the span, so the second text names the
// last month inside it. Any day in March 2024 with 12 months starts at 01.03.2024, reaches
// 01.03.2025, steps back to 28.02.2025 and gives 03/2024 and 02/2025.
QString twoMonthsSpan(TDateTime date, int months, const QString& joiner)
{
    const TDateTime first = QuyStartOfMonth(date);
    return QuyMonthYearText(first) + joiner + QuyMonthYearText(QuyIncMonth(first, months) - 1);
}

// Only the month of the date counts, not its day. With fromDay 15 a date in March runs from 1
// March + 14 days, the 15th, to 1 April + 13 days, 14 April; with fromDay 2 it runs from 2 March
// to 1 April.
QString dayToNextMonthText(TDateTime date, int fromDay)
{
    const TDateTime first = QuyStartOfMonth(date);
    const TDateTime from = first + (fromDay - 1);
    const TDateTime to = QuyIncMonth(first, 1) + (fromDay - 2);
    return QuyDateToStr(from) + QStringLiteral(" - ") + QuyDateToStr(to);
}

// Accepts ASCII digits only; QChar::isDigit would also let through the decimal digits of other
// scripts.
bool isDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// True for the empty text as well, so callers check the length or emptiness first.
bool allDigits(const QString& text)
{
    return std::all_of(text.begin(), text.end(), isDigit);
}

} // namespace

TDateTime QuyStrToDateDef(const QString& text, TDateTime defaultDate)
{
    return QuyTryStrToDate(text).value_or(defaultDate);
}

TDateTime QuyStrToDateTimeDef(const QString& text, TDateTime defaultDate)
{
    return QuyTryStrToDateTime(text).value_or(defaultDate);
}

TDateTime StrToDateDefault(const QString& text, TDateTime defaultDate)
{
    try {
        return QuyStrToDate(text);
    } catch (const QuyConvertError&) {
        // A default of exactly 0 means that there is none. Negative defaults are used like any
        // other, which QuyIsDate relies on.
        if (defaultDate.value() != 0)
            return defaultDate;
        // Rethrows the error that was caught, so the caller gets the original message.
        throw;
    }
}

TDateTime QuyStrToDateOrDefault(const QString& text, TDateTime defaultDate)
{
    if (text.trimmed().isEmpty() && defaultDate.value() != 0)
        return defaultDate;
    return StrToDateDefault(text, defaultDate);
}

bool QuyIsDate(const QString& text)
{
    // The default -1 marks failure: it is not 0, so no conversion error comes out, and it is not
    // above 0, so the answer is false. Dates up to and including 30.12.1899 therefore also count
    // as no date.
    return QuyStrToDateOrDefault(text, TDateTime(-1)).value() > 0;
}

TDateTime QuyYYYYMMDDToDate(const QString& text)
{
    // The blank test matters for eight blanks, which would otherwise reach the digit check and
    // raise an error; other blank texts already fail on their length.
    if (text.trimmed().isEmpty() || text.size() != 8)
        return TDateTime();
    if (!allDigits(text))
        throw QuyConvertError(QStringLiteral("'%1' ist kein gültiger Integerwert").arg(text));
    // The arguments go in as day, month, year: "20240315" is cut into 15, 03 and 2024.
    return QuyEncodeDateChecked(text.mid(6, 2).toInt(), text.mid(4, 2).toInt(),
                                text.left(4).toInt());
}

TDateTime QuyYYYYMMToDate(const QString& text)
{
    // Only a six-character text reaches the needed length of eight. Any other length, the empty
    // text included, ends as 0.
    return QuyYYYYMMDDToDate(text + QStringLiteral("01"));
}

QString QuyYYYYMMDD(TDateTime date)
{
    return QuyDateToYMDSep(QString(), date);
}

QString QuyYYYYMMDDOrEmpty(TDateTime date)
{
    return date.value() <= 0 ? QString() : QuyYYYYMMDD(date);
}

QString QuyYYMM(TDateTime date)
{
    return yy(date.year()) + pad(date.month(), 2);
}

// With "-" as separator 5 March 2024 gives "2024-03-05". Year first and padded parts make the
// texts of four-digit years sort in date order.
QString QuyDateToYMDSep(const QString& sep, TDateTime date)
{
    return QuyDateToYMSep(sep, date) + sep + pad(date.day(), 2);
}

QString QuyDateToYMSep(const QString& sep, TDateTime date)
{
    return pad(date.year(), 4) + sep + pad(date.month(), 2);
}

QString QuyTimestampText(TDateTime dateTime)
{
    return QuyYYYYMMDD(dateTime) + QLatin1Char('_') + QuyTimeToHHMMSS(dateTime);
}

QString QuyDDMMYY(TDateTime date)
{
    return pad(date.day(), 2) + pad(date.month(), 2) + yy(date.year());
}

QString QuyDDMMYYYY(TDateTime date)
{
    return pad(date.day(), 2) + pad(date.month(), 2) + pad(date.year(), 4);
}

QString QuyDDMMYYDots(TDateTime date)
{
    return pad(date.day(), 2) + QLatin1Char('.') + pad(date.month(), 2) + QLatin1Char('.') +
           yy(date.year());
}

QString QuyDDMMYYYYOrEmpty(TDateTime date)
{
    return date.value() <= 0 ? QString() : QuyDDMMYYYY(date);
}

QString QuyMMYYOrEmpty(TDateTime date)
{
    return date.value() <= 0 ? QString() : pad(date.month(), 2) + yy(date.year());
}

QString QuyMMSlashYY(TDateTime date)
{
    return pad(date.month(), 2) + QLatin1Char('/') + yy(date.year());
}

QString QuyMMSlashYYOrEmpty(TDateTime date)
{
    // Only exactly 0 is empty here; a date before 30.12.1899 still gives a text, unlike in
    // QuyMMYYOrEmpty.
    return date.value() == 0 ? QString() : QuyMMSlashYY(date);
}

QString QuyMonthYearText(TDateTime date)
{
    if (date.value() <= 0)
        return QString();
    return pad(date.month(), 2) + QLatin1Char('/') + pad(date.year(), 4);
}

QString QuyDateTextOrEmpty(TDateTime date)
{
    return date.value() <= 0 ? QString() : QuyDateToStr(date);
}

QString QuyYearAsText(TDateTime date)
{
    return QString::number(date.year());
}

QString QuyYearText(TDateTime date)
{
    return QuyYearAsText(date);
}

QString QuyYearTextOrEmpty(TDateTime date)
{
    return date.value() <= 0 ? QString() : QuyYearAsText(date);
}

// A date above 0 lies in 1899 or later, so up to 9999 its year has four digits and index 1 is the
// thousands digit. For 2024, index 3 gives "2".
QString QuyYearDigit(int index, TDateTime date)
{
    return charAt(QuyYearTextOrEmpty(date), index);
}

QString QuyYearDigit1(TDateTime date)
{
    return QuyYearDigit(1, date);
}

QString QuyYearDigit2(TDateTime date)
{
    return QuyYearDigit(2, date);
}

QString QuyYearDigit3(TDateTime date)
{
    return QuyYearDigit(3, date);
}

QString QuyYearDigit4(TDateTime date)
{
    return QuyYearDigit(4, date);
}

// Being padded, the text has a first digit even for days 1 to 9: the 5th is "05", and QuyDayDigit1
// then gives "0".
QString QuyDayText(TDateTime date)
{
    return date.value() == 0 ? QString() : pad(date.day(), 2);
}

QString QuyMonthText(TDateTime date)
{
    return date.value() == 0 ? QString() : pad(date.month(), 2);
}

QString QuyDayDigit1(TDateTime date)
{
    return charAt(QuyDayText(date), 1);
}

QString QuyDayDigit2(TDateTime date)
{
    return charAt(QuyDayText(date), 2);
}

QString QuyMonthDigit1(TDateTime date)
{
    return charAt(QuyMonthText(date), 1);
}

QString QuyMonthDigit2(TDateTime date)
{
    return charAt(QuyMonthText(date), 2);
}

// Has no empty case: the date 0 is 30.12.1899 and gives "12", where QuyMonthText gives the empty
// text.
QString QuyMonthNumberText(TDateTime date)
{
    return pad(date.month(), 2);
}

QString QuyYearMonthKey(TDateTime date)
{
    return QuyDateToYMSep(QString(), date);
}

// The year is not padded here, unlike in QuyDateToYMSep; the two differ only for years below 1000.
QString QuyYearMonthText(const QString& sep, TDateTime date)
{
    return QString::number(date.year()) + sep + pad(date.month(), 2);
}

QString QuyWeekOfYearText(TDateTime date)
{
    return pad(QuyWeekOfYear(date), 2);
}

QString QuyWeekdayNumberText(TDateTime date)
{
    return QString::number(QuyWeekdayOfDate(date));
}

QString QuyWeekText(const QString& sep, TDateTime date)
{
    return QuyWeekOfYearText(date) + sep + QString::number(date.year());
}

QString QuyCalendarWeekName(TDateTime date)
{
    return QuyWeekText(QStringLiteral(". Kalenderwoche "), date);
}

QString QuyQuarterText(const QString& sep, TDateTime date)
{
    static const char* const Roman[] = {"I", "II", "III", "IV"};
    // The quarter has to be 1 to 4, as it is used less one as the index: quarter 3 reads entry 2,
    // "III".
    return QLatin1String(Roman[QuyQuarterOf(date) - 1]) + sep + pad(date.year(), 4);
}

QString QuyQuarterName(TDateTime date)
{
    return QuyQuarterText(QStringLiteral(".Quartal "), date);
}

QString QuyHalfYearText(const QString& sep, TDateTime date)
{
    return QString::number(QuyHalfYearOf(date)) + sep + pad(date.year(), 4);
}

QString QuyHalfYearName(TDateTime date)
{
    return QuyHalfYearText(QStringLiteral(". Halbjahr "), date);
}

QString QuyKitaYearText(TDateTime date)
{
    const int first = QuyStartOfKitaYear(date).year();
    return pad(first, 4) + QLatin1Char('/') + pad(first + 1, 4);
}

// Both ends lie in the calendar year of the date: September 2024 gives "08/2024 - 12/2024", March
// 2024 gives "01/2024 - 07/2024".
QString QuyKitaHalfYearText(TDateTime date)
{
    const QString year = pad(date.year(), 4);
    if (date.month() >= 8)
        return QStringLiteral("08/") + year + QStringLiteral(" - 12/") + year;
    return QStringLiteral("01/") + year + QStringLiteral(" - 07/") + year;
}

QString QuyMonthNameYear(TDateTime date)
{
    return QuyMonthName(date.month()).trimmed() + QLatin1Char(' ') + pad(date.year(), 4);
}

QString QuyTwelveMonthsText(TDateTime date)
{
    return twoMonthsSpan(date, 12, QStringLiteral(" - "));
}

QString QuyTwelveMonthsTextShort(TDateTime date)
{
    return twoMonthsSpan(date, 12, QStringLiteral("-"));
}

// The last month is the first one a year later: March 2024 gives "03/2024 - 03/2025".
QString QuyThirteenMonthsText(TDateTime date)
{
    return twoMonthsSpan(date, 13, QStringLiteral(" - "));
}

QString QuyThirteenMonthsTextShort(TDateTime date)
{
    return twoMonthsSpan(date, 13, QStringLiteral("-"));
}

QString QuyPeriod02To01Text(TDateTime date)
{
    return dayToNextMonthText(date, 2);
}

QString QuyPeriod15To14Text(TDateTime date)
{
    return dayToNextMonthText(date, 15);
}

// The cases are tried in order: no start, end before start, both on one day, several days. The
// later ones rely on the earlier ones having returned.
QString QuyPeriodText(bool showTimes, TDateTime from, TDateTime to)
{
    if (from.value() == 0)
        return QString();
    const QString fromDate = QuyDateToStr(from);
    const TDateTime fromTime = from.timePart();
    const TDateTime toTime = to.timePart();
    // An end before the start, which includes an end of 0 after a positive start, is treated as no
    // end: only the start is written.
    if (to < from) {
        if (fromTime.value() != 0 || showTimes)
            return fromDate + QLatin1Char(' ') + QuyTimeToStr(fromTime);
        return fromDate;
    }
    if (from.dayNumber() == to.dayNumber()) {
        // A later time on the same day is written as a range even when showTimes is false. Equal
        // times fall through and give a single time, or just the date at midnight.
        if (toTime > fromTime)
            return fromDate + QStringLiteral(" von ") + QuyTimeToHHMM(fromTime) +
                   QStringLiteral(" bis ") + QuyTimeToHHMM(toTime);
        if (fromTime.value() != 0 || showTimes)
            return fromDate + QLatin1Char(' ') + QuyTimeToHHMM(fromTime);
        return fromDate;
    }
    // One time that is not midnight is enough to show both, so a period from midnight to 12:00 two
    // days later reads "00:00" at its start.
    const bool withTimes = showTimes || fromTime.value() != 0 || toTime.value() != 0;
    QString text = fromDate;
    if (withTimes)
        text += QLatin1Char(' ') + QuyTimeToHHMM(fromTime);
    text += QStringLiteral(" bis ") + QuyDateToStr(to);
    if (withTimes)
        text += QLatin1Char(' ') + QuyTimeToHHMM(toTime);
    return text;
}

namespace {

// Times and durations whose text can be built: finite and within the date range (a day beyond
// 31.12.9999 in either direction). Others give an empty text rather than digits of an overflow.
bool isTimeValue(TDateTime time)
{
    constexpr double MaxDays = 2958466;
    // Must be checked before decodeTime, which multiplies by 86400000 and rounds to a qint64. At
    // the limit that is about 2.6e14 and fits; an infinite or huge value would not.
    return std::isfinite(time.value()) && std::fabs(time.value()) <= MaxDays;
}

} // namespace

// Whole days are dropped and seconds are cut off, not rounded: 1.5 gives 12:00 and 08:59:59 gives
// 08:59.
QString QuyTimeToHHMMSep(const QString& sep, TDateTime time)
{
    if (!isTimeValue(time))
        return {};
    int hour, minute, second, msec;
    time.decodeTime(hour, minute, second, msec);
    const QString text = pad(hour, 2) + sep + pad(minute, 2);
    // decodeTime returns the parts without a sign, so it is put back here: -0.25 gives "-06:00".
    return time.value() < 0 ? QLatin1Char('-') + text : text;
}

QString QuyTimeToHHMM(TDateTime time)
{
    return QuyTimeToHHMMSep(QStringLiteral(":"), time);
}

// Writes no sign, which suits QuyTimestampText: before day 0 the fraction still counts forward
// from midnight, so -1.25 is 06:00 on 29.12.1899 and gives "060000".
QString QuyTimeToHHMMSS(TDateTime time)
{
    if (!isTimeValue(time))
        return {};
    int hour, minute, second, msec;
    time.decodeTime(hour, minute, second, msec);
    return pad(hour, 2) + pad(minute, 2) + pad(second, 2);
}

QString QuyTimeText(TDateTime time)
{
    if (!isTimeValue(time))
        return {};
    int hour, minute, second, msec;
    time.decodeTime(hour, minute, second, msec);
    return pad(hour, 2) + QLatin1Char(':') + pad(minute, 2) + QLatin1Char(':') + pad(second, 2);
}

QString QuyTimeTextMs(TDateTime time)
{
    if (!isTimeValue(time))
        return {};
    int hour, minute, second, msec;
    time.decodeTime(hour, minute, second, msec);
    // Both decodings round the same value to the millisecond in the same way, so the milliseconds
    // always belong to the seconds before them.
    return QuyTimeText(time) + QLatin1Char(':') + pad(msec, 3);
}

// Minutes are not carried into hours: 3725 seconds give "62:05".
QString QuySecondsToMMSS(int seconds)
{
    return pad(seconds / 60, 2) + QLatin1Char(':') + pad(seconds % 60, 2);
}

QString QuyDurationToHHMM(TDateTime duration)
{
    if (!isTimeValue(duration))
        return {};
    const TDateTime magnitude(std::fabs(duration.value()));
    int hour, minute, second, msec;
    magnitude.decodeTime(hour, minute, second, msec);
    // Whole days count as 24 hours each, so 1.5 gives "36:00". Day and hour are rounded alike, so
    // a value a hair below 1 becomes day 1, hour 0 and gives "24:00", not "00:00".
    const qint64 hours = qint64(magnitude.dayNumber()) * 24 + hour;
    const QString text = pad(hours, 2) + QLatin1Char(':') + pad(minute, 2);
    // No minus sign stands before "00:00": a duration of minus ten seconds is written without one.
    if (duration.value() < 0 && (hours != 0 || minute != 0))
        return QLatin1Char('-') + text;
    return text;
}

QString QuyDurationToHoursText(TDateTime duration)
{
    if (!isTimeValue(duration))
        return {};
    // Rounds to milliseconds first and only then cuts to whole minutes. Cutting directly could
    // turn 500 minutes stored as 499.9999 into 499. Ninety minutes end as 90 / 60 = 1.5 hours.
    const qint64 minutes = std::llround(std::fabs(duration.value()) * 24 * 60 * 60 * 1000) / 60000;
    return QuyFormat(QStringLiteral("%g"), {double(minutes) / 60});
}

// Checks no ranges; QuyTimeInputToDuration does that. "0875" passes here unchanged and raises the
// error there.
QString QuyNormalizeTimeInput(const QString& text)
{
    if (text.size() == 4 && allDigits(text))
        return text;
    if (text.isEmpty())
        return QStringLiteral("0000");
    QString hours;
    QString minutes;
    // The first character that is not a digit separates hours from minutes, whatever it is. ":30"
    // has no hours and becomes "0030".
    if (!allDigits(text)) {
        qsizetype i = 0;
        while (i < text.size() && isDigit(text.at(i)))
            hours += text.at(i++);
        // The first ++i steps over the separator; further characters that are not digits are
        // ignored.
        for (++i; i < text.size(); ++i)
            if (isDigit(text.at(i)))
                minutes += text.at(i);
    } else if (text.size() == 3) {
        // Three digits are H:MM.
        hours = text.left(1);
        minutes = text.mid(1);
    } else {
        // Minutes are the last two digits when they can be minutes, else the last one; a
        // minute text above "5" (50..59, 6..9) was meant as hours.
        minutes = text.right(2);
        // These comparisons go character by character, not by number. "75" is above "59", so only
        // "5" stays as minutes and the result is "0750"; "12" is not, and gives "0012".
        if (minutes > QLatin1String("59"))
            minutes = text.right(1);
        // "55" also sorts after "5" because it is longer, so it becomes 55 hours: "5500". A lone
        // "5" is equal, stays as minutes and gives "0050".
        if (minutes > QLatin1String("5"))
            minutes.clear();
        hours = text.left(text.size() - minutes.size());
    }
    // Hours are filled on the left, minutes on the right, so a single minute digit means tens:
    // "9:3" is 09 and 30. Neither part is shortened, so hours may have more than two digits.
    return hours.rightJustified(2, QLatin1Char('0')) + minutes.leftJustified(2, QLatin1Char('0'));
}

QString QuyTimeInputToHHMM(const QString& text)
{
    const QString hhmm = QuyNormalizeTimeInput(text);
    // Cutting from the right keeps long hours whole: "12345" gives "123:45".
    return hhmm.left(hhmm.size() - 2) + QLatin1Char(':') + hhmm.right(2);
}

QString QuyFormatTimeInput(const QString& text)
{
    // Trimming has to come first, since a leading blank would be taken as the separator between
    // hours and minutes.
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty() || trimmed == QLatin1String(":"))
        return QStringLiteral("_____");
    return QuyTimeInputToHHMM(trimmed);
}

TDateTime QuyTimeInputToDuration(const QString& text)
{
    const QString hhmm = QuyNormalizeTimeInput(text);
    bool hoursOk = false;
    bool minutesOk = false;
    const qint64 hours = hhmm.left(hhmm.size() - 2).toLongLong(&hoursOk);
    const int minutes = hhmm.right(2).toInt(&minutesOk);
    // An hour text too long for a qint64 also ends in this error. The minute test keeps encodeTime
    // below from raising its own kind of exception.
    if (!hoursOk || !minutesOk || minutes > 59)
        throw QuyConvertError(QStringLiteral("'%1' ist keine gültige Uhrzeit").arg(text));
    // encodeTime takes hours up to 23 only, so full days are split off: "3630" is 36 hours, giving
    // 1 day plus 12:30, about 1.5208.
    return TDateTime(double(hours / 24)) +
           TDateTime::encodeTime(int(hours % 24), minutes, 0).value();
}

TDateTime QuyEncodeMonthStart(int year, int month)
{
    // Built as a yyyymmdd text, so a year of other than four digits gives 0.
    return QuyYYYYMMDDToDate(QString::number(year) +
                             QStringLiteral("%1").arg(month, 2, 10, QLatin1Char('0')) +
                             QStringLiteral("01"));
}

// The texts are joined as they are, so the month needs its leading zero: "2024" with "3" makes
// seven characters and gives 0.
TDateTime QuyEncodeMonthStartText(const QString& yearText, const QString& monthText)
{
    return QuyYYYYMMDDToDate(yearText + monthText + QStringLiteral("01"));
}
