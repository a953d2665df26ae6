/*
 * Encrypts and decrypts single text settings with AES-256-GCM through a libcrypto loaded at run
 * time. The encoded form is the prefix followed by the Base64 of nonce, ciphertext and tag, in
 * that order, and decoding cuts the same layout apart by fixed lengths. Both directions report a
 * failure as an empty string.
 */
#include "database/stored_secret.h"

#include "base/crypto_library.h"
#include "database/installation_settings.h"

#include <QByteArray>
#include <QRandomGenerator>
#include <memory>

namespace {

// Changing this would make values already stored pass as clear text, since decoding returns
// unprefixed values untouched.
const QString Prefix = QStringLiteral("{AES-GCM-1}");
constexpr int KeyLength = 32;
// Must stay a multiple of four: the nonce is filled as whole 32-bit words, here three.
constexpr int NonceLength = 12;
constexpr int TagLength = 16;

using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

CipherContext newContext(const CryptoLibrary& crypto)
{
    return CipherContext(crypto.cipherContextNew(), crypto.cipherContextFree);
}

QByteArray decodedKey(const QString& key)
{
    // fromBase64 skips invalid characters, so the length test is what rejects a missing or damaged
    // key.
    const QByteArray bytes = QByteArray::fromBase64(key.toLatin1());
    return bytes.size() == KeyLength ? bytes : QByteArray();
}

const unsigned char* bytes(const QByteArray& data)
{
    return reinterpret_cast<const unsigned char*>(data.constData());
}

unsigned char* bytes(QByteArray& data)
{
    return reinterpret_cast<unsigned char*>(data.data());
}

} // namespace

QString EncodeStoredSecret(const QString& clear)
{
    const QByteArray key = decodedKey(installation::SecretKeyForWriting());
    const QByteArray plain = clear.toUtf8();
    QByteArray nonce(NonceLength, Qt::Uninitialized);
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(nonce.data()),
                                          NonceLength / int(sizeof(quint32)));
    const CryptoLibrary* crypto = LoadCryptoLibrary(nullptr);
    if (key.isEmpty() || !crypto)
        return QString();
    // GCM does not pad, so the ciphertext is exactly as long as the plain text.
    QByteArray cipher(plain.size(), Qt::Uninitialized);
    QByteArray tag(TagLength, Qt::Uninitialized);
    int length = 0;
    const CipherContext context = newContext(*crypto);
    // The tag exists only after encryptFinal, so it is fetched last.
    if (!context ||
        crypto->encryptInit(context.get(), crypto->aes256Gcm(), nullptr, bytes(key),
                            bytes(nonce)) != 1 ||
        crypto->encryptUpdate(context.get(), bytes(cipher), &length, bytes(plain),
                              int(plain.size())) != 1 ||
        crypto->encryptFinal(context.get(), bytes(cipher) + length, &length) != 1 ||
        crypto->cipherContextCtrl(context.get(), EVP_CTRL_GCM_GET_TAG, TagLength, tag.data()) != 1)
        return QString();
    // A secret of 5 bytes gives 12 + 5 + 16 = 33 bytes, which is 44 Base64 characters after the
    // prefix.
    return Prefix + QString::fromLatin1((nonce + cipher + tag).toBase64());
}

bool IsEncodedStoredSecret(const QString& stored)
{
    return stored.startsWith(Prefix);
}

QString DecodeStoredSecret(const QString& stored)
{
    if (!IsEncodedStoredSecret(stored))
        return stored;
    const QByteArray key = decodedKey(installation::SecretKey());
    const QByteArray data = QByteArray::fromBase64(stored.mid(Prefix.size()).toLatin1());
    // Without libcrypto a secret cannot be read, as under a wrong key.
    const CryptoLibrary* crypto = LoadCryptoLibrary(nullptr);
    // Below 28 bytes the ciphertext length computed next would be negative; exactly 28 passes as
    // an empty ciphertext.
    if (key.isEmpty() || !crypto || data.size() < NonceLength + TagLength)
        return QString();
    const QByteArray nonce = data.left(NonceLength);
    const QByteArray cipher = data.mid(NonceLength, data.size() - NonceLength - TagLength);
    QByteArray tag = data.right(TagLength);
    QByteArray plain(cipher.size(), Qt::Uninitialized);
    int length = 0;
    const CipherContext context = newContext(*crypto);
    // decryptUpdate already writes plain text, but only decryptFinal compares the tag. The tag
    // must therefore be set before it, and nothing may be returned until it succeeds.
    if (!context ||
        crypto->decryptInit(context.get(), crypto->aes256Gcm(), nullptr, bytes(key),
                            bytes(nonce)) != 1 ||
        crypto->decryptUpdate(context.get(), bytes(plain), &length, bytes(cipher),
                              int(cipher.size())) != 1 ||
        crypto->cipherContextCtrl(context.get(), EVP_CTRL_GCM_SET_TAG, TagLength, tag.data()) !=
            1 ||
        crypto->decryptFinal(context.get(), bytes(plain) + length, &length) != 1)
        return QString();
    return QString::fromUtf8(plain);
}
