#pragma once

#include "base/dates/date_time.h"

#include <QString>

// Periods of the calendar and of the Kita year (1 August to 31 July): tests, differences, and
// the start and end of months, quarters, half-years, years and weeks. The routines that return
// a period boundary drop the time of day.

// A > 0 and A < B.
bool QuyIsSetAndBefore(TDateTime a, TDateTime b);
bool QuyIsBetween(TDateTime date, TDateTime from, TDateTime to);
// As QuyIsBetween, a To of 0 meaning an open end.
bool QuyIsInPeriod(TDateTime date, TDateTime from, TDateTime to);
// The period covers the whole month of Date (a To of 0 meaning an open end).
bool QuyMonthCovered(TDateTime date, TDateTime from, TDateTime to);

// Whole months, a month counting once its day is reached.
int QuyFullMonthsBetween(TDateTime from, TDateTime to);
int QuyMonthsBetween(TDateTime from, TDateTime to);
// Whole years (the age); a From of 29 February is reached on 28 February of a common year.
int QuyFullYearsBetween(TDateTime from, TDateTime to);
// Days counting both ends.
int QuyDaysBetweenInclusive(TDateTime from, TDateTime to);
int QuyDayCount(TDateTime from, TDateTime to);

QString QuyMonthsToText(int months);
QString QuyMonthsText(TDateTime from, TDateTime to);
QString QuyYearsToText(int years);
QString QuyYearsText(TDateTime from, TDateTime to);

TDateTime QuyStartOfMonth(TDateTime date);
TDateTime QuyEndOfMonth(TDateTime date);
TDateTime QuyStartOfPrevMonth(TDateTime date);
TDateTime QuyStartOfNextMonth(TDateTime date);
TDateTime QuyStartOfQuarter(TDateTime date);
TDateTime QuyEndOfQuarter(TDateTime date);
TDateTime QuyStartOfPrevQuarter(TDateTime date);
TDateTime QuyStartOfHalfYear(TDateTime date);
TDateTime QuyEndOfHalfYear(TDateTime date);
TDateTime QuyStartOfPrevHalfYear(TDateTime date);
TDateTime QuyStartOfYear(TDateTime date);
TDateTime QuyEndOfYear(TDateTime date);
TDateTime QuyStartOfNextYear(TDateTime date);
TDateTime QuyEndOfNextYear(TDateTime date);
TDateTime QuyStartOfPrevYear(TDateTime date);
TDateTime QuyAugustFirst(TDateTime date);
// Monday and Sunday of the date's week.
TDateTime QuyStartOfWeek(TDateTime date);
TDateTime QuyEndOfWeek(TDateTime date);
TDateTime QuyStartOfKitaYear(TDateTime date);
TDateTime QuyEndOfKitaYear(TDateTime date);
TDateTime QuyStartOfNextKitaYear(TDateTime date);
TDateTime QuyEndOfNextKitaYear(TDateTime date);
// Kita half-years: 1 August to 31 December and 1 January to 31 July.
TDateTime QuyStartOfKitaHalfYear(TDateTime date);
TDateTime QuyEndOfKitaHalfYear(TDateTime date);
// N Kita half-years forward (backward when negative); an odd N lands on a half-year start,
// an even N keeps the day in the month.
TDateTime QuyShiftKitaHalfYears(int n, TDateTime date);

// Count months forward, the day cut to the month's length; a Count of 0 or less leaves the
// date unchanged.
TDateTime QuyAddMonths(int count, TDateTime date);
TDateTime QuyStartOfMonthPlus(int n, TDateTime date);
TDateTime QuyStartOfMonthPlus2(int a, int b, TDateTime date);
void QuyPrevMonthYM(int& month, int& year);
void QuyNextMonthYM(int& month, int& year);
