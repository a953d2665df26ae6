#pragma once

#include <QByteArray>
#include <QHash>
#include <QMutex>
#include <QString>
#include <QStringList>
#include <memory>

class QThread;

namespace vt::test {

// Keys and certificates made fresh for a test: a CA, a server certificate for 127.0.0.1 signed
// by it, and an Ed25519 key pair for signatures. Made with the openssl tool into folder.
struct TestKeys
{
    explicit TestKeys(const QString& folder);
    // The Ed25519 signature of data with the given private key file.
    static QByteArray Sign(const QByteArray& data, const QString& privateKeyFile);

    QString CaFile;
    QString ServerCert;
    QString ServerKey;
    QString SigningKey;
    QString PublicKey;
    QString OtherSigningKey;
    QString OtherCaFile;
};

// A small HTTPS server on 127.0.0.1 in a thread of its own. Serves fixed answers by path and
// records the paths asked for. A path marked as stalling sends its headers and half its body,
// then waits until the server stops.
class HttpsTestServer
{
public:
    HttpsTestServer(const QString& certFile, const QString& keyFile);
    ~HttpsTestServer();

    QString BaseUrl() const;
    void Serve(const QString& path, const QByteArray& body, int status = 200,
               const QByteArray& extraHeaders = {});
    void Stall(const QString& path, qint64 announcedSize);
    QStringList Requests() const;
    // The Authorization header of the last request.
    QByteArray LastAuthorization() const;

private:
    struct Answer
    {
        QByteArray body;
        int status = 200;
        QByteArray headers;
        qint64 stallSize = -1;
    };
    std::unique_ptr<QThread> thread_;
    quint16 port_ = 0;
    mutable QMutex mutex_;
    QHash<QString, Answer> answers_;
    QStringList requests_;
    QByteArray authorization_;
};

} // namespace vt::test
