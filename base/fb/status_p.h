#pragma once

// Private to the access layer.

#include "base/fb/client_p.h"

#include <QString>

namespace fb {

// A status object for one call into the client library; check() throws a ServerError when the
// call failed. The statement text and parameter values go into the error. The library's status
// objects are reused within a thread: one per call would cost an allocation each.
class Status
{
public:
    Status();
    ~Status();
    Status(const Status&) = delete;
    Status& operator=(const Status&) = delete;

    Firebird::CheckStatusWrapper* get() { return &status_; }
    bool failed() const;
    // Throws when the last call failed, then clears the status for the next call.
    void check(const QString& sql = {}, const QString& paramValues = {});

private:
    Firebird::IStatus* raw_;
    Firebird::CheckStatusWrapper status_;
};

// Detaches an attachment or a service. The handle of a lost connection is unusable after its
// detach failed, so it is only released; the status keeps the detach's error either way.
template <class Handle> void detachOrRelease(Handle* handle, Status& status)
{
    handle->detach(status.get());
    if (status.failed())
        handle->release();
}

} // namespace fb
