/*
 * Lends the client library's status objects to Status from a pool per thread and turns a recorded
 * error into a ServerError.
 */
#include "base/fb/error.h"
#include "base/fb/status_p.h"

#include <vector>

namespace fb {

namespace {

// Status objects of this thread that are free for the next call.
class SparePool
{
public:
    ~SparePool()
    {
        for (Firebird::IStatus* status : spare_)
            status->dispose();
    }
    Firebird::IStatus* take()
    {
        if (spare_.empty())
            return master()->getStatus();
        Firebird::IStatus* status = spare_.back();
        spare_.pop_back();
        return status;
    }
    void give(Firebird::IStatus* status)
    {
        // Cleared on return, so that the next taker does not see an old error.
        status->init();
        spare_.push_back(status);
    }

private:
    std::vector<Firebird::IStatus*> spare_;
};

SparePool& sparePool()
{
    thread_local SparePool pool;
    return pool;
}

} // namespace

Status::Status() : raw_(sparePool().take()), status_(raw_) {}

Status::~Status()
{
    sparePool().give(raw_);
}

bool Status::failed() const
{
    // Warnings do not count as failure, only the error bit does.
    return (const_cast<Firebird::CheckStatusWrapper&>(status_).getState() &
            Firebird::IStatus::STATE_ERRORS) != 0;
}

void Status::check(const QString& sql, const QString& paramValues)
{
    if (!failed())
        return;
    // Copies the error before init() wipes the vector it is read from.
    ServerError error(status_.getErrors(), sql, paramValues);
    status_.init();
    throw error;
}

} // namespace fb
