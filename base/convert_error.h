#pragma once

#include "base/errors.h"

// A text that cannot be read as the requested value, or a format that does not fit its
// arguments.
class QuyConvertError : public QuyException
{
public:
    using QuyException::QuyException;
};
