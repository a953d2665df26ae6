#pragma once

#include <exception>
#include <functional>

// A connection that broke off (server stopped or restarted, network gone) fails every statement
// after it. The program installs its way back; the places that show errors hand such an error to
// it instead of showing it, once until the way back is done, so no box follows another.

// What the program does once, called from the event loop that met the loss.
void QuySetConnectionLostHandler(std::function<void()> handler);

// True when the error is a lost connection and a handler is installed: it is called (queued)
// unless an earlier loss is still being handled, and the caller shows nothing.
bool QuyHandOverConnectionLost(const std::exception& error);

// The handler is done (connection back or given up): the next loss is handed over again.
void QuyConnectionLossHandled();
