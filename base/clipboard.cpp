#include "base/clipboard.h"

#include "base/message_mask.h"
#include "base/message_sink.h"
#include "base/text/string_charsets.h"

namespace {

const QString CRLF = QStringLiteral("\r\n");

bool isLetterOrDigit(QChar c)
{
    return QuyCharClass(c) <= 1;
}

} // namespace

void QuyTextToClipboard(const QString& text)
{
    messageSink().copyToClipboard(text);
}

void QuyListToClipboard(const QStringList& lines)
{
    QString text;
    for (const QString& line : lines)
        text += line + CRLF;
    QuyTextToClipboard(text);
}

QString QuySqlBreakBefore(const QString& sql, const QString& word)
{
    const qsizetype at = sql.indexOf(word);
    if (at < 0 || at + word.size() + 2 > sql.size())
        return sql;
    if (at > 0 && isLetterOrDigit(sql.at(at - 1)))
        return sql;
    return QString(sql).replace(word, CRLF + word);
}

QString QuySqlBreakAfter(const QString& sql, const QString& text)
{
    // Leading line breaks from the first step do not count: a statement that begins with
    // SELECT gets no break after it.
    qsizetype start = 0;
    while (start < sql.size() && sql.at(start) <= QLatin1Char(' '))
        ++start;
    if (QStringView(sql).mid(start).startsWith(text))
        return sql;
    return QString(sql).replace(text, text + CRLF);
}

QString QuySqlPrettyPrint(const QString& sql)
{
    QString result = QString(sql).replace(QLatin1Char('"'), QLatin1Char('\''));
    for (const char* word : {"EXISTS", "UNION", "SELECT", "FROM", "WHERE", "LEFT JOIN", "GROUP BY",
                             "ORDER BY", "CASE", "WHEN", "ELSE", "END", "AND"})
        result = QuySqlBreakBefore(result, QLatin1String(word));
    for (const char* text : {",", "SELECT ", "GROUP BY ", "ORDER BY "})
        result = QuySqlBreakAfter(result, QLatin1String(text));
    return result;
}

void QuySqlToClipboard(const QString& sql)
{
    QuyTextToClipboard(QuyMaskSecrets(QuySqlPrettyPrint(sql)));
}
