#pragma once

#include "base/currency.h"

// The amount rounded to whole cents, halves away from zero: 1.2350 to 1.24, -1.2350 to -1.24.
Currency QuyRoundCurr2(Currency value);
