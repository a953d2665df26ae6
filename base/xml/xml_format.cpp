/*
 * Converts numbers, dates and date-times to and from the text of XML attributes. The work is done
 * by general conversion helpers, and what makes the results independent of the user's locale is
 * the one settings object passed to them on both the writing and the reading side.
 */
#include "base/xml/xml_format.h"

#include "base/convert_error.h"
#include "base/dates/date_text.h"
#include "base/text/delphi_format.h"
#include "base/text/string_numbers.h"

const FormatSettings& XmlFormatSettings()
{
    // Built on the first call and then shared by reference; C++ runs this initialisation once even
    // when several threads arrive together.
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
    return QuyDateToStr(value, XmlFormatSettings());
}

QString XmlDateTimeToText(TDateTime value)
{
    return QuyDateTimeToStr(value, XmlFormatSettings());
}

double XmlTextToNumber(const QString& text)
{
    // The decimal point is given directly here, so it must stay equal to decimalSeparator above.
    if (const auto value = QuyTryStrToFloat(text, QLatin1Char('.')))
        return *value;
    throw QuyConvertError(QStringLiteral("'%1' ist kein gültiger Gleitkommawert").arg(text));
}

TDateTime XmlTextToDate(const QString& text)
{
    return QuyStrToDate(text, XmlFormatSettings());
}

TDateTime XmlTextToDateTime(const QString& text)
{
    return QuyStrToDateTime(text, XmlFormatSettings());
}
