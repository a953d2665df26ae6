/*
 * Computes period boundaries, differences between dates and period tests for months, quarters,
 * half-years, years, weeks and the Kita year, without keeping any state. Boundaries are rebuilt
 * from year and month through date(), or derived from another boundary by adding months or days.
 * Several ends are the next period's start minus one day, so month lengths and leap years need no
 * case of their own there. An end date of 0 stands for an open period in QuyIsInPeriod and
 * QuyMonthCovered.
 */
#include "base/dates/periods.h"

#include "base/dates/calendar.h"

namespace {

TDateTime date(int year, int month, int day)
{
    return TDateTime::encodeDate(year, month, day);
}

// The first year of the Kita year the date lies in.
int kitaYearOf(TDateTime d)
{
    // 31 July 2024 belongs to the Kita year 2023, 1 August 2024 to 2024.
    return d.month() >= 8 ? d.year() : d.year() - 1;
}

} // namespace

bool QuyIsSetAndBefore(TDateTime a, TDateTime b)
{
    return a.value() > 0 && a < b;
}

bool QuyIsBetween(TDateTime date, TDateTime from, TDateTime to)
{
    return from <= date && date <= to;
}

bool QuyIsInPeriod(TDateTime date, TDateTime from, TDateTime to)
{
    return to.value() == 0 ? date >= from : QuyIsBetween(date, from, to);
}

bool QuyMonthCovered(TDateTime date, TDateTime from, TDateTime to)
{
    // January is covered from 1 to 31 January, but not by a period that starts on the 2nd or ends
    // on the 30th.
    return from <= QuyStartOfMonth(date) && (to.value() == 0 || to >= QuyEndOfMonth(date));
}

int QuyFullMonthsBetween(TDateTime from, TDateTime to)
{
    int months = (to.year() - from.year()) * 12 + to.month() - from.month();
    // 31 January to 28 February first gives 1 from the month numbers, then 0 here, because day 31
    // was not reached.
    if (to.day() < from.day())
        --months;
    return months;
}

int QuyMonthsBetween(TDateTime from, TDateTime to)
{
    return QuyFullMonthsBetween(from, to);
}

int QuyFullYearsBetween(TDateTime from, TDateTime to)
{
    int fromYear, fromMonth, fromDay, toYear, toMonth, toDay;
    from.decodeDate(fromYear, fromMonth, fromDay);
    to.decodeDate(toYear, toMonth, toDay);
    // 29 February 2020 to 28 February 2021 therefore counts 1 year. To 28 February 2024 it counts
    // 3, since that year has a 29th to wait for.
    if (fromMonth == 2 && fromDay == 29 && !QuyIsLeapYear(toYear))
        fromDay = 28;
    int years = toYear - fromYear;
    if (toMonth < fromMonth || (toMonth == fromMonth && toDay < fromDay))
        --years;
    return years;
}

int QuyDaysBetweenInclusive(TDateTime from, TDateTime to)
{
    // The 1 makes a single day count as 1; a To on the day before From gives 0.
    return to.dayNumber() - from.dayNumber() + 1;
}

int QuyDayCount(TDateTime from, TDateTime to)
{
    return QuyDaysBetweenInclusive(from, to);
}

QString QuyMonthsToText(int months)
{
    if (months == 1)
        return QStringLiteral("1 Monat");
    // Twelve months still read "12 Monate". Above that the text splits: 30 becomes "2 Jahre 6
    // Monate", 24 just "2 Jahre".
    if (months <= 12)
        return QString::number(months) + QStringLiteral(" Monate");
    QString text = QString::number(months / 12) + QStringLiteral(" Jahre");
    const int rest = months % 12;
    if (rest == 1)
        text += QStringLiteral(" 1 Monat");
    else if (rest > 1)
        text += QLatin1Char(' ') + QString::number(rest) + QStringLiteral(" Monate");
    return text;
}

QString QuyMonthsText(TDateTime from, TDateTime to)
{
    if (from.value() == 0 || to.value() == 0)
        return QString();
    return QuyMonthsToText(QuyFullMonthsBetween(from, to));
}

QString QuyYearsToText(int years)
{
    return years == 1 ? QStringLiteral("1 Jahr")
                      : QString::number(years) + QStringLiteral(" Jahre");
}

QString QuyYearsText(TDateTime from, TDateTime to)
{
    if (from.value() == 0)
        return QString();
    return QuyYearsToText(QuyFullYearsBetween(from, to));
}

TDateTime QuyStartOfMonth(TDateTime d)
{
    return date(d.year(), d.month(), 1);
}

TDateTime QuyEndOfMonth(TDateTime d)
{
    return date(d.year(), d.month(), QuyDaysInMonthOf(d));
}

TDateTime QuyStartOfPrevMonth(TDateTime d)
{
    return QuyIncMonth(QuyStartOfMonth(d), -1);
}

TDateTime QuyStartOfNextMonth(TDateTime d)
{
    return QuyEndOfMonth(d) + 1;
}

TDateTime QuyStartOfQuarter(TDateTime d)
{
    // Quarter 3 gives month (3 - 1) * 3 + 1 = 7.
    return date(d.year(), (QuyQuarterOf(d) - 1) * 3 + 1, 1);
}

TDateTime QuyEndOfQuarter(TDateTime d)
{
    // For the first quarter: 1 January plus three months is 1 April, less a day 31 March.
    return QuyIncMonth(QuyStartOfQuarter(d), 3) - 1;
}

TDateTime QuyStartOfPrevQuarter(TDateTime d)
{
    return QuyIncMonth(QuyStartOfQuarter(d), -3);
}

TDateTime QuyStartOfHalfYear(TDateTime d)
{
    return date(d.year(), d.month() <= 6 ? 1 : 7, 1);
}

TDateTime QuyEndOfHalfYear(TDateTime d)
{
    return d.month() <= 6 ? date(d.year(), 6, 30) : date(d.year(), 12, 31);
}

TDateTime QuyStartOfPrevHalfYear(TDateTime d)
{
    return QuyIncMonth(QuyStartOfHalfYear(d), -6);
}

TDateTime QuyStartOfYear(TDateTime d)
{
    return date(d.year(), 1, 1);
}

TDateTime QuyEndOfYear(TDateTime d)
{
    return date(d.year(), 12, 31);
}

TDateTime QuyStartOfNextYear(TDateTime d)
{
    return date(d.year() + 1, 1, 1);
}

TDateTime QuyEndOfNextYear(TDateTime d)
{
    return date(d.year() + 1, 12, 31);
}

TDateTime QuyStartOfPrevYear(TDateTime d)
{
    return date(d.year() - 1, 1, 1);
}

TDateTime QuyAugustFirst(TDateTime d)
{
    return date(d.year(), 8, 1);
}

TDateTime QuyStartOfWeek(TDateTime d)
{
    // Converts the weekday (0 = Sunday) into days since Monday: Monday gives 0, Sunday (0 + 6) % 7
    // = 6, so a Sunday closes its week instead of opening the next.
    return d.datePart() - (QuyWeekdayOfDate(d) + 6) % 7;
}

TDateTime QuyEndOfWeek(TDateTime d)
{
    return QuyStartOfWeek(d) + 6;
}

TDateTime QuyStartOfKitaYear(TDateTime d)
{
    return date(kitaYearOf(d), 8, 1);
}

TDateTime QuyEndOfKitaYear(TDateTime d)
{
    return date(kitaYearOf(d) + 1, 7, 31);
}

TDateTime QuyStartOfNextKitaYear(TDateTime d)
{
    return QuyIncMonth(QuyStartOfKitaYear(d), 12);
}

TDateTime QuyEndOfNextKitaYear(TDateTime d)
{
    // From 1 August 2023, 24 months lead to 1 August 2025, less a day 31 July 2025.
    return QuyIncMonth(QuyStartOfKitaYear(d), 24) - 1;
}

TDateTime QuyStartOfKitaHalfYear(TDateTime d)
{
    return d.month() >= 8 ? date(d.year(), 8, 1) : date(d.year(), 1, 1);
}

TDateTime QuyEndOfKitaHalfYear(TDateTime d)
{
    return d.month() >= 8 ? date(d.year(), 12, 31) : date(d.year(), 7, 31);
}

TDateTime QuyShiftKitaHalfYears(int n, TDateTime d)
{
    TDateTime result = d.datePart();
    // Second half of the calendar sense: August to December, which opens the Kita year.
    const bool secondHalf = d.month() >= 8;
    // An odd N first moves one half-year in its direction; the test is against 0 because -3 % 2 is
    // -1. The rest are whole years, n / 2 cutting toward zero: -3 from 10 March 2024 goes to 1
    // August 2023, then 12 months back to 1 August 2022.
    if (n % 2 != 0) {
        if (n > 0)
            result = secondHalf ? date(d.year() + 1, 1, 1) : date(d.year(), 8, 1);
        else
            result = secondHalf ? date(d.year(), 1, 1) : date(d.year() - 1, 8, 1);
    }
    // Signed on purpose: QuyAddMonths would not go back for a negative N.
    return QuyIncMonth(result, n / 2 * 12);
}

TDateTime QuyAddMonths(int count, TDateTime d)
{
    if (count <= 0)
        return d.datePart();
    return QuyIncMonth(d.datePart(), count);
}

TDateTime QuyStartOfMonthPlus(int n, TDateTime d)
{
    // QuyAddMonths ignores a negative N, so the result is then the start of the date's own month.
    return QuyAddMonths(n, QuyStartOfMonth(d));
}

TDateTime QuyStartOfMonthPlus2(int a, int b, TDateTime d)
{
    // The sum decides, not the single values: -1 and 3 go two months forward.
    return QuyAddMonths(a + b, QuyStartOfMonth(d));
}

void QuyPrevMonthYM(int& month, int& year)
{
    // Month 1 of 2024 becomes month 12 of 2023; both arguments change in place.
    if (--month < 1) {
        month = 12;
        --year;
    }
}

void QuyNextMonthYM(int& month, int& year)
{
    if (++month > 12) {
        month = 1;
        ++year;
    }
}
