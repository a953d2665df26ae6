/*
 * Passes a lost server connection to one installed handler through the event loop, with a flag
 * that holds back repeats until QuyConnectionLossHandled.
 */
#include "base/db/db_connection_lost.h"

#include "base/fb/error.h"

#include <QCoreApplication>

namespace {

std::function<void()>& handler()
{
    static std::function<void()> instance;
    return instance;
}

bool inHand = false;

} // namespace

void QuySetConnectionLostHandler(std::function<void()> handler_)
{
    handler() = std::move(handler_);
    inHand = false;
}

bool QuyHandOverConnectionLost(const std::exception& error)
{
    const auto* server = dynamic_cast<const fb::ServerError*>(&error);
    if (!server || !server->isConnectionLost() || !handler())
        return false;
    if (inHand)
        return true;
    // Set before queueing, so errors arriving before the handler runs return true without queueing
    // it again.
    inHand = true;
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [] { handler()(); }, Qt::QueuedConnection);
    return true;
}

void QuyConnectionLossHandled()
{
    inHand = false;
}
