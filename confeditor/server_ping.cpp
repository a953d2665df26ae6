/*
 * Measures how long a server's TCP port takes to accept a connection. PingTargetOf splits the
 * entered text into host and port, ResolvePingHost turns the host into an address, and PingOnce
 * makes one timed connect to it. The last two wait in local event loops that hold back user input
 * but let painting and timers go on.
 */
#include "confeditor/server_ping.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QHostInfo>
#include <QTcpSocket>
#include <QTimer>

namespace confeditor {

PingTarget PingTargetOf(const QString& server, const QString& instancePort)
{
    // The target starts with port 3050, which stays when the text is not a number from 1 to 65535.
    // A port part after the slash replaces the instance port even when unusable: "host/abc" gives
    // 3050.
    PingTarget target;
    const qsizetype slash = server.indexOf(u'/');
    target.host = (slash < 0 ? server : server.left(slash)).trimmed();
    bool ok = false;
    const QString portText = slash < 0 ? instancePort : server.mid(slash + 1);
    const uint port = portText.trimmed().toUInt(&ok);
    if (ok && port > 0 && port <= 65535)
        target.port = quint16(port);
    return target;
}

QHostAddress ResolvePingHost(const QString& host)
{
    if (host.isEmpty())
        return {};
    QHostAddress address;
    // A literal IP address needs no lookup.
    if (address.setAddress(host))
        return address;
    // A resolver that gets no answer would keep the window waiting for its own timeouts.
    constexpr int LookupTimeoutMs = 10000;
    // The loop is also the context object of the timer and the lookup. Once it is destroyed on
    // return, a late answer is dropped and cannot write to the local address.
    QEventLoop loop;
    QTimer::singleShot(LookupTimeoutMs, &loop, &QEventLoop::quit);
    QHostInfo::lookupHost(host, &loop, [&](const QHostInfo& info) {
        if (info.error() == QHostInfo::NoError && !info.addresses().isEmpty())
            address = info.addresses().first();
        loop.quit();
    });
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    return address;
}

int PingOnce(const QHostAddress& address, quint16 port, int timeoutMs)
{
    QTcpSocket socket;
    QEventLoop loop;
    QTimer timeout;
    timeout.setSingleShot(true);
    QObject::connect(&timeout, &QTimer::timeout, &loop, &QEventLoop::quit);
    QObject::connect(&socket, &QTcpSocket::connected, &loop, &QEventLoop::quit);
    QObject::connect(&socket, &QTcpSocket::errorOccurred, &loop, &QEventLoop::quit);
    QElapsedTimer clock;
    clock.start();
    timeout.start(timeoutMs);
    socket.connectToHost(address, port);
    // A connect that was decided at once has already sent its signal, and quitting a loop that
    // does not run yet has no effect. Entering the loop then would wait out the whole timeout.
    if (socket.state() != QAbstractSocket::ConnectedState &&
        socket.state() != QAbstractSocket::UnconnectedState)
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    // The socket's state decides, not the signal that ended the loop; refusal and timeout both
    // give -1.
    const bool connected = socket.state() == QAbstractSocket::ConnectedState;
    const int elapsed = int(clock.elapsed());
    socket.abort();
    return connected ? elapsed : -1;
}

} // namespace confeditor
