#pragma once

#include <QString>
#include <QStringList>
#include <functional>

// Shows a protocol (the lines of a migration step or of a template import) read-only in the
// list window. The window lives in a higher subsystem, which installs itself as the handler;
// without one the protocol is dropped. True when the window was closed with OK.
using ProtocolListHandler = std::function<bool(const QStringList& lines, const QString& caption)>;
void SetProtocolListHandler(ProtocolListHandler handler);
bool ShowProtocolList(const QStringList& lines, const QString& caption);
