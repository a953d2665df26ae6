#pragma once

#include "base/dates/date_time.h"

#include <QString>
#include <QtGlobal>

// Public holidays of the 16 German federal states, working days and the calendar-day record.
// States are given by their index 0..15 in the order BW, BY, BE, BB, HB, HH, HE, MV, NI, NW,
// RP, SL, SN, ST, SH, TH; weekdays run 0 = Sunday .. 6 = Saturday.

constexpr int QuyStateCount = 16;

// The abbreviation ("BW" ...) and the name of the state; "BW" for an unknown index.
QString QuyStateAbbreviation(int stateIndex);
QString QuyStateName(int stateIndex);

// Day of the year of the Gregorian Easter Sunday.
int QuyEasterDayOfYear(int year);
// The German name of the public holiday on that day in that state, empty on other days.
QString QuyHolidayName(int year, int dayOfYear, int stateIndex);

// "FT" on a holiday of the state (when asked for), else "So" on Sundays, "Sa" on Saturdays and
// the empty text on other days.
QString QuyDayMark(int year, int month, int day, int stateIndex, bool withHolidays);
QString QuyDayMarkOfDate(bool withHolidays, int stateIndex, TDateTime date);

// Neither Saturday nor Sunday nor a holiday of the state.
bool QuyIsWorkingDay(int stateIndex, TDateTime date);
bool QuyIsWorkingDayEverywhere(TDateTime date);
// The date itself, or the next day that is a working day in every state.
TDateTime QuyNextWorkingDay(TDateTime date);
// Mode 0: no holiday; 1: no holiday and no Sunday; 2: no holiday, Saturday or Sunday; any other
// mode: every day.
bool QuyIsWorkday(int mode, int stateIndex, TDateTime date);
int QuyWorkdaysInMonth(int mode, int stateIndex, TDateTime date);
// Working days from From to To inclusive; 0 when To lies before From.
int QuyCountWorkingDays(int stateIndex, TDateTime from, TDateTime to);

struct TQuyKalenderTagRecord
{
    TDateTime Date;
    quint8 Region = 0;
    quint16 Day = 0;
    quint16 Month = 0;
    quint16 Year = 0;
    quint16 Week = 0;
    quint16 WeekYear = 0;
    qint32 DayOfYear = 0;
    qint32 DaysInMonth = 0;
    bool IsHoliday = false;
    bool IsSaturday = false;
    bool IsSunday = false;
    bool IsWorkingDay = false;
    qint32 Weekday = 0;
    QString DateText;
    QString HolidayName;
    QString WeekdayName;
    QString WeekdayShort;
    // Two-digit ISO week, "/", the week's year: "05/2024".
    QString WeekText;
};

TQuyKalenderTagRecord QuyCalendarDayInfo(int stateIndex, TDateTime date);
