/*
 * Converts dates and amounts to setting texts and reads amounts back, with the comma fixed in both
 * directions.
 */
#include "services/par_text.h"

#include "base/dates/date_format.h"
#include "base/text/string_numbers.h"

#include <cmath>

QString QuyParDateText(TDateTime date)
{
    return QuyFormatDateTime(QStringLiteral("dd.mm.yyyy"), date);
}

QString QuyParDateTimeText(TDateTime dateTime)
{
    if (dateTime.timePart().value() == 0)
        return QuyParDateText(dateTime);
    return QuyFormatDateTime(QStringLiteral("dd.mm.yyyy hh:nn:ss"), dateTime);
}

QString QuyParCurrencyText(Currency amount)
{
    return amount.toShortestText(QLatin1Char(','));
}

Currency QuyParTextToCurrency(const QString& text, Currency defaultValue)
{
    const std::optional<double> value = QuyTryStrToFloat(text, QLatin1Char(','));
    // Amounts count ten-thousandths in 64 bits: 9.0e14 becomes 9.0e18, just below the limit of
    // about 9.22e18.
    if (!value || !std::isfinite(*value) || std::abs(*value) > 9.0e14)
        return defaultValue;
    return Currency::fromDouble(*value);
}
