#pragma once

#include "base/dates/date_time.h"
#include "base/text/format_settings.h"

#include <QString>

// The fixed, locale-independent layouts of XML attribute values: numbers like 9876.5, dates like
// 2024/03/15, date-times like 2024/03/15 14:30:00 (without the time at midnight).
const FormatSettings& XmlFormatSettings();

QString XmlNumberToText(double value);
QString XmlDateToText(TDateTime value);
QString XmlDateTimeToText(TDateTime value);
// These raise QuyConvertError for a text that does not fit.
double XmlTextToNumber(const QString& text);
TDateTime XmlTextToDate(const QString& text);
TDateTime XmlTextToDateTime(const QString& text);
