/*
 * Turns a failed load or a missing function into a German message, which is passed out only if the
 * caller gave an error pointer.
 */
#include "base/dynamic_library.h"

DynamicLibrary::DynamicLibrary(const QString& fileName, const QString& subject)
    : library_(fileName), subject_(subject)
{
}

bool DynamicLibrary::load(QString* error)
{
    if (library_.load())
        return true;
    if (error)
        *error = subject_ + QStringLiteral(" kann nicht geladen werden: ") + library_.errorString();
    return false;
}

bool DynamicLibrary::complete(QString* error) const
{
    // resolve() recorded only the first missing function here.
    if (missing_.isEmpty())
        return true;
    if (error)
        *error = subject_ + QStringLiteral(" ist unvollständig: ") + missing_;
    return false;
}
