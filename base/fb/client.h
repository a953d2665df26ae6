#pragma once

#include <QString>

namespace fb {

// The client library's version, such as "3.0".
QString clientVersion();

} // namespace fb
