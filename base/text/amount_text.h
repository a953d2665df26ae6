#pragma once

#include "base/currency.h"

#include <QString>

// Amounts read from files, where a wrong value must stop the reading rather than become 0 or
// wrap around.

// A German amount text ("." thousands separators dropped, "," decimals) as Currency; empty, a
// lone "+" or "-" give 0. A text that is no number ("NaN", "inf" included) raises
// QuyConvertError, a number outside the range of Currency ("1e400") CurrencyRangeError.
Currency QuyStrToCurrChecked(const QString& text);
