/*
 * Turns a German amount text into a Currency and raises an error where the text is no number.
 */
#include "base/text/amount_text.h"

#include "base/convert_error.h"
#include "base/text/format_settings.h"
#include "base/text/string_numbers.h"
#include "base/text/string_utils.h"

Currency QuyStrToCurrChecked(const QString& text)
{
    QString t = QuyTrimSpaces(text);
    if (t.isEmpty() || t == QLatin1String("+") || t == QLatin1String("-"))
        return Currency();
    // "1.234,56" goes to the parser as "1234,56"; a point is never taken as a decimal sign.
    t.remove(QLatin1Char('.'));
    const auto value = QuyTryStrToFloatOrInfinity(t, formatSettings().decimalSeparator);
    if (!value)
        throw QuyConvertError(
            QStringLiteral("\u201E%1\u201C ist kein gültiger Betrag.").arg(QuyTrimSpaces(text)));
    return Currency::fromDouble(*value);
}
