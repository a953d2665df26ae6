#pragma once

#include <QByteArray>
#include <QMap>
#include <QStringList>
#include <mutex>
#include <openssl/types.h>
#include <thread>

namespace vt::test {

// An SMTP server on 127.0.0.1 for one connection at a time, with scripted replies, on a thread
// of its own (the client blocks the test's thread while it talks). It keeps every command the
// client sent and the data of each message. Without a certificate it cannot speak TLS.
class SmtpTestServer
{
public:
    SmtpTestServer();
    ~SmtpTestServer();
    SmtpTestServer(const SmtpTestServer&) = delete;
    SmtpTestServer& operator=(const SmtpTestServer&) = delete;

    int port() const { return port_; }

    // Whether EHLO offers STARTTLS; without a certificate the server then answers it 454.
    bool offerStartTls = false;
    QByteArray authReply = "235 2.7.0 Authentication successful";
    // Replies to RCPT TO by address; 250 for every other.
    QMap<QString, QByteArray> rcptReplies;

    // Speaks TLS with the certificate: from the first byte when implicit, else after STARTTLS.
    void useTls(const QString& certificateFile, const QString& keyFile, bool implicit);
    // Serves connections until the server goes.
    void start();
    // Whether a client completed a TLS handshake.
    bool sawTlsHandshake() const;

    QStringList commands() const;
    QList<QByteArray> messages() const;

private:
    struct Connection;

    void serve();
    void session(int socket);
    bool startTls(Connection& connection);

    SSL_CTX* tls_ = nullptr;
    bool implicitTls_ = false;
    bool handshakes_ = false;
    int listener_ = -1;
    int port_ = 0;
    std::thread thread_;
    mutable std::mutex mutex_;
    QStringList commands_;
    QList<QByteArray> messages_;
};

} // namespace vt::test
