#pragma once

// Private to the access layer.

#include <QByteArray>

namespace Firebird {
class IAttachment;
}

namespace fb {

// Settles the attach made ahead: waits for it, and returns its connection when it was made with
// this connect string and parameter block; a connection not taken is detached. nullptr when there
// was none, it failed or it does not match.
Firebird::IAttachment* takeAttachedAhead(const QByteArray& path, const QByteArray& dpb);

} // namespace fb
