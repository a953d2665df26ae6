/*
 * Turns a text into pairs of hex digits by XOR with a repeating key, and back again with the same
 * key. For example, "A" (41 hex) with key "b" (62 hex) gives "23".
 */
#include "base/text/xor_hex.h"

QString QuyXorHexEncode(const QString& text, const QString& key)
{
    if (key.isEmpty())
        return text;
    QString hex;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const int value = (text.at(i).unicode() ^ key.at(i % key.size()).unicode()) & 0xFF;
        hex += QString::number(value, 16).toUpper().rightJustified(2, QLatin1Char('0'));
    }
    return hex;
}

QString QuyXorHexDecode(const QString& hex, const QString& key)
{
    if (key.isEmpty())
        return hex;
    // Checked before decoding, because the 255 for a non-hex character would otherwise enter the
    // arithmetic as a digit.
    for (QChar c : hex)
        if (QuyHexDigitValue(c) > 15)
            return QString();
    QString text;
    // An odd digit at the end is ignored.
    for (qsizetype i = 0; i + 1 < hex.size(); i += 2) {
        const int value = QuyHexDigitValue(hex.at(i)) * 16 + QuyHexDigitValue(hex.at(i + 1));
        text += QChar(char16_t(value ^ (key.at((i / 2) % key.size()).unicode() & 0xFF)));
    }
    return text;
}

int QuyHexDigitValue(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= '0' && u <= '9')
        return u - '0';
    if (u >= 'A' && u <= 'F')
        return u - 'A' + 10;
    if (u >= 'a' && u <= 'f')
        return u - 'a' + 10;
    return 255;
}
