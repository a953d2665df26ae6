/*
 * Makes short-lived keys with the openssl tool and answers HTTPS requests from a thread of its
 * own. The server's constructor loads the certificate, starts the thread and returns once the port
 * is known. In the thread, a request is gathered up to its blank line, noted, looked up by path
 * and answered. Tests set answers and read the notes from their own thread, so both sides take
 * mutex_ for the shared data. The destructor ends the thread's loop and waits for it.
 */
#include "tests/cashbook/update/https_test_server.h"

#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QSemaphore>
#include <QSslCertificate>
#include <QSslKey>
#include <QSslServer>
#include <QSslSocket>
#include <QTemporaryFile>
#include <QThread>
#include <gtest/gtest.h>

namespace vt::test {

namespace {

void openssl(const QStringList& arguments, const QString& folder)
{
    QProcess process;
    process.setWorkingDirectory(folder);
    process.start(QStringLiteral("openssl"), arguments);
    process.waitForFinished(30000);
    // ASSERT_EQ needs a void function and leaves only this one, so after a reported failure the
    // caller goes on to its next step.
    ASSERT_EQ(process.exitCode(), 0)
        << arguments.join(' ').toStdString() << process.readAllStandardError().toStdString();
}

void makeCa(const QString& folder, const QString& name)
{
    // The certificate signs itself and is valid for two days. With -nodes the key stays
    // unencrypted, so openssl does not ask for a passphrase.
    openssl({"req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:P-256", "-nodes",
             "-keyout", name + ".key", "-out", name + ".pem", "-days", "2", "-subj", "/CN=" + name},
            folder);
}

} // namespace

TestKeys::TestKeys(const QString& folder)
{
    makeCa(folder, "ca");
    // This CA signs nothing here. A client that trusts it alone has to reject the server.
    makeCa(folder, "otherca");
    QFile ext(folder + "/san.ext");
    ext.open(QIODevice::WriteOnly);
    // An IP address is checked against the alternative names of a certificate, so the common name
    // alone would not do for 127.0.0.1.
    ext.write("subjectAltName=IP:127.0.0.1\n");
    ext.close();
    openssl({"req", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:P-256", "-nodes", "-keyout",
             "server.key", "-out", "server.csr", "-subj", "/CN=127.0.0.1"},
            folder);
    // Signing needs the CA, the request and san.ext on disk, so it comes after all three.
    openssl({"x509", "-req", "-in", "server.csr", "-CA", "ca.pem", "-CAkey", "ca.key",
             "-CAcreateserial", "-out", "server.pem", "-days", "2", "-extfile", "san.ext"},
            folder);
    for (const QString name : {"sign", "othersign"})
        openssl({"genpkey", "-algorithm", "ed25519", "-out", name + ".key"}, folder);
    // Only sign.key gets a public half. A signature by othersign.key therefore fails against
    // PublicKey.
    openssl({"pkey", "-in", "sign.key", "-pubout", "-out", "sign.pub"}, folder);
    CaFile = folder + "/ca.pem";
    OtherCaFile = folder + "/otherca.pem";
    ServerCert = folder + "/server.pem";
    ServerKey = folder + "/server.key";
    SigningKey = folder + "/sign.key";
    OtherSigningKey = folder + "/othersign.key";
    PublicKey = folder + "/sign.pub";
}

QByteArray TestKeys::Sign(const QByteArray& data, const QString& privateKeyFile)
{
    // The one-shot signature needs a file to know the size.
    QTemporaryFile input;
    input.open();
    input.write(data);
    // Closing writes the data out for the openssl process. The file itself stays until input goes
    // out of scope.
    input.close();
    QProcess process;
    // Ed25519 signs the message itself and not a digest made beforehand, hence -rawin.
    process.start(QStringLiteral("openssl"), {"pkeyutl", "-sign", "-inkey", privateKeyFile,
                                              "-rawin", "-in", input.fileName()});
    process.waitForFinished(30000);
    return process.readAllStandardOutput();
}

HttpsTestServer::HttpsTestServer(const QString& certFile, const QString& keyFile)
{
    QFile certIn(certFile);
    QFile keyIn(keyFile);
    certIn.open(QIODevice::ReadOnly);
    keyIn.open(QIODevice::ReadOnly);
    QSslConfiguration config = QSslConfiguration::defaultConfiguration();
    config.setLocalCertificate(QSslCertificate(certIn.readAll()));
    // The algorithm must match the EC key made by TestKeys, or the key would load as null.
    config.setPrivateKey(QSslKey(keyIn.readAll(), QSsl::Ec));
    // The server asks its clients for no certificate. Checking the server remains the client's
    // part.
    config.setPeerVerifyMode(QSslSocket::VerifyNone);
    QSemaphore listening;
    // The server is created inside the thread so that its signals are handled there. Capturing
    // listening by reference works because the constructor waits in acquire until the thread has
    // released it.
    thread_.reset(QThread::create([this, config, &listening] {
        QSslServer server;
        server.setSslConfiguration(config);
        QObject::connect(&server, &QTcpServer::pendingConnectionAvailable, &server, [&] {
            auto* socket = static_cast<QSslSocket*>(server.nextPendingConnection());
            // The buffer belongs to its connection and is freed with the socket, since one request
            // may arrive over several readyRead signals.
            auto* request = new QByteArray;
            QObject::connect(socket, &QObject::destroyed, [request] { delete request; });
            QObject::connect(socket, &QSslSocket::disconnected, socket, &QObject::deleteLater);
            QObject::connect(socket, &QSslSocket::readyRead, socket, [this, socket, request] {
                request->append(socket->readAll());
                const qsizetype end = request->indexOf("\r\n\r\n");
                if (end < 0)
                    return;
                const QList<QByteArray> lines = request->left(end).split('\n');
                // For "GET /KB/update.log HTTP/1.1" the second word is the path.
                const QString path = QString::fromUtf8(lines.first().split(' ').value(1));
                // A path without a prepared answer gets 404 with an empty body, but is recorded
                // like the others.
                Answer answer{"", 404, {}, -1};
                {
                    QMutexLocker lock(&mutex_);
                    requests_.append(path);
                    for (const QByteArray& line : lines) {
                        // Header names ignore case. The name with its colon is 14 characters long,
                        // and trimming removes the blank before the value and the carriage return
                        // left by the split.
                        if (line.toLower().startsWith("authorization:"))
                            authorization_ = line.mid(14).trimmed();
                    }
                    answer = answers_.value(path, answer);
                }
                request->clear();
                // With an announced size of 100000, 50000 bytes go out and the connection stays
                // open, so the client keeps waiting for the rest.
                if (answer.stallSize >= 0) {
                    socket->write("HTTP/1.1 200 OK\r\nContent-Length: " +
                                  QByteArray::number(answer.stallSize) + "\r\n\r\n" +
                                  QByteArray(answer.stallSize / 2, 'x'));
                    return;
                }
                // The extra headers are inserted as they are, so each must bring its own line end.
                // The blank line follows directly after them.
                socket->write("HTTP/1.1 " + QByteArray::number(answer.status) +
                              " X\r\nConnection: close\r\nContent-Length: " +
                              QByteArray::number(answer.body.size()) + "\r\n" + answer.headers +
                              "\r\n" + answer.body);
                socket->disconnectFromHost();
            });
        });
        // No port is given, so the system picks a free one. It is stored before the release, which
        // lets BaseUrl read it without the lock.
        server.listen(QHostAddress::LocalHost);
        port_ = server.serverPort();
        listening.release();
        // QThread::quit ends this loop.
        QEventLoop loop;
        loop.exec();
    }));
    thread_->start();
    listening.acquire();
}

HttpsTestServer::~HttpsTestServer()
{
    thread_->quit();
    // The handlers use the mutex and the answers, so the thread must have ended before these
    // members are destroyed.
    thread_->wait();
}

QString HttpsTestServer::BaseUrl() const
{
    return QStringLiteral("https://127.0.0.1:%1").arg(port_);
}

void HttpsTestServer::Serve(const QString& path, const QByteArray& body, int status,
                            const QByteArray& extraHeaders)
{
    QMutexLocker lock(&mutex_);
    // A later call for the same path replaces the earlier answer, including one set by Stall.
    answers_.insert(path, {body, status, extraHeaders, -1});
}

void HttpsTestServer::Stall(const QString& path, qint64 announcedSize)
{
    QMutexLocker lock(&mutex_);
    answers_.insert(path, {{}, 200, {}, announcedSize});
}

QStringList HttpsTestServer::Requests() const
{
    QMutexLocker lock(&mutex_);
    return requests_;
}

QByteArray HttpsTestServer::LastAuthorization() const
{
    QMutexLocker lock(&mutex_);
    return authorization_;
}

} // namespace vt::test
