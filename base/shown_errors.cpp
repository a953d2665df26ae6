#include "base/shown_errors.h"

namespace {

// Holding the pointer keeps the exception alive, so its address cannot be taken by another.
std::exception_ptr& lastShown()
{
    static std::exception_ptr error;
    return error;
}

// The exception being handled, when `error` is that very object; else null.
std::exception_ptr handled(const std::exception& error)
{
    std::exception_ptr current = std::current_exception();
    if (!current)
        return nullptr;
    try {
        std::rethrow_exception(current);
    } catch (const std::exception& e) {
        if (&e == &error)
            return current;
    } catch (...) {
    }
    return nullptr;
}

} // namespace

void QuyMarkErrorShown(const std::exception& error)
{
    if (std::exception_ptr current = handled(error))
        lastShown() = current;
}

bool QuyErrorWasShown(const std::exception& error)
{
    return QuyErrorWasShown(handled(error));
}

bool QuyErrorWasShown(const std::exception_ptr& error)
{
    return error && error == lastShown();
}
