#include "base/message_mask.h"

#include <QRegularExpression>

QString QuyMaskSecrets(const QString& text)
{
    // name, separator, then a quoted literal ('' and "" escape their quote) or a bare value
    static const QRegularExpression secret(
        QStringLiteral("(?<![\\w$])" // start of a name
                       "([\\w$]*(?:PASSWORT|PASSWORD|KENNWORT)[\\w$]*|[\\w$]+_PW)" // 1: name
                       "(\\s*[=:]\\s*)"                                            // 2: separator
                       "(?![:?\\s])"                                               // no placeholder
                       "('(?:[^']|'')*'|\"(?:[^\"]|\"\")*\"|[^\\s,;)]+)"),         // 3: value
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption);
    QString result;
    qsizetype last = 0;
    for (auto it = secret.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        const QString value = match.captured(3);
        const QChar quote = value.front();
        const bool quoted = quote == QLatin1Char('\'') || quote == QLatin1Char('"');
        result += QStringView(text).mid(last, match.capturedStart(3) - last);
        result += quoted ? quote + QStringLiteral("***") + quote : QStringLiteral("***");
        last = match.capturedEnd(3);
    }
    result += QStringView(text).mid(last);
    return result;
}
