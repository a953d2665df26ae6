#pragma once

// Private to the access layer.

#include "base/fb/client.h"

#include <firebird/Interface.h>

// The Firebird client library, set up once per process so that the embedded engine works without
// any manual set-up: a lock folder the process may write, and a clean engine shutdown at exit.
namespace fb {

Firebird::IMaster* master();
Firebird::IUtil* util();
// The dispatcher of the client library; released at process exit.
Firebird::IProvider* dispatcher();

} // namespace fb
