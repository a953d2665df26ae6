#pragma once

#include "base/dates/date_format.h"
#include "base/dates/date_time.h"

#include <QString>

// The program's date and time texts: reading typed dates with defaults, fixed layouts for files
// and reports, period names, durations and typed times. "Empty for 0" below means the empty text
// for a date <= 0; "empty when 0" only for exactly 0.

// Default for the empty text and for any text that is not a date; never raises.
TDateTime QuyStrToDateDef(const QString& text, TDateTime defaultDate);
TDateTime QuyStrToDateTimeDef(const QString& text, TDateTime defaultDate);
// Default for a text that is not a date; with a Default of 0 the conversion error is raised.
TDateTime StrToDateDefault(const QString& text, TDateTime defaultDate);
// As StrToDateDefault, and Default for a blank text when Default is not 0.
TDateTime QuyStrToDateOrDefault(const QString& text, TDateTime defaultDate);
bool QuyIsDate(const QString& text);
// yyyymmdd; 0 for a text that is blank or not eight characters long, QuyConvertError for
// non-digits or an impossible date.
TDateTime QuyYYYYMMDDToDate(const QString& text);
TDateTime QuyYYYYMMToDate(const QString& text);

QString QuyYYYYMMDD(TDateTime date);
QString QuyYYYYMMDDOrEmpty(TDateTime date);
QString QuyYYMM(TDateTime date);
QString QuyDateToYMDSep(const QString& sep, TDateTime date);
QString QuyDateToYMSep(const QString& sep, TDateTime date);
// yyyymmdd_hhnnss
QString QuyTimestampText(TDateTime dateTime);
QString QuyDDMMYY(TDateTime date);
QString QuyDDMMYYYY(TDateTime date);
QString QuyDDMMYYDots(TDateTime date);
QString QuyDDMMYYYYOrEmpty(TDateTime date);
QString QuyMMYYOrEmpty(TDateTime date);
QString QuyMMSlashYY(TDateTime date);
QString QuyMMSlashYYOrEmpty(TDateTime date);
// mm/yyyy, empty for 0.
QString QuyMonthYearText(TDateTime date);
QString QuyDateTextOrEmpty(TDateTime date);
QString QuyYearAsText(TDateTime date);
QString QuyYearText(TDateTime date);
QString QuyYearTextOrEmpty(TDateTime date);
// The character at 1-based Index of QuyYearTextOrEmpty, empty when there is none.
QString QuyYearDigit(int index, TDateTime date);
QString QuyYearDigit1(TDateTime date);
QString QuyYearDigit2(TDateTime date);
QString QuyYearDigit3(TDateTime date);
QString QuyYearDigit4(TDateTime date);
QString QuyDayText(TDateTime date);
QString QuyMonthText(TDateTime date);
QString QuyDayDigit1(TDateTime date);
QString QuyDayDigit2(TDateTime date);
QString QuyMonthDigit1(TDateTime date);
QString QuyMonthDigit2(TDateTime date);
QString QuyMonthNumberText(TDateTime date);
QString QuyYearMonthKey(TDateTime date);
QString QuyYearMonthText(const QString& sep, TDateTime date);
QString QuyWeekOfYearText(TDateTime date);
QString QuyWeekdayNumberText(TDateTime date);
// The ISO week with the calendar year of the date (not the week's year).
QString QuyWeekText(const QString& sep, TDateTime date);
QString QuyCalendarWeekName(TDateTime date);
QString QuyQuarterText(const QString& sep, TDateTime date);
QString QuyQuarterName(TDateTime date);
QString QuyHalfYearText(const QString& sep, TDateTime date);
QString QuyHalfYearName(TDateTime date);
QString QuyKitaYearText(TDateTime date);
QString QuyKitaHalfYearText(TDateTime date);
QString QuyMonthNameYear(TDateTime date);
QString QuyTwelveMonthsText(TDateTime date);
QString QuyTwelveMonthsTextShort(TDateTime date);
QString QuyThirteenMonthsText(TDateTime date);
QString QuyThirteenMonthsTextShort(TDateTime date);
QString QuyPeriod02To01Text(TDateTime date);
QString QuyPeriod15To14Text(TDateTime date);
// A period as "date", "date von hh:nn bis hh:nn" or "date [time] bis date [time]".
QString QuyPeriodText(bool showTimes, TDateTime from, TDateTime to);

// Time and duration texts are empty for a value that is not finite or lies beyond the date range.
QString QuyTimeToHHMMSep(const QString& sep, TDateTime time);
QString QuyTimeToHHMM(TDateTime time);
QString QuyTimeToHHMMSS(TDateTime time);
QString QuyTimeText(TDateTime time);
QString QuyTimeTextMs(TDateTime time);
QString QuySecondsToMMSS(int seconds);
QString QuyDurationToHHMM(TDateTime duration);
QString QuyDurationToHoursText(TDateTime duration);

// Typed times: "hhmm" from what the user typed ("9:3" 0930, "14.5" 1450, "930" and "950" as
// H:MM, "9" 0900, "12" 0012, "5" 0050).
QString QuyNormalizeTimeInput(const QString& text);
QString QuyTimeInputToHHMM(const QString& text);
// Five underscores for an empty input or a lone ":".
QString QuyFormatTimeInput(const QString& text);
// The typed time as a duration (hours may exceed 24); minutes above 59 raise QuyConvertError.
TDateTime QuyTimeInputToDuration(const QString& text);

// The first of the month, built as a yyyymmdd text: a year of other than four digits gives 0, a
// month out of range the conversion error.
TDateTime QuyEncodeMonthStart(int year, int month);
TDateTime QuyEncodeMonthStartText(const QString& yearText, const QString& monthText);
