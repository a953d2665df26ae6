/*
 * Holds one replaceable handler in a function-local static; installing an empty function makes
 * ShowProtocolList return false again.
 */
#include "services/protocol_list.h"

namespace {

ProtocolListHandler& handler()
{
    static ProtocolListHandler instance;
    return instance;
}

} // namespace

void SetProtocolListHandler(ProtocolListHandler newHandler)
{
    handler() = std::move(newHandler);
}

bool ShowProtocolList(const QStringList& lines, const QString& caption)
{
    return handler() ? handler()(lines, caption) : false;
}
