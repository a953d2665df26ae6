#include "tests/printing/mail/smtp_test_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace vt::test {

namespace {

void sendLine(int socket, const QByteArray& line)
{
    const QByteArray data = line + "\r\n";
    ::send(socket, data.constData(), size_t(data.size()), MSG_NOSIGNAL);
}

// Reads one line without its CR LF; false when the client went.
bool readLine(int socket, QByteArray& buffer, QByteArray& line)
{
    for (;;) {
        const qsizetype end = buffer.indexOf("\r\n");
        if (end >= 0) {
            line = buffer.left(end);
            buffer.remove(0, end + 2);
            return true;
        }
        char chunk[4096];
        pollfd p{socket, POLLIN, 0};
        if (::poll(&p, 1, 10000) <= 0)
            return false;
        const ssize_t n = ::recv(socket, chunk, sizeof chunk, 0);
        if (n <= 0)
            return false;
        buffer.append(chunk, n);
    }
}

} // namespace

SmtpTestServer::SmtpTestServer()
{
    listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address);
    ::listen(listener_, 4);
    socklen_t length = sizeof address;
    ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
}

SmtpTestServer::~SmtpTestServer()
{
    ::shutdown(listener_, SHUT_RDWR);
    ::close(listener_);
    if (thread_.joinable())
        thread_.join();
}

void SmtpTestServer::start()
{
    thread_ = std::thread([this] { serve(); });
}

void SmtpTestServer::serve()
{
    for (;;) {
        const int socket = ::accept(listener_, nullptr, nullptr);
        if (socket < 0)
            return;
        session(socket);
        ::close(socket);
    }
}

void SmtpTestServer::session(int socket)
{
    sendLine(socket, "220 test ESMTP");
    QByteArray buffer;
    QByteArray line;
    while (readLine(socket, buffer, line)) {
        {
            std::lock_guard lock(mutex_);
            commands_ << QString::fromUtf8(line);
        }
        const QByteArray verb = line.left(4).toUpper();
        if (verb == "EHLO") {
            sendLine(socket, "250-test");
            if (offerStartTls)
                sendLine(socket, "250-STARTTLS");
            sendLine(socket, "250 AUTH PLAIN");
        } else if (verb == "HELO") {
            sendLine(socket, "250 test");
        } else if (verb == "STAR") {
            sendLine(socket, "454 4.7.0 TLS not available");
        } else if (verb == "AUTH") {
            // Without an initial response the credentials follow on a line of their own.
            if (line.split(' ').size() < 3) {
                sendLine(socket, "334 ");
                if (!readLine(socket, buffer, line))
                    return;
            }
            sendLine(socket, authReply);
        } else if (verb == "MAIL") {
            sendLine(socket, "250 OK");
        } else if (verb == "RCPT") {
            const qsizetype open = line.indexOf('<');
            const QString address =
                QString::fromUtf8(line.mid(open + 1, line.indexOf('>') - open - 1));
            sendLine(socket, rcptReplies.value(address, "250 OK"));
        } else if (verb == "DATA") {
            sendLine(socket, "354 go ahead");
            QByteArray data;
            while (readLine(socket, buffer, line) && line != ".")
                data += line + "\r\n";
            {
                std::lock_guard lock(mutex_);
                messages_ << data;
            }
            sendLine(socket, "250 OK queued");
        } else if (verb == "QUIT") {
            sendLine(socket, "221 bye");
            return;
        } else {
            sendLine(socket, "250 OK");
        }
    }
}

QStringList SmtpTestServer::commands() const
{
    std::lock_guard lock(mutex_);
    return commands_;
}

QList<QByteArray> SmtpTestServer::messages() const
{
    std::lock_guard lock(mutex_);
    return messages_;
}

} // namespace vt::test
