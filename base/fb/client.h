#pragma once

#include <QString>
#include <firebird/Interface.h>

// The Firebird client library, set up once per process so that the embedded engine works without
// any manual set-up: a lock folder the process may write, and a clean engine shutdown at exit.
namespace fb {

Firebird::IMaster* master();
Firebird::IUtil* util();
// The dispatcher of the client library; released at process exit.
Firebird::IProvider* dispatcher();
// The client library's version, such as "3.0".
QString clientVersion();

// The lock folder of the embedded engine, unless FIREBIRD_LOCK names one, is <temp>/firebird-<uid>.
// The engine's lock files decide who may write a database, so the folder is made 0700 when
// missing and taken only when it is a real folder of this user with mode 0700; anything else
// raises fb::Error.
void checkOwnLockFolder(const QString& path);

} // namespace fb
