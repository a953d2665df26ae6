#pragma once

#include "base/dates/date_time.h"

#include <QString>

// Reads a typed date with a two-digit year in the century window of `window` years before
// today. With `complete`, a day without month gets today's month and a day without year today's
// year; a date so completed that lies more than 15 days after today moves back by whole months
// (month filled in) or years (only the year filled in). A text that is no date gives the
// default; with a default of 0 it raises QuyConvertError.
TDateTime StrToDateCompleted(int window, const QString& text, bool complete, TDateTime defaultDate,
                             TDateTime today);
