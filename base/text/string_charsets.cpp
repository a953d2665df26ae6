/*
 * Sorts characters into classes and reduces texts to narrower character sets. The conversions that
 * spell out umlauts do so first and only then walk over single characters, because that walk would
 * turn an umlaut into a filler. Letters here mean ASCII letters plus the German ones, so other
 * accented letters are treated as foreign characters. Nothing is shared between calls, and the
 * arguments stay unchanged.
 */
#include "base/text/string_charsets.h"

#include "base/text/codec_1252.h"
#include "base/text/string_search.h"
#include "base/text/string_utils.h"

namespace {

bool isUmlautOrSharpS(char16_t c)
{
    return QStringView(u"ÄÖÜäöüß").contains(QChar(c));
}

bool isAsciiLetter(char16_t c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

bool isDigit(char16_t c)
{
    return c >= '0' && c <= '9';
}

struct SpelledLetter
{
    char16_t letter;
    const char* spelling;
};

void spellOut(QString& text, std::initializer_list<SpelledLetter> letters)
{
    // The replacements run one after another over the same text. The spellings are plain ASCII, so
    // a later entry cannot hit what an earlier one inserted.
    for (const SpelledLetter& l : letters)
        text.replace(QChar(l.letter), QLatin1String(l.spelling));
}

} // namespace

int QuyCharClass(QChar c)
{
    const char16_t u = c.unicode();
    if (isDigit(u))
        return 0;
    if (isAsciiLetter(u) || isUmlautOrSharpS(u))
        return 1;
    // Digits and letters have already returned, so 2 is left for characters such as "[" or "é"
    // (233). A blank (32) and "ÿ" (255) give 3.
    return u >= 65 && u <= 254 ? 2 : 3;
}

QString QuyCapitalizeWords(const QString& text)
{
    QString result = text;
    for (qsizetype i = 0; i < result.size(); ++i) {
        const char16_t before = i > 0 ? text.at(i - 1).unicode() : 0;
        // A digit is not a letter here, so "3d" becomes "3D".
        const bool afterLetter = i > 0 && (isAsciiLetter(before) || isUmlautOrSharpS(before));
        result[i] = afterLetter ? text.at(i).toLower() : text.at(i).toUpper();
    }
    return result;
}

QString QuyToDtaCharset(const QString& text)
{
    QString t = QuyTrimUpper(text);
    // Only capital umlauts are listed; small ones depend on the upper-casing in the step before.
    // Spelling out lengthens the text, so a field limit has to be applied to the result.
    spellOut(t, {{u'Ä', "AE"}, {u'Ö', "OE"}, {u'Ü', "UE"}, {u'ß', "SS"}});
    for (QChar& c : t) {
        const char16_t u = c.unicode();
        // The range from "*" to "9" also takes in "+", ",", "-", "." and "/".
        const bool kept = u == ' ' || u == '$' || u == '%' || u == '&' || (u >= '*' && u <= '9') ||
                          (u >= 'A' && u <= 'Z');
        if (!kept)
            c = QLatin1Char(' ');
    }
    return t;
}

QString QuyTransliterate(const QString& text)
{
    QString t = text;
    // The case of neighbouring letters is not considered: "ÄRGER" gives "AeRGER".
    spellOut(t, {{u'ä', "ae"},
                 {u'ö', "oe"},
                 {u'ü', "ue"},
                 {u'Ä', "Ae"},
                 {u'Ö', "Oe"},
                 {u'Ü', "Ue"},
                 {u'ß', "sz"}});
    // Works on UTF-16 units, so a character outside the basic plane becomes two underscores.
    for (QChar& c : t)
        if (c.unicode() < 32 || c.unicode() >= 128)
            c = QLatin1Char('_');
    return t;
}

QString QuyUtf8ToAnsi(const QString& text)
{
    // Characters beyond Latin-1 stand for the byte of the Windows code page they came from.
    QByteArray bytes;
    // Example: "â‚¬" supplies the bytes E2, 82 and AC, the middle one through the code page, and
    // these decode to "€".
    for (QChar c : text)
        bytes += c.unicode() <= 0xFF ? QByteArray(1, char(c.unicode()))
                                     : toWindows1252(QStringView(&c, 1));
    return fromWindows1252(toWindows1252(QString::fromUtf8(bytes)));
}

QString QuyReplaceInvalidChars(const QString& text, QChar replacement)
{
    QString result = text;
    for (QChar& c : result) {
        const char16_t u = c.unicode();
        if (u > 255)
            continue;
        // A point is not in the list, so QuyToSafeName turns "a.txt" into "a_txt"; an extension
        // has to be appended afterwards.
        const bool valid = u == ' ' || u == '$' || u == '-' || isDigit(u) ||
                           (u >= '@' && u <= 'Z') || u == '_' || (u >= 'a' && u <= 'z') ||
                           u == '~' || isUmlautOrSharpS(u);
        if (!valid)
            c = replacement;
    }
    return result;
}

QString QuyToSafeName(const QString& text)
{
    QString name = QuyReplaceInvalidChars(text, QLatin1Char('_'));
    name.replace(QLatin1Char(' '), QLatin1Char('_'));
    // The replacement does not look at its own output again, so "a____b" gives "a__b".
    return QuyReplaceAll(name, QStringLiteral("__"), QStringLiteral("_"));
}

bool QuyIsEmailAddress(const QString& text)
{
    // Below 1 covers both a missing character (-1) and one in first place (0).
    if (text.indexOf(QLatin1Char('@')) < 1 || text.indexOf(QLatin1Char('.')) < 1)
        return false;
    for (QChar c : text) {
        const char16_t u = c.unicode();
        if (!(u == '-' || u == '.' || isDigit(u) || u == '@' || u == '_' || (u >= 'a' && u <= 'z')))
            return false;
    }
    return true;
}
