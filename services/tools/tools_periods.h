#pragma once

#include "base/dates/date_time.h"

// Periods of the statistics and of school entry.

// The first day of a statistics period that ends in the date's month: kind 2 two months,
// 6 six months, 12 twelve months, 100 the Kita year (from 1 August); any other kind the date's
// month alone.
TDateTime GetStatistikBeginn(int art, TDateTime date);
// The birth dates from..to (both inclusive) of the children who enter school in the calendar
// year of the date, by the rule of the federal state (id 1..16); the standard rule for a state
// without its own rule and for any other id.
void GetEinschulungsZeitraum(int bundeslandId, TDateTime date, TDateTime& from, TDateTime& to);
