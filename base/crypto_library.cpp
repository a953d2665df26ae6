#include "base/crypto_library.h"

#include "base/dynamic_library.h"

std::unique_ptr<CryptoLibrary> OpenCryptoLibrary(const QString& fileName, QString* error)
{
    return OpenDynamicLibrary<CryptoLibrary>(
        fileName, QStringLiteral("Die Verschlüsselungsbibliothek %1").arg(fileName), error,
        [](DynamicLibrary& library, CryptoLibrary& crypto) {
            library.resolve("PKCS5_PBKDF2_HMAC", crypto.pbkdf2Hmac)
                .resolve("EVP_sha256", crypto.sha256)
                .resolve("EVP_aes_256_gcm", crypto.aes256Gcm)
                .resolve("EVP_CIPHER_CTX_new", crypto.cipherContextNew)
                .resolve("EVP_CIPHER_CTX_free", crypto.cipherContextFree)
                .resolve("EVP_CIPHER_CTX_ctrl", crypto.cipherContextCtrl)
                .resolve("EVP_EncryptInit_ex", crypto.encryptInit)
                .resolve("EVP_EncryptUpdate", crypto.encryptUpdate)
                .resolve("EVP_EncryptFinal_ex", crypto.encryptFinal)
                .resolve("EVP_DecryptInit_ex", crypto.decryptInit)
                .resolve("EVP_DecryptUpdate", crypto.decryptUpdate)
                .resolve("EVP_DecryptFinal_ex", crypto.decryptFinal)
                .resolve("BIO_new_mem_buf", crypto.bioNewMemBuf)
                .resolve("BIO_free", crypto.bioFree)
                .resolve("PEM_read_bio_PUBKEY", crypto.pemReadBioPubKey)
                .resolve("EVP_PKEY_get_id", crypto.pkeyGetId)
                .resolve("EVP_PKEY_free", crypto.pkeyFree)
                .resolve("EVP_MD_CTX_new", crypto.mdContextNew)
                .resolve("EVP_MD_CTX_free", crypto.mdContextFree)
                .resolve("EVP_DigestVerifyInit", crypto.digestVerifyInit)
                .resolve("EVP_DigestVerify", crypto.digestVerify);
        });
}

const CryptoLibrary* LoadCryptoLibrary(QString* error)
{
    return LoadDynamicLibraryOnce<&OpenCryptoLibrary>("libcrypto.so.3", error);
}
