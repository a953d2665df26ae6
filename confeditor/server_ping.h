#pragma once

#include <QHostAddress>
#include <QString>

// A ping of a Firebird server: a TCP connect to its port, answered in the words of an echo
// request. No raw sockets are needed, and it tests the very port the program will use.
namespace confeditor {

// "host/port" names the port; otherwise the instance's port, else Firebird's 3050.
struct PingTarget
{
    QString host;
    quint16 port = 3050;
};
PingTarget PingTargetOf(const QString& server, const QString& instancePort);

// The host's address; null when it cannot be resolved within 10 seconds. Waits in a local event
// loop, so the window stays responsive.
QHostAddress ResolvePingHost(const QString& host);

// One try: the milliseconds until the port accepted, or -1 when it did not within the timeout
// (refused or no answer).
int PingOnce(const QHostAddress& address, quint16 port, int timeoutMs);

} // namespace confeditor
