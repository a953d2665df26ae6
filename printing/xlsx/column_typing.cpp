/*
 * Decides which data type fits a whole column of texts and converts German decimal texts. The
 * column check walks the values once, carrying the type found so far, and uses the strict decimal
 * test for values that are neither integers nor dates.
 */
#include "printing/xlsx/column_typing.h"

#include "base/dates/date_text.h"
#include "base/text/string_numbers.h"

#include <optional>

bool QuyStrictDecimal(const QString& text, double& value)
{
    const QString trimmed = text.trimmed();
    // Leaves value untouched when it returns here.
    if (trimmed.isEmpty() || QuyIsDate(trimmed) || !QuyIsDecimal(trimmed))
        return false;
    // Points are thousands separators, as everywhere in German number input.
    QString english = trimmed;
    // The points must go before the comma becomes one: "1.234,5" turns into "1234,5" and then
    // "1234.5".
    english.remove(QLatin1Char('.'));
    english.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    value = english.toDouble(&ok);
    return ok;
}

QuyColumnType QuyColumnTypeOf(const QStringList& values)
{
    std::optional<QuyColumnType> state;
    // True when no type is settled yet or the settled one is among those given, that is, when the
    // column may still move to the branch's type.
    const auto in = [&state](std::initializer_list<QuyColumnType> types) {
        if (!state)
            return true;
        for (QuyColumnType type : types)
            if (*state == type)
                return true;
        return false;
    };
    // Integer may widen to Decimal but never the other way: "5", "2,5" gives Integer, then
    // Decimal. A blank keeps a type already settled. Text is final, so the loop ends there.
    for (const QString& value : values) {
        const bool blank = value.trimmed().isEmpty();
        double number = 0;
        if ((blank || QuyIsInteger(value)) && in({QuyColumnType::Integer}))
            state = QuyColumnType::Integer;
        else if ((blank || QuyIsDate(value)) && in({QuyColumnType::Date}))
            state = QuyColumnType::Date;
        else if ((blank || QuyStrictDecimal(value, number)) &&
                 in({QuyColumnType::Integer, QuyColumnType::Decimal}))
            state = QuyColumnType::Decimal;
        else
            return QuyColumnType::Text;
    }
    return state.value_or(QuyColumnType::Integer);
}
