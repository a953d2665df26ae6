#pragma once

#include <QString>
#include <memory>
#include <openssl/evp.h>
#include <openssl/pem.h>

// libcrypto, opened on first use (password hashes, stored secrets, the signature of an update)
// instead of linked to the program, which would load it at every start. The library is opened
// once and kept for the process; callers call its functions through these pointers in place of
// the OpenSSL functions.
struct CryptoLibrary
{
    decltype(&PKCS5_PBKDF2_HMAC) pbkdf2Hmac = nullptr;
    decltype(&EVP_sha256) sha256 = nullptr;
    decltype(&EVP_aes_256_gcm) aes256Gcm = nullptr;
    decltype(&EVP_CIPHER_CTX_new) cipherContextNew = nullptr;
    decltype(&EVP_CIPHER_CTX_free) cipherContextFree = nullptr;
    decltype(&EVP_CIPHER_CTX_ctrl) cipherContextCtrl = nullptr;
    decltype(&EVP_EncryptInit_ex) encryptInit = nullptr;
    decltype(&EVP_EncryptUpdate) encryptUpdate = nullptr;
    decltype(&EVP_EncryptFinal_ex) encryptFinal = nullptr;
    decltype(&EVP_DecryptInit_ex) decryptInit = nullptr;
    decltype(&EVP_DecryptUpdate) decryptUpdate = nullptr;
    decltype(&EVP_DecryptFinal_ex) decryptFinal = nullptr;
    decltype(&BIO_new_mem_buf) bioNewMemBuf = nullptr;
    decltype(&BIO_free) bioFree = nullptr;
    decltype(&PEM_read_bio_PUBKEY) pemReadBioPubKey = nullptr;
    decltype(&EVP_PKEY_get_id) pkeyGetId = nullptr;
    decltype(&EVP_PKEY_free) pkeyFree = nullptr;
    decltype(&EVP_MD_CTX_new) mdContextNew = nullptr;
    decltype(&EVP_MD_CTX_free) mdContextFree = nullptr;
    decltype(&EVP_DigestVerifyInit) digestVerifyInit = nullptr;
    decltype(&EVP_DigestVerify) digestVerify = nullptr;
};

// The process's libcrypto, opened on the first call. nullptr when it cannot be opened or lacks
// a function; error then gets a German text naming the library.
const CryptoLibrary* LoadCryptoLibrary(QString* error);

// Opens the given library file as libcrypto (LoadCryptoLibrary opens libcrypto.so.3 through it).
std::unique_ptr<CryptoLibrary> OpenCryptoLibrary(const QString& fileName, QString* error);
