#pragma once

#include "base/fb/client.h"

#include <QString>

namespace fb {

// A status object for one call into the client library; raise() throws a ServerError when the
// call failed. The statement text and parameter values go into the error.
class Status
{
public:
    Status() : status_(master()->getStatus()) {}
    ~Status() { status_.dispose(); }
    Status(const Status&) = delete;
    Status& operator=(const Status&) = delete;

    Firebird::CheckStatusWrapper* get() { return &status_; }
    bool failed() const;
    // Throws when the last call failed, then clears the status for the next call.
    void check(const QString& sql = {}, const QString& paramValues = {});

private:
    Firebird::CheckStatusWrapper status_;
};

} // namespace fb
