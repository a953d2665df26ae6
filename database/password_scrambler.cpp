/*
 * Turns a password into hexadecimal text and back with a repeating key. Each output byte is added
 * onto the one before it, so decoding needs the same key and the preceding byte.
 */
#include "database/password_scrambler.h"

#include "base/errors.h"

#include <QByteArray>
#include <QRandomGenerator>

namespace {

quint8 keyByte(const QByteArray& key, qsizetype i)
{
    return key.isEmpty() ? 0 : quint8(key[i % key.size()]);
}

} // namespace

QString ScramblePassword(const QString& password, const QString& key)
{
    if (password.isEmpty())
        return QString();
    const QByteArray bytes = password.toUtf8();
    const QByteArray k = key.toUtf8();
    QByteArray out;
    quint8 previous = quint8(QRandomGenerator::global()->bounded(256));
    out.append(char(previous));
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        // With start byte 10, password byte 65 and key byte 3: 65 XOR 3 is 66, plus 10 gives 76.
        // The cast keeps sums modulo 256.
        previous = quint8((quint8(bytes[i]) ^ keyByte(k, i)) + previous);
        out.append(char(previous));
    }
    return QString::fromLatin1(out.toHex().toUpper());
}

QString ScrambledPasswordDecode(const QString& scrambled, const QString& key)
{
    if (scrambled.isEmpty())
        return QString();
    const QByteArray hex = scrambled.toLatin1();
    static const QByteArray hexDigits("0123456789abcdefABCDEF");
    // QByteArray::fromHex skips characters that are not hexadecimal, so they must be rejected
    // before it runs.
    bool valid = hex.size() % 2 == 0 && scrambled.size() == hex.size();
    for (char c : hex)
        valid = valid && hexDigits.contains(c);
    if (!valid)
        throw QuyException(
            QStringLiteral("Das verschlüsselte Passwort der Verbindungsdatei ist ungültig."));
    const QByteArray pairs = QByteArray::fromHex(hex);
    const QByteArray k = key.toUtf8();
    QByteArray bytes;
    // Pair 0 is the start byte, so password byte i - 1 comes from pair i.
    for (qsizetype i = 1; i < pairs.size(); ++i)
        bytes.append(char(quint8(quint8(pairs[i]) - quint8(pairs[i - 1])) ^ keyByte(k, i - 1)));
    return QString::fromUtf8(bytes);
}
