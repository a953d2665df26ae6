#pragma once

#include <QString>

namespace fb {

// The client library's version, such as "3.0".
QString clientVersion();

// Lets the client library finish its one-time set-up, which it otherwise does at the first
// connect: among it, handlers of its own for SIGINT and SIGTERM that start an engine shutdown on
// a thread of their own. A program that handles these signals itself calls this first and then
// takes them over, so that a signal during its first connect never races that shutdown.
void initClient();

// The lock folder of the embedded engine, unless FIREBIRD_LOCK names one: the system's
// /tmp/firebird when root or the server's user made it and this user may write it, else
// <temp>/firebird-<uid>. The engine's lock files decide who may write a database, so the own
// folder is made 0700 when missing and taken only when it is a real folder of this user with
// mode 0700; anything else raises fb::Error.
void checkOwnLockFolder(const QString& path);

} // namespace fb
