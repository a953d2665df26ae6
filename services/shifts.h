#pragma once

#include "base/dates/date_time.h"
#include "base/fb/query.h"

#include <QString>

// Shifts of the staff: shift templates with their weekdays, a staff member's shift from a date
// on, and the target minutes of the week that follow from the weekly hours.
namespace shifts {

// A shift with the five working days from the start time, 480 minutes and a 45-minute break.
int AddSchicht(fb::Query& query, int kitaId, int gruppeId, const QString& kurz,
               const QString& vonHHMM);

// The statements of a staff member's shifts, kept over a run of days so that each is prepared once.
struct ShiftQueries
{
    explicit ShiftQueries(fb::Transaction* transaction);
    fb::KeptQuery schicht;
    fb::KeptQuery historie;
    fb::KeptQuery geplant;
    fb::KeptQuery offen;
    fb::KeptQuery update;
};

void SetMitSchicht(fb::Query& query, int mitId, TDateTime datum, int schichtId);
void SetMitSchicht(ShiftQueries& queries, int mitId, TDateTime datum, int schichtId);
// Fills empty target minutes of the staff member's week up to the weekly hours.
void DistributeSollMinuten(fb::Query& query, int mitId, TDateTime datum);
void DistributeSollMinuten(ShiftQueries& queries, int mitId, TDateTime datum);

} // namespace shifts
