#include "base/db/sql_quotes.h"

namespace {

// Stands for a double quote inside a value until the conversion is done. A private-use
// character: whatever it stands for, it only ever appears inside a literal.
constexpr QChar ValueQuote(0xF8FF);

} // namespace

QString QuyConvertQuotes(const QString& sql)
{
    if (!sql.contains(QLatin1Char('"')))
        return sql;
    QString text = sql;
    text.replace(QLatin1Char('\''), QStringLiteral("__TEMPAPOSTROPH__"));
    text.replace(QLatin1Char('"'), QLatin1Char('\''));
    text.replace(QStringLiteral("__TEMPAPOSTROPH__"), QStringLiteral("''"));
    text.replace(ValueQuote, QLatin1Char('"'));
    return text;
}

QString QuyQuotedSqlValue(const QString& value)
{
    QString text = value;
    text.replace(QLatin1Char('"'), ValueQuote);
    return QLatin1Char('"') + text + QLatin1Char('"');
}
