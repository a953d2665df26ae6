#pragma once

#include <exception>

// Errors the user has already seen. A handler that shows an error and rethrows it with `throw;`
// marks it, so a handler further up that catches the same exception shows nothing more.

// Marks the exception being handled, when `error` is that exception (called inside a handler).
void QuyMarkErrorShown(const std::exception& error);
// Whether the exception was marked: `error` as the exception being handled, or a caught pointer.
bool QuyErrorWasShown(const std::exception& error);
bool QuyErrorWasShown(const std::exception_ptr& error);
