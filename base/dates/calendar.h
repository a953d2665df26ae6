#pragma once

#include "base/dates/date_time.h"
#include "base/errors.h"

#include <QString>
#include <QtGlobal>

// Calendar arithmetic on TDateTime: composing and decomposing dates, days of the year, weekdays
// and ISO weeks. Weekday numbers run 0 = Sunday, 1 = Monday ... 6 = Saturday.

// A number outside the range its parameter can hold.
class QuyRangeError : public QuyException
{
public:
    using QuyException::QuyException;
};

struct QuyDateRec
{
    quint16 year = 0;
    quint16 month = 0;
    quint16 day = 0;
};

// German month names January..December (index 1..12), padded with blanks to nine characters.
QString QuyMonthName(int month);
// German weekday names by weekday number 0..7 (0 and 7 both Sunday), padded to nine characters.
QString QuyWeekdayNameOf(int weekday);
// "So", "Mo" ... "Sa" by weekday number 0..7.
QString QuyWeekdayShortOf(int weekday);

// The platform's month addition: Count months forward (backward when negative), the day cut to
// the length of the resulting month; the time of day stays.
TDateTime QuyIncMonth(TDateTime date, int count);

TDateTime QuyEncodeYearStart(int year);
TDateTime QuyEncodeYearEnd(int year);
TDateTime QuyEncodeMonthEnd(int year, int month);
TDateTime QuyEndOfMonthYM(int year, int month);
// Raises QuyRangeError for a part outside 0..65535, QuyConvertError for an impossible date.
TDateTime QuyEncodeDateChecked(int day, int month, int year);
TDateTime QuyEncodeDateRec(const QuyDateRec& rec);
QuyDateRec QuyDecodeDateRec(TDateTime date);

int QuyYearOf(TDateTime date);
int QuyMonthOf(TDateTime date);
int QuyDayOf(TDateTime date);
int QuyQuarterOf(TDateTime date);
int QuyHalfYearOf(TDateTime date);
TDateTime QuyDateOf(TDateTime dateTime);
TDateTime QuyTimeOf(TDateTime dateTime);

int QuyDaysInMonthOf(TDateTime date);
// 30 for a month outside 1..12.
int QuyDaysInMonth(int year, int month);
int QuyDaysInYear(int year);
bool QuyIsLeapYear(int year);

int QuyDayOfYear(int year, int month, int day);
int QuyMonthOfDayOfYear(int year, int dayOfYear);
int QuyDayOfDayOfYear(int year, int dayOfYear);
QuyDateRec QuyDecodeDayOfYear(int year, int dayOfYear);
TDateTime QuyDateFromDayOfYear(int year, int dayOfYear);

int QuyWeekdayYD(int year, int dayOfYear);
int QuyWeekdayYMD(int year, int month, int day);
int QuyWeekdayOfYMD(int year, int month, int day);
int QuyWeekdayOfDate(TDateTime date);
bool QuyIsSundayYD(int year, int dayOfYear);
bool QuyIsWeekendYD(int year, int dayOfYear);

// ISO 8601 week (weeks start on Monday, the first week holds four days of the year) and the
// year that week belongs to.
void QuyDecodeWeek(TDateTime date, int& week, int& weekYear);
void QuyWeekAndYear(TDateTime date, int& weekYear, int& week);
int QuyWeekOfYear(TDateTime date);
QString QuyWeekdayName(TDateTime date);
