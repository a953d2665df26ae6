#pragma once

#include "base/dates/date_time.h"

class TdmBeitrag;

// The fee targets of every child (of the current institution when the program is restricted to
// one) up to Bis, in the fee module's transaction. Children are committed in batches; a run that
// is cancelled or ended by an error keeps every child finished before, and a failed child keeps
// nothing. The run's setting "BV_JAHRESSOLL_<year>" is committed only with a run that finished.
// False when households are locked, the user cancelled or a database error ended the run;
// nothing stays uncommitted.
bool CreateYearlyTargets(TdmBeitrag& beitrag, bool report, TDateTime bis);
