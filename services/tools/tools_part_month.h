#pragma once

#include "base/currency.h"
#include "base/dates/date_time.h"

// The rules by which a monthly amount is reduced for part of a month, one per fee mode. From
// and to lie in one month; `days` is the number of days charged. Each rule returns the reduced
// amount and sets the day factor. Working days are those of the federal state with the given
// index of the holiday table (0..15). "Rounded to cents" rounds halves away from zero; other
// results are exact to a ten-thousandth.

// Mode 1: days × 12 / 365 of the amount, the amount per day rounded to cents.
Currency AnteilTage365(int days, Currency amount, double& factor);
// Mode 6: as mode 1 without rounding the amount per day to cents.
Currency AnteilTage365Genau(int days, Currency amount, double& factor);
// Mode 2: days / days of the month of from, the amount per day rounded to cents.
Currency AnteilMonatstage(int days, TDateTime from, Currency amount, double& factor);
// Mode 4: as mode 2 without rounding the amount per day to cents.
Currency AnteilMonatstageGenau(int days, TDateTime from, Currency amount, double& factor);
// Mode 12: days / 30 of the amount, rounded to cents.
Currency AnteilDurch30(int days, Currency amount, double& factor);
// Mode 7: working days from..to / working days of the month, rounded to cents.
Currency AnteilArbeitstage(int stateIndex, TDateTime from, TDateTime to, Currency amount,
                           double& factor);
// Mode 8: up to 20 working days of a 20-day month. A whole month counts 20. With a gap before
// the period, or from the first of the month, the working days from..to count; otherwise
// (a contract that follows another) 20 less the working days before from.
Currency AnteilArbeitstage20(int stateIndex, bool gap, TDateTime from, TDateTime to,
                             Currency amount, double& factor);
// Mode 10: as mode 8 with calendar days of a 30-day month, always without gap.
Currency AnteilTage30(TDateTime from, TDateTime to, Currency amount, double& factor);
// Mode 5: nothing, half or the whole month by the days of from and to and by whether the next
// contract starts the day after to.
Currency AnteilHalbmonat(TDateTime from, TDateTime to, TDateTime nextContractStart, Currency amount,
                         double& factor);
// Mode 9: the whole month from its first day; else with a gap whole up to the cut-off day and
// half after it; without a gap nothing.
Currency AnteilStichtagHalb(int cutOffDay, bool gap, TDateTime from, Currency amount,
                            double& factor);
// Mode 11: with a gap the whole month up to the cut-off day and nothing after it; without a gap
// nothing up to the cut-off day and the whole month after it.
Currency AnteilStichtag(int cutOffDay, bool gap, TDateTime from, Currency amount, double& factor);
// Days of a 30-day month, the amount per day rounded to cents, the result rounded away from
// zero to whole ten cents.
Currency AnteilTage30AufZehnCent(int days, Currency amount);
