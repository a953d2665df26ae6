#pragma once

#include "base/dates/date_time.h"

#include <optional>

// The program date: today's date fixed for the whole run, or the date given by the command-line
// option "/Systemdatum=" (for tests and demonstrations), and the period boundaries derived from
// it. It is read on first use; after midnight it still names the start day, while the "now"
// routines add the real time of day.

// The option's value read as "dd.mm.yyyy" (also "d.m.yy") or "yyyy-mm-dd"; today's real date
// when the option is absent or not a date.
TDateTime QuyReadSystemDate();
// Reads the program date again and refills the cached periods; the first use of any routine
// below does this once.
void QuyInitSystemDate();

TDateTime QuySystemDate();
// The program date plus the real time of day.
TDateTime QuySystemNow();
// The real date and time, for time stamps that must not follow the option.
TDateTime QuyClockNow();
// Stops the clock at the moment for tests that depend on the day of the week or the time of a
// stamp; nullopt lets it run again.
void QuyFixClock(std::optional<TDateTime> moment);

// Recomputes the cached periods from the program date.
void QuyInitDateCache();
TDateTime QuyToday();
TDateTime QuyNow();
TDateTime QuyThisMonthStart();
TDateTime QuyThisMonthEnd();
TDateTime QuyNextMonthStart();
TDateTime QuyPrevMonthStart();
TDateTime QuyThisYearStart();
TDateTime QuyThisYearEnd();
TDateTime QuyPrevYearStart();
TDateTime QuyPrevYearEnd();
TDateTime QuyNextYearStart();
TDateTime QuyNextYearEnd();
TDateTime QuyThisKitaYearStart();
TDateTime QuyThisKitaYearEnd();
TDateTime QuyNextKitaYearStart();

// The last day of the month of the year; the program date for a month out of range.
TDateTime QuyMonthEndOrToday(int month, int year);
