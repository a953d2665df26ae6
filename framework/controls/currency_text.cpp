/*
 * Writes the amount with four decimals and trims what carries no value.
 */
#include "framework/controls/currency_text.h"

#include "base/text/format_settings.h"

QString QuyCurrToShortText(Currency amount)
{
    const QChar separator = formatSettings().decimalSeparator;
    QString text = amount.toPlainText(4, separator);
    // The separator stops the loop, so 100 keeps its own zeros.
    while (text.endsWith(QLatin1Char('0')))
        text.chop(1);
    if (text.endsWith(separator))
        text.chop(1);
    return text;
}
