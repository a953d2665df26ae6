#pragma once

#include "base/currency.h"
#include "base/dates/date_time.h"
#include "base/fb/query.h"

#include <QString>

// The Saxony-Anhalt cap of a contract row (SANHALT_60VON): -1 makes the contribution 0; a fee
// kind limits it to 60 % of that kind's fee for the same income, to the cent; 0 is no cap. The
// fee procedure does not know the cap, so whoever writes BEITRAG applies it afterwards.

// What the fee kind is priced with.
struct SAnhaltFeeBasis
{
    int kitaId = 0;
    TDateTime datum;
    Currency einkommen;
    QString freistell;
    Currency maxBeitrag;
    int personen = 0;
};

// The contribution under the cap.
Currency SAnhalt60Capped(fb::Query& query, int kappung, const SAnhaltFeeBasis& basis,
                         Currency beitrag);
// Caps the stored contribution of the row by its own income data; on the caller's transaction.
void ApplySAnhalt60Cap(fb::Query& query, int kindHisId);
