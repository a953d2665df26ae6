#pragma once

#include "base/currency.h"
#include "base/dates/date_time.h"

#include <QString>

// The texts in which settings keep dates, date-times and amounts. They do not follow the format
// record, so stored settings read the same whatever the formats are.

// "dd.mm.yyyy".
QString QuyParDateText(TDateTime date);
// "dd.mm.yyyy hh:nn:ss", the time left out when it is exactly midnight.
QString QuyParDateTimeText(TDateTime dateTime);
// The shortest decimal text with "," ("2,5" for 2.50, "5" for 5.00, "-0,1234").
QString QuyParCurrencyText(Currency amount);
// A decimal number with "," rounded to ten-thousandths; Default when the text is none.
Currency QuyParTextToCurrency(const QString& text, Currency defaultValue);
