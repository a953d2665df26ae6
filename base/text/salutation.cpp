/*
 * Translates one-letter gender codes into German words and expands or exchanges the short
 * salutation codes in address lines. The functions share no state and return new texts.
 */
#include "base/text/salutation.h"

#include "base/text/string_utils.h"

QString QuyGenderText(const QString& code)
{
    switch (QuyFirstChar(code).toUpper().unicode()) {
    case 'D':
        return QStringLiteral("divers");
    case 'M':
        return QStringLiteral("männlich");
    case 'W':
        return QStringLiteral("weiblich");
    case 'X':
        return QStringLiteral("ohne Angabe");
    default:
        return QString();
    }
}

QString QuyGenderTextMW(const QString& code)
{
    // Without case folding "m" gives an empty text here, while QuyGenderText accepts it.
    switch (QuyFirstChar(code).unicode()) {
    case 'M':
        return QStringLiteral("männlich");
    case 'W':
        return QStringLiteral("weiblich");
    default:
        return QString();
    }
}

QString QuyExpandSalutationCodes(const QString& text)
{
    QString t = text.isEmpty() ? QStringLiteral("SGDH ") : text;
    // No code is contained in another or in a spelt-out text, so the order of these replacements
    // is free; a new code must keep to that.
    t.replace(QStringLiteral("SGH"), QStringLiteral("Sehr geehrter Herr"));
    t.replace(QStringLiteral("SGF"), QStringLiteral("Sehr geehrte Frau"));
    t.replace(QStringLiteral("SGDH"), QStringLiteral("Sehr geehrte Damen und Herren"));
    t.replace(QStringLiteral("SGX"), QStringLiteral("Sehr geehrte Familie"));
    t.replace(QStringLiteral("SGE"), QStringLiteral("Sehr geehrte Eheleute"));
    return t;
}

QString QuyReplaceSalutationCode(const QString& code, const QString& line, const QString& name)
{
    if (line.isEmpty())
        return code + name;
    // The added blank lets a line consisting only of "SGF" match the search text "SGF ".
    QString padded = line + QLatin1Char(' ');
    // A line already carrying the code is returned without the added blank.
    if (padded.startsWith(QuyTrimSpaces(code)))
        return line;
    if (padded.startsWith(QLatin1String("SGF")))
        return padded.replace(QStringLiteral("SGF "), code);
    if (padded.startsWith(QLatin1String("SGH")))
        return padded.replace(QStringLiteral("SGH "), code);
    // Other codes, such as "SGDH", and free text stay as they are.
    return line;
}
