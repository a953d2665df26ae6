/*
 * Builds and takes apart calendar dates and computes weekdays, days of the year and ISO weeks. The
 * date-building functions all end in QuyEncodeDateChecked, which turns a bad part or an impossible
 * date into an exception, so the helpers in front of it do no checking of their own. One group
 * works on TDateTime, another on plain year and day-of-year numbers with integer formulas; both
 * count weekdays from Sunday as 0. No state is shared apart from the constant name tables.
 */
#include "base/dates/calendar.h"

#include "base/convert_error.h"

#include <array>

namespace {

const std::array<const char*, 12> MonthNames = {
    "Januar   ", "Februar  ", "März     ", "April    ", "Mai      ", "Juni     ",
    "Juli     ", "August   ", "September", "Oktober  ", "November ", "Dezember ",
};

// Sunday stands at both ends, so callers that number it 0 and callers that number it 7 can both
// index the table directly.
const std::array<const char*, 8> WeekdayNames = {
    "Sonntag  ",  "Montag   ", "Dienstag ", "Mittwoch ",
    "Donnerstag", "Freitag  ", "Samstag  ", "Sonntag  ",
};

const std::array<const char*, 8> WeekdayShortNames = {"So", "Mo", "Di", "Mi",
                                                      "Do", "Fr", "Sa", "So"};

// Puts the time of day of `from` onto the date `date`, counting forward from midnight also
// before day 0.
TDateTime withTimeOf(TDateTime date, TDateTime from)
{
    return TDateTime::combine(date.value(), from.timePart().value());
}

} // namespace

QString QuyMonthName(int month)
{
    if (month < 1 || month > 12)
        return QString();
    return QString::fromUtf8(MonthNames[month - 1]);
}

QString QuyWeekdayNameOf(int weekday)
{
    if (weekday < 0 || weekday > 7)
        return QString();
    return QString::fromUtf8(WeekdayNames[weekday]);
}

QString QuyWeekdayShortOf(int weekday)
{
    if (weekday < 0 || weekday > 7)
        return QString();
    return QString::fromLatin1(WeekdayShortNames[weekday]);
}

TDateTime QuyIncMonth(TDateTime date, int count)
{
    int year, month, day;
    date.decodeDate(year, month, day);
    // Counting in months lets the division do the carry over a year end: 31 January 2023 plus 1
    // gives 24277, hence year 2023 and month 2, and the day is cut from 31 to 28.
    const int months = year * 12 + (month - 1) + count;
    year = months / 12;
    month = months % 12 + 1;
    day = qMin(day, QuyDaysInMonth(year, month));
    return withTimeOf(QuyEncodeDateChecked(day, month, year), date);
}

TDateTime QuyEncodeYearStart(int year)
{
    return QuyEncodeDateChecked(1, 1, year);
}

TDateTime QuyEncodeYearEnd(int year)
{
    return QuyEncodeDateChecked(31, 12, year);
}

TDateTime QuyEncodeMonthEnd(int year, int month)
{
    return QuyEncodeDateChecked(QuyDaysInMonth(year, month), month, year);
}

TDateTime QuyEndOfMonthYM(int year, int month)
{
    return QuyEncodeMonthEnd(year, month);
}

TDateTime QuyEncodeDateChecked(int day, int month, int year)
{
    // This test comes first so that a part beyond 16 bits raises QuyRangeError; one that fits but
    // makes no date, such as month 13, goes on to tryEncodeDate and ends in QuyConvertError.
    for (const int part : {day, month, year})
        if (part < 0 || part > 65535)
            throw QuyRangeError(QStringLiteral("Bereichsüberprüfungsfehler"));
    if (const auto date = TDateTime::tryEncodeDate(year, month, day))
        return *date;
    throw QuyConvertError(QStringLiteral("Ungültiges Argument zum Codieren des Datums"));
}

TDateTime QuyEncodeDateRec(const QuyDateRec& rec)
{
    return QuyEncodeDateChecked(rec.day, rec.month, rec.year);
}

QuyDateRec QuyDecodeDateRec(TDateTime date)
{
    int year, month, day;
    date.decodeDate(year, month, day);
    return QuyDateRec{quint16(year), quint16(month), quint16(day)};
}

int QuyYearOf(TDateTime date)
{
    return date.year();
}

int QuyMonthOf(TDateTime date)
{
    return date.month();
}

int QuyDayOf(TDateTime date)
{
    return date.day();
}

int QuyQuarterOf(TDateTime date)
{
    return (date.month() - 1) / 3 + 1;
}

int QuyHalfYearOf(TDateTime date)
{
    return date.month() <= 6 ? 1 : 2;
}

TDateTime QuyDateOf(TDateTime dateTime)
{
    return dateTime.datePart();
}

TDateTime QuyTimeOf(TDateTime dateTime)
{
    return dateTime.timePart();
}

int QuyDaysInMonthOf(TDateTime date)
{
    int year, month, day;
    date.decodeDate(year, month, day);
    return QuyDaysInMonth(year, month);
}

int QuyDaysInMonth(int year, int month)
{
    switch (month) {
    case 1:
    case 3:
    case 5:
    case 7:
    case 8:
    case 10:
    case 12:
        return 31;
    case 2:
        return QuyIsLeapYear(year) ? 29 : 28;
    default:
        return 30;
    }
}

int QuyDaysInYear(int year)
{
    return QuyIsLeapYear(year) ? 366 : 365;
}

bool QuyIsLeapYear(int year)
{
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int QuyDayOfYear(int year, int month, int day)
{
    // 0 for January and February, 1 from March on. The month term counts the days before the month
    // as if February had 30, so 2 come off afterwards, or 1 in a leap year. 1 March 2024: 1 + 152
    // - 2 - 91 + 1 = 61.
    const int fromMarch = (month + 10) / 13;
    int result = day + (month + 2) * 611 / 20 - 2 * fromMarch - 91;
    if (QuyIsLeapYear(year))
        result += fromMarch;
    return result;
}

namespace {

// Shifts a day of the year so that the month formula sees a 30-day February.
int monthFormulaDay(int year, int dayOfYear)
{
    const int leap = QuyIsLeapYear(year) ? 1 : 0;
    // 1 March is day 60, or 61 in a leap year, and becomes 62 in both cases; days up to the end of
    // February stay as they are.
    return dayOfYear > 59 + leap ? dayOfYear + 2 - leap : dayOfYear;
}

} // namespace

int QuyMonthOfDayOfYear(int year, int dayOfYear)
{
    const int n = monthFormulaDay(year, dayOfYear);
    // Inverts the month term of QuyDayOfYear: for n = 62, 153 * 20 / 611 is 5, so month 3.
    return (n + 91) * 20 / 611 - 2;
}

int QuyDayOfDayOfYear(int year, int dayOfYear)
{
    const int n = monthFormulaDay(year, dayOfYear);
    // Takes off the days before the month. The divisions truncate, so their order matters: for n =
    // 62, 153 - 5 * 611 / 20 = 153 - 152 = 1.
    return n + 91 - ((n + 91) * 20 / 611) * 611 / 20;
}

QuyDateRec QuyDecodeDayOfYear(int year, int dayOfYear)
{
    return QuyDateRec{quint16(year), quint16(QuyMonthOfDayOfYear(year, dayOfYear)),
                      quint16(QuyDayOfDayOfYear(year, dayOfYear))};
}

TDateTime QuyDateFromDayOfYear(int year, int dayOfYear)
{
    return QuyEncodeDateRec(QuyDecodeDayOfYear(year, dayOfYear));
}

int QuyWeekdayYD(int year, int dayOfYear)
{
    const int c = (year - 1) % 100;
    const int e = (year - 1) / 100;
    // Each past year of the century moves the weekday by 1, each leap year by 1 more, a full
    // century by 5 and every fourth century by another 1. 1 January 2024: 1 + 23 + 28 + 5 + 5 +
    // 100 = 162, remainder 1, a Monday.
    return (dayOfYear + c + 28 + c / 4 + e / 4 + 5 * e) % 7;
}

int QuyWeekdayYMD(int year, int month, int day)
{
    return QuyWeekdayYD(year, QuyDayOfYear(year, month, day));
}

int QuyWeekdayOfYMD(int year, int month, int day)
{
    return QuyWeekdayYMD(year, month, day);
}

int QuyWeekdayOfDate(TDateTime date)
{
    // Qt numbers Monday 1 to Sunday 7; the remainder turns Sunday into 0.
    return date.toQDate().dayOfWeek() % 7;
}

bool QuyIsSundayYD(int year, int dayOfYear)
{
    return QuyWeekdayYD(year, dayOfYear) == 0;
}

bool QuyIsWeekendYD(int year, int dayOfYear)
{
    const int weekday = QuyWeekdayYD(year, dayOfYear);
    return weekday == 0 || weekday == 6;
}

void QuyDecodeWeek(TDateTime date, int& week, int& weekYear)
{
    // The Thursday of the date's Monday-to-Sunday week decides the year.
    const int daysSinceMonday = (QuyWeekdayOfDate(date) + 6) % 7;
    const TDateTime thursday = date.datePart() - daysSinceMonday + 3;
    // weekYear must be set before week, which counts from its 1 January. For Friday 1 January 2021
    // the Thursday is 31 December 2020, so 365 / 7 + 1 gives week 53 of 2020.
    weekYear = thursday.year();
    week = int(thursday - TDateTime::encodeDate(weekYear, 1, 1)) / 7 + 1;
}

void QuyWeekAndYear(TDateTime date, int& weekYear, int& week)
{
    QuyDecodeWeek(date, week, weekYear);
}

int QuyWeekOfYear(TDateTime date)
{
    int week, weekYear;
    QuyDecodeWeek(date, week, weekYear);
    return week;
}

QString QuyWeekdayName(TDateTime date)
{
    return QuyWeekdayNameOf(QuyWeekdayOfDate(date));
}
