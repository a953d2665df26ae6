#pragma once

#include <QString>

// The Firebird client library this process actually loaded, as the status page and the error
// reports show it: its file and its version.
namespace fb {

// The absolute file of the loaded client library; empty when the system does not say.
QString clientLibraryFile();
// The client's version text, e.g. "LI-V3.0.11.33637 Firebird 3.0".
QString clientLibraryVersion();

} // namespace fb
