/*
 * Makes a P-256 key and an X.509 certificate signed with that same key, then writes both as PEM
 * files to the paths that certificateFile() and keyFile() return. The certificate's fields and
 * extensions are set before the signing, since the signature covers them. The helpers for
 * extensions and PEM output throw std::runtime_error when OpenSSL or the file fails.
 */
#include "tests/printing/mail/test_certificate.h"

#include <QFile>
#include <functional>
#include <memory>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509v3.h>
#include <stdexcept>

namespace vt::test {

namespace {

void addExtension(X509* certificate, int nid, const char* value)
{
    X509V3_CTX context;
    X509V3_set_ctx_nodb(&context);
    // The certificate stands as both issuer and subject, because it signs itself.
    X509V3_set_ctx(&context, certificate, certificate, nullptr, nullptr, 0);
    std::unique_ptr<X509_EXTENSION, decltype(&X509_EXTENSION_free)> extension(
        X509V3_EXT_conf_nid(nullptr, &context, nid, value), &X509_EXTENSION_free);
    // The position -1 appends. X509_add_ext stores a copy, so the unique_ptr still frees its own
    // extension.
    if (!extension || X509_add_ext(certificate, extension.get(), -1) != 1)
        throw std::runtime_error("certificate extension");
}

void writePem(const QString& fileName, const std::function<int(BIO*)>& write)
{
    std::unique_ptr<BIO, decltype(&BIO_free)> bio(BIO_new(BIO_s_mem()), &BIO_free);
    if (write(bio.get()) != 1)
        throw std::runtime_error("PEM");
    char* data = nullptr;
    // data points into the BIO's own buffer and is valid only while bio lives.
    const long size = BIO_get_mem_data(bio.get(), &data);
    QFile file(fileName);
    if (!file.open(QIODevice::WriteOnly) || file.write(data, size) != size)
        throw std::runtime_error("PEM file");
}

} // namespace

TestCertificate::TestCertificate()
{
    std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key(
        EVP_PKEY_Q_keygen(nullptr, nullptr, "EC", "P-256"), &EVP_PKEY_free);
    std::unique_ptr<X509, decltype(&X509_free)> certificate(X509_new(), &X509_free);
    if (!key || !certificate)
        throw std::runtime_error("certificate");
    X509* cert = certificate.get();
    // The version field counts from zero, so 2 means X.509 v3, the version that allows extensions.
    X509_set_version(cert, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(cert), 1);
    X509_gmtime_adj(X509_getm_notBefore(cert), -3600);
    X509_gmtime_adj(X509_getm_notAfter(cert), 24 * 3600);
    X509_NAME* name = X509_get_subject_name(cert);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                               reinterpret_cast<const unsigned char*>("Test SMTP"), -1, -1, 0);
    X509_set_issuer_name(cert, name);
    X509_set_pubkey(cert, key.get());
    addExtension(cert, NID_basic_constraints, "critical,CA:TRUE");
    // A client that connects by IP address compares it with the IP entries here, not with the CN.
    addExtension(cert, NID_subject_alt_name, "IP:127.0.0.1");
    // X509_sign returns the size of the signature, so success is any value but 0, not 1.
    if (X509_sign(cert, key.get(), EVP_sha256()) == 0)
        throw std::runtime_error("certificate signature");
    writePem(certificateFile(), [&](BIO* bio) { return PEM_write_bio_X509(bio, cert); });
    writePem(keyFile(), [&](BIO* bio) {
        return PEM_write_bio_PrivateKey(bio, key.get(), nullptr, nullptr, 0, nullptr, nullptr);
    });
}

} // namespace vt::test
