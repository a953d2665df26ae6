/*
 * Finds name and value pairs in free text and replaces only the value, copying everything between
 * the matches unchanged. QuyIsSecretName judges a bare name by its ending alone, so PASSWORT_ALT
 * is no secret there, while QuyMaskSecrets masks its value.
 */
#include "base/message_mask.h"

#include <QRegularExpression>

bool QuyIsSecretName(const QString& name)
{
    static const QRegularExpression secret(
        QStringLiteral("(?:PASSWORT|PASSWORD|KENNWORT|PASS|PWD|KEY|_PW)$"),
        QRegularExpression::CaseInsensitiveOption);
    return secret.match(name.trimmed()).hasMatch();
}

QString QuyMaskSecrets(const QString& text)
{
    // name, separator, then a quoted literal ('' and "" escape their quote) or the rest of the
    // line
    static const QRegularExpression secret(
        QStringLiteral(
            "(?<![\\w$])" // start of a name
            "([\\w$]*(?:PASSWORT|PASSWORD|KENNWORT)[\\w$]*|[\\w$]*(?:_PW|PWD|PASS|KEY))" // 1
            "([ \\t]*[=:][ \\t]*)"                              // 2: separator
            "(?![:?\\s])"                                       // no placeholder
            "('(?:[^']|'')*'|\"(?:[^\"]|\"\")*\"|[^\\r\\n]+)"), // 3: value
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption);
    QString result;
    qsizetype last = 0;
    for (auto it = secret.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        const QString value = match.captured(3);
        // Group 3 matches at least one character, so front() is valid.
        const QChar quote = value.front();
        // The size test keeps a lone quote character from counting as both opening and closing
        // quote.
        const bool quoted = value.size() > 1 && value.back() == quote &&
                            (quote == QLatin1Char('\'') || quote == QLatin1Char('"'));
        // Copies up to the value, name and separator included: PWD=abc becomes PWD=***.
        result += QStringView(text).mid(last, match.capturedStart(3) - last);
        result += quoted ? quote + QStringLiteral("***") + quote : QStringLiteral("***");
        last = match.capturedEnd(3);
    }
    // Adds the tail, or the whole text when nothing matched.
    result += QStringView(text).mid(last);
    return result;
}
