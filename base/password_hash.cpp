/*
 * Reduces a password to a 32-bit number through a slow key derivation, using one salt shared by
 * the whole process. The salt has no lock, so set it while no other thread hashes.
 */
#include "base/password_hash.h"

#include "base/crypto_library.h"
#include "base/errors.h"

#include <QRandomGenerator>
#include <QtEndian>
#include <stdexcept>

namespace {

QByteArray& salt()
{
    static QByteArray value;
    return value;
}

} // namespace

void SetPasswordHashSalt(const QByteArray& value)
{
    salt() = value;
}

QByteArray PasswordHashSalt()
{
    return salt();
}

QByteArray NewPasswordHashSalt()
{
    QByteArray value(16, Qt::Uninitialized);
    // Fills 16 / 4 = 4 whole words from the system generator. A size not divisible by four would
    // leave its last bytes uninitialised.
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(value.data()),
                                          value.size() / int(sizeof(quint32)));
    return value;
}

qint32 HashString(const QString& text)
{
    qint32 result = 0;
    HashBuffer(result, text.toUtf8());
    return result;
}

void HashBuffer(qint32& result, QByteArrayView buffer)
{
    // Tested first, so an empty password needs neither salt nor libcrypto.
    if (buffer.isEmpty()) {
        result = 0;
        return;
    }
    if (salt().isEmpty())
        throw std::logic_error("password hash salt not set");
    QString loadError;
    const CryptoLibrary* crypto = LoadCryptoLibrary(&loadError);
    if (!crypto)
        throw QuyException(loadError);
    QByteArray key(32, Qt::Uninitialized);
    const QByteArray& saltBytes = salt();
    // Success is exactly 1. Changing the rounds, digest or salt changes every result, so stored
    // hashes would no longer match.
    if (crypto->pbkdf2Hmac(buffer.data(), int(buffer.size()),
                           reinterpret_cast<const unsigned char*>(saltBytes.constData()),
                           int(saltBytes.size()), kPasswordHashRounds, crypto->sha256(),
                           int(key.size()), reinterpret_cast<unsigned char*>(key.data())) != 1)
        throw std::runtime_error("password hash failed");
    // 0 stands for "no password", so a key that starts with 0 takes its next four bytes.
    result = qFromBigEndian<qint32>(key.constData());
    // The bytes 00 00 00 00 00 00 00 05 give 5.
    if (result == 0)
        result = qFromBigEndian<qint32>(key.constData() + 4);
    // Eight zero bytes give 1, keeping 0 for the empty text.
    if (result == 0)
        result = 1;
}
