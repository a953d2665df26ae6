#include "database/stored_secret.h"

#include "database/installation_settings.h"

#include <QByteArray>
#include <QRandomGenerator>
#include <memory>
#include <openssl/evp.h>

namespace {

const QString Prefix = QStringLiteral("{AES-GCM-1}");
constexpr int KeyLength = 32;
constexpr int NonceLength = 12;
constexpr int TagLength = 16;

using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

CipherContext newContext()
{
    return CipherContext(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
}

QByteArray decodedKey(const QString& key)
{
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
    QByteArray cipher(plain.size(), Qt::Uninitialized);
    QByteArray tag(TagLength, Qt::Uninitialized);
    int length = 0;
    const CipherContext context = newContext();
    if (key.isEmpty() || !context ||
        EVP_EncryptInit_ex(context.get(), EVP_aes_256_gcm(), nullptr, bytes(key), bytes(nonce)) !=
            1 ||
        EVP_EncryptUpdate(context.get(), bytes(cipher), &length, bytes(plain), int(plain.size())) !=
            1 ||
        EVP_EncryptFinal_ex(context.get(), bytes(cipher) + length, &length) != 1 ||
        EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_GET_TAG, TagLength, tag.data()) != 1)
        return QString();
    return Prefix + QString::fromLatin1((nonce + cipher + tag).toBase64());
}

QString DecodeStoredSecret(const QString& stored)
{
    if (!stored.startsWith(Prefix))
        return stored;
    const QByteArray key = decodedKey(installation::SecretKey());
    const QByteArray data = QByteArray::fromBase64(stored.mid(Prefix.size()).toLatin1());
    if (key.isEmpty() || data.size() < NonceLength + TagLength)
        return QString();
    const QByteArray nonce = data.left(NonceLength);
    const QByteArray cipher = data.mid(NonceLength, data.size() - NonceLength - TagLength);
    QByteArray tag = data.right(TagLength);
    QByteArray plain(cipher.size(), Qt::Uninitialized);
    int length = 0;
    const CipherContext context = newContext();
    if (!context ||
        EVP_DecryptInit_ex(context.get(), EVP_aes_256_gcm(), nullptr, bytes(key), bytes(nonce)) !=
            1 ||
        EVP_DecryptUpdate(context.get(), bytes(plain), &length, bytes(cipher),
                          int(cipher.size())) != 1 ||
        EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_SET_TAG, TagLength, tag.data()) != 1 ||
        EVP_DecryptFinal_ex(context.get(), bytes(plain) + length, &length) != 1)
        return QString();
    return QString::fromUtf8(plain);
}
