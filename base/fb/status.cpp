#include "base/fb/status.h"

#include "base/fb/error.h"

namespace fb {

bool Status::failed() const
{
    return (const_cast<Firebird::CheckStatusWrapper&>(status_).getState() &
            Firebird::IStatus::STATE_ERRORS) != 0;
}

void Status::check(const QString& sql, const QString& paramValues)
{
    if (!failed())
        return;
    ServerError error(status_.getErrors(), sql, paramValues);
    status_.init();
    throw error;
}

} // namespace fb
