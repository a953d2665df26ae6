#pragma once

#include "base/currency.h"

#include <QString>

// The amount as the shortest decimal text with the program's decimal separator, no thousands
// separators: 12,5 / 3 / -0,25.
QString QuyCurrToShortText(Currency amount);
