#pragma once

#include "base/dates/date_time.h"
#include "base/text/format_settings.h"

#include <QString>
#include <optional>

// Date and time texts in the layouts of a format record (by default the process-wide one), and
// lenient reading of typed dates and times.

// A layout in the letters d dd ddd dddd ddddd dddddd, m mm mmm mmmm (minutes right after an
// hour), yy yyyy, h hh, n nn, s ss, z zzz, t tt, c, am/pm, a/p, ampm; "/" and ":" give the
// record's separators, text in quotes stands as it is.
QString QuyFormatDateTime(const QString& layout, TDateTime dateTime,
                          const FormatSettings& settings = formatSettings());
// The short date text, the long time text, and both (the time left out at midnight).
QString QuyDateToStr(TDateTime date, const FormatSettings& settings = formatSettings());
QString QuyTimeToStr(TDateTime time, const FormatSettings& settings = formatSettings());
QString QuyDateTimeToStr(TDateTime dateTime, const FormatSettings& settings = formatSettings());

// Reads a date in the order of the short date format: one or two digits for day and month, a
// missing year meaning the current year, a two-digit year placed in the record's century
// window. Date-time texts may add a time h:n[:s[.z]] (or give a time alone).
std::optional<TDateTime> QuyTryStrToDate(const QString& text,
                                         const FormatSettings& settings = formatSettings());
std::optional<TDateTime> QuyTryStrToDateTime(const QString& text,
                                             const FormatSettings& settings = formatSettings());
// As above, raising QuyConvertError for a text that is not a date.
TDateTime QuyStrToDate(const QString& text, const FormatSettings& settings = formatSettings());
TDateTime QuyStrToDateTime(const QString& text, const FormatSettings& settings = formatSettings());
