#include "base/dynamic_library.h"

DynamicLibrary::DynamicLibrary(const QString& fileName, const QString& kind)
    : library_(fileName), fileName_(fileName), kind_(kind)
{
}

bool DynamicLibrary::load(QString* error)
{
    if (library_.load())
        return true;
    if (error)
        *error = QStringLiteral("Die %1 %2 kann nicht geladen werden: %3")
                     .arg(kind_, fileName_, library_.errorString());
    return false;
}

bool DynamicLibrary::complete(QString* error) const
{
    if (missing_.isEmpty())
        return true;
    if (error)
        *error = QStringLiteral("Die %1 %2 ist unvollständig: %3").arg(kind_, fileName_, missing_);
    return false;
}
