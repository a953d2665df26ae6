#pragma once

#include "base/dates/date_time.h"
#include "services/tables/dta_rows.h"

#include <QString>

// A new header for an export run with a fresh id and what every run stamps on it: its date and
// name, when and by whom it was made, and the status "T" for a test run, else "A".
TDtaKopf NewRunHeader(const TDateTime& datum, const QString& bez, const TDateTime& erstelltAm,
                      int erstelltVon, bool testRun);
