/*
 * Formats and parses the numbers, dates and date-times of XML text. Numbers go through the shared
 * format settings or a fixed decimal point, while dates are assembled and matched digit by digit
 * here, without those settings. Both date parsers share parseDateTime and differ only in whether a
 * time may follow and in the error they raise.
 */
#include "base/xml_format.h"

#include "base/convert_error.h"
#include "base/delphi_format.h"
#include "base/string_numbers.h"

#include <QRegularExpression>

const FormatSettings& XmlFormatSettings()
{
    static const FormatSettings settings = [] {
        FormatSettings s = FormatSettings::englishUS();
        s.decimalSeparator = QLatin1Char('.');
        s.thousandSeparator = QLatin1Char(',');
        s.dateSeparator = QLatin1Char('/');
        s.shortDateFormat = QStringLiteral("yyyy/mm/dd");
        s.timeSeparator = QLatin1Char(':');
        s.longTimeFormat = QStringLiteral("hh:nn:ss");
        return s;
    }();
    return settings;
}

QString XmlNumberToText(double value)
{
    return QuyFormat(QStringLiteral("%g"), {value}, XmlFormatSettings());
}

QString XmlDateToText(TDateTime value)
{
    int year, month, day;
    value.decodeDate(year, month, day);
    // Padding with zeros gives a fixed width: 5 March 2024 becomes "2024/03/05".
    return QStringLiteral("%1/%2/%3")
        .arg(year, 4, 10, QLatin1Char('0'))
        .arg(month, 2, 10, QLatin1Char('0'))
        .arg(day, 2, 10, QLatin1Char('0'));
}

QString XmlDateTimeToText(TDateTime value)
{
    int hour, minute, second, msec;
    value.decodeTime(hour, minute, second, msec);
    QString text = XmlDateToText(value);
    // Milliseconds count for this decision but are not written, so half a second past midnight
    // gives " 00:00:00" rather than no time at all.
    if (hour != 0 || minute != 0 || second != 0 || msec != 0) {
        text += QStringLiteral(" %1:%2:%3")
                    .arg(hour, 2, 10, QLatin1Char('0'))
                    .arg(minute, 2, 10, QLatin1Char('0'))
                    .arg(second, 2, 10, QLatin1Char('0'));
    }
    return text;
}

double XmlTextToNumber(const QString& text)
{
    if (const auto value = QuyTryStrToFloat(text, QLatin1Char('.')))
        return *value;
    throw QuyConvertError(QStringLiteral("'%1' ist kein gültiger Gleitkommawert").arg(text));
}

namespace {

// "yyyy/m/d", optionally followed by "h:n" or "h:n:s".
std::optional<TDateTime> parseDateTime(const QString& text, bool withTime)
{
    // Groups 1 to 3 are year, month and day, 4 and 5 hour and minute, 6 the optional seconds.
    // Blanks around the text are accepted.
    static const QRegularExpression pattern(QStringLiteral(
        R"(^\s*(\d{1,4})/(\d{1,2})/(\d{1,2})(?:\s+(\d{1,2}):(\d{1,2})(?::(\d{1,2}))?)?\s*$)"));
    const auto match = pattern.match(text);
    // A date-only caller gets a failure for a text with a time, not a silently shortened value.
    if (!match.hasMatch() || (!withTime && match.hasCaptured(4)))
        return std::nullopt;
    auto date = TDateTime::tryEncodeDate(match.captured(1).toInt(), match.captured(2).toInt(),
                                         match.captured(3).toInt());
    // Passes on both an impossible date, as an empty result, and a date without a time, which
    // means midnight.
    if (!date || !match.hasCaptured(4))
        return date;
    // Missing seconds give an empty group, and toInt makes 0 of it, so "2024/3/5 14:30" means
    // 14:30:00. In the sum below, a date value of -2 and a time value of 0.25 give -2.25, not
    // -1.75.
    const auto time = TDateTime::tryEncodeTime(match.captured(4).toInt(), match.captured(5).toInt(),
                                               match.captured(6).toInt());
    if (!time)
        return std::nullopt;
    // Before day 0 the time of day still counts forward.
    return TDateTime(date->value() < 0 ? date->value() - time->value()
                                       : date->value() + time->value());
}

} // namespace

TDateTime XmlTextToDate(const QString& text)
{
    if (const auto value = parseDateTime(text, false))
        return *value;
    throw QuyConvertError(QStringLiteral("'%1' ist kein gültiges Datum").arg(text));
}

TDateTime XmlTextToDateTime(const QString& text)
{
    if (const auto value = parseDateTime(text, true))
        return *value;
    throw QuyConvertError(QStringLiteral("'%1' ist kein gültiges Datum und Uhrzeit").arg(text));
}
