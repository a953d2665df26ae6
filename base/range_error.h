#pragma once

#include "base/errors.h"

// A value outside the range an operation accepts (a setting it cannot work with, a missing
// file it was given); raised by checks that end an operation before it starts.
class QuyRangeError : public QuyException
{
public:
    using QuyException::QuyException;
};
