#pragma once

#include "base/currency.h"
#include "base/fb/data_set.h"
#include "base/fb/query.h"

// The Saxony-Anhalt cap of a contract row: SANHALT_60VON -1 makes the contribution 0; a fee kind
// limits it to 60 % of that kind's fee for the same income, to the cent. The fee procedure does
// not know the cap, so whoever writes BEITRAG applies it afterwards. Runs on the caller's
// transaction; a row without cap, or with 0, stays as it is.
void ApplySAnhalt60Cap(fb::DataSet& dataSet, fb::Query& query, int kindHisId);
