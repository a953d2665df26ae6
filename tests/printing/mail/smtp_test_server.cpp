/*
 * Plays an SMTP server on the loopback address for tests of the mail client. It answers in a
 * thread of its own, one client after the other, and records the command lines and messages it
 * receives. Call useTls() before start(), since the thread reads the TLS settings without a lock.
 * The mutex guards only what both threads touch while running: commands, messages and the
 * handshake flag. Destroying the server closes the listening socket, which ends the thread.
 */
#include "tests/printing/mail/smtp_test_server.h"

#include <QFile>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <openssl/ssl.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace vt::test {

// One client's line, plain or over TLS once a handshake succeeded.
struct SmtpTestServer::Connection
{
    int socket = -1;
    SSL* ssl = nullptr;
    // Bytes received but not yet handed out. It can hold part of a line or several lines.
    QByteArray buffer;

    // Runs when session() returns, before serve() closes the socket, so the TLS shutdown can still
    // be sent.
    ~Connection()
    {
        if (ssl) {
            SSL_shutdown(ssl);
            SSL_free(ssl);
        }
    }

    // MSG_NOSIGNAL keeps a client that has already gone from ending the test process with SIGPIPE.
    void send(const QByteArray& line)
    {
        const QByteArray data = line + "\r\n";
        if (ssl)
            SSL_write(ssl, data.constData(), int(data.size()));
        else
            ::send(socket, data.constData(), size_t(data.size()), MSG_NOSIGNAL);
    }

    // Reads one line without its CR LF; false when the client went.
    bool readLine(QByteArray& line)
    {
        for (;;) {
            const qsizetype end = buffer.indexOf("\r\n");
            if (end >= 0) {
                line = buffer.left(end);
                // Also removes the CR LF: from "AB\r\nCD" the caller gets AB, and CD waits for the
                // next call.
                buffer.remove(0, end + 2);
                return true;
            }
            char chunk[4096];
            // poll() sees only the socket, not bytes that OpenSSL has already decrypted, so
            // SSL_pending is asked first. A client silent for ten seconds counts as gone.
            pollfd p{socket, POLLIN, 0};
            if ((!ssl || SSL_pending(ssl) == 0) && ::poll(&p, 1, 10000) <= 0)
                return false;
            const int n = ssl ? SSL_read(ssl, chunk, sizeof chunk)
                              : int(::recv(socket, chunk, sizeof chunk, 0));
            if (n <= 0)
                return false;
            buffer.append(chunk, n);
        }
    }
};

SmtpTestServer::SmtpTestServer()
{
    listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
    // The port stays 0, so the system picks a free one, and getsockname reads back which it was.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address);
    ::listen(listener_, 4);
    socklen_t length = sizeof address;
    ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
}

// The shutdown wakes a waiting accept(), so the thread can be joined. The TLS context is freed
// last because a running session may still use it.
SmtpTestServer::~SmtpTestServer()
{
    ::shutdown(listener_, SHUT_RDWR);
    ::close(listener_);
    if (thread_.joinable())
        thread_.join();
    SSL_CTX_free(tls_);
}

void SmtpTestServer::useTls(const QString& certificateFile, const QString& keyFile, bool implicit)
{
    tls_ = SSL_CTX_new(TLS_server_method());
    SSL_CTX_use_certificate_chain_file(tls_, QFile::encodeName(certificateFile).constData());
    SSL_CTX_use_PrivateKey_file(tls_, QFile::encodeName(keyFile).constData(), SSL_FILETYPE_PEM);
    implicitTls_ = implicit;
}

bool SmtpTestServer::startTls(Connection& connection)
{
    // Plain bytes that arrived before the handshake must not be read as commands of the encrypted
    // session.
    connection.buffer.clear();
    connection.ssl = SSL_new(tls_);
    SSL_set_fd(connection.ssl, connection.socket);
    // After a failure ssl stays set, and the destructor of the connection frees it.
    if (SSL_accept(connection.ssl) != 1)
        return false;
    std::lock_guard lock(mutex_);
    handshakes_ = true;
    return true;
}

bool SmtpTestServer::sawTlsHandshake() const
{
    std::lock_guard lock(mutex_);
    return handshakes_;
}

void SmtpTestServer::start()
{
    thread_ = std::thread([this] { serve(); });
}

void SmtpTestServer::serve()
{
    for (;;) {
        const int socket = ::accept(listener_, nullptr, nullptr);
        // This is the normal way out, taken once the destructor has shut the listener.
        if (socket < 0)
            return;
        session(socket);
        ::close(socket);
    }
}

void SmtpTestServer::session(int socket)
{
    Connection connection;
    connection.socket = socket;
    // With implicit TLS the handshake comes before the greeting; otherwise the client asks for it
    // with STARTTLS.
    if (implicitTls_ && !startTls(connection))
        return;
    connection.send("220 test ESMTP");
    QByteArray line;
    while (connection.readLine(line)) {
        {
            std::lock_guard lock(mutex_);
            commands_ << QString::fromUtf8(line);
        }
        // Four letters in upper case are enough to tell the commands apart, so "starttls" arrives
        // here as STAR.
        const QByteArray verb = line.left(4).toUpper();
        if (verb == "EHLO") {
            connection.send("250-test");
            if (offerStartTls && !connection.ssl)
                connection.send("250-STARTTLS");
            connection.send("250 AUTH PLAIN");
        } else if (verb == "HELO") {
            connection.send("250 test");
        } else if (verb == "STAR") {
            if (!tls_ || connection.ssl) {
                connection.send("454 4.7.0 TLS not available");
                continue;
            }
            // This reply still goes out in plain text, as the client starts its handshake only
            // after reading it.
            connection.send("220 2.0.0 Ready to start TLS");
            if (!startTls(connection))
                return;
        } else if (verb == "AUTH") {
            // Without an initial response the credentials follow on a line of their own.
            if (line.split(' ').size() < 3) {
                connection.send("334 ");
                if (!connection.readLine(line))
                    return;
            }
            connection.send(authReply);
        } else if (verb == "MAIL") {
            connection.send("250 OK");
        } else if (verb == "RCPT") {
            const qsizetype open = line.indexOf('<');
            const QString address =
                QString::fromUtf8(line.mid(open + 1, line.indexOf('>') - open - 1));
            connection.send(rcptReplies.value(address, "250 OK"));
        } else if (verb == "DATA") {
            connection.send("354 go ahead");
            QByteArray data;
            // A line with a single dot ends the message. Lines are kept as they came, so a dot
            // doubled by the client stays doubled.
            while (connection.readLine(line) && line != ".")
                data += line + "\r\n";
            {
                std::lock_guard lock(mutex_);
                messages_ << data;
            }
            connection.send("250 OK queued");
        } else if (verb == "QUIT") {
            connection.send("221 bye");
            return;
        } else {
            connection.send("250 OK");
        }
    }
}

QStringList SmtpTestServer::commands() const
{
    // The list is copied under the lock, so the caller can read it while the thread goes on
    // recording.
    std::lock_guard lock(mutex_);
    return commands_;
}

QList<QByteArray> SmtpTestServer::messages() const
{
    std::lock_guard lock(mutex_);
    return messages_;
}

} // namespace vt::test
