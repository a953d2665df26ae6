#pragma once

#include "base/dates/date_time.h"

#include <QString>

// The completion of the grid editors' date fields: a day alone ("5") or day and month ("5.3")
// becomes the nearest whole date toward the future or the past, today included. A day alone
// steps month by month (months too short are skipped); day and month move by one year at most.
// Trailing blanks and separators are ignored ("24.12."). A text with a year is read as it stands.
// A text that cannot be completed is read as typed; when that fails, QuyConvertError.
TDateTime CompleteDateText(const QString& text, bool inFuture);
TDateTime CompleteDateText(const QString& text, bool inFuture, TDateTime today);
// The text is digits and date separators only, once trailing blanks and separators are gone.
bool IsDigitDateText(const QString& text);

// Reads a typed date with a two-digit year in the century window of `window` years before
// today. With `complete`, a day without month gets today's month and a day without year today's
// year; a date so completed that lies more than 15 days after today moves back by whole months
// (month filled in) or years (only the year filled in). A text that is no date gives the
// default; with a default of 0 it raises QuyConvertError.
TDateTime StrToDateCompleted(int window, const QString& text, bool complete, TDateTime defaultDate,
                             TDateTime today);
