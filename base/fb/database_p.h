#pragma once

// Private to the access layer.

#include "base/fb/database.h"

#include <QByteArray>

namespace fb {

// The parameter block of an attach (create: nullptr) or a create; forcedWrites as in
// Database::open.
QByteArray connectionDpb(const ConnectionParams& params, const CreateOptions* create,
                         int forcedWrites);

} // namespace fb
