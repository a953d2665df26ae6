#pragma once

#include "base/dates/date_time.h"
#include "base/fb/query.h"

#include <QString>
#include <optional>
#include <vector>

// Shifts of the staff: shift templates with their weekdays, a staff member's shift from a date
// on, and the target minutes of the week that follow from the weekly hours.
namespace shifts {

// A shift with the five working days from the start time, 480 minutes and a 45-minute break.
int AddSchicht(fb::Query& query, int kitaId, int gruppeId, const QString& kurz,
               const QString& vonHHMM);

// The statements of a staff member's shifts, kept over a run of days so that each is prepared once.
// The employment rows of a staff member are read once for the run: attendance leaves them alone.
struct ShiftQueries
{
    explicit ShiftQueries(fb::Transaction* transaction);
    fb::KeptQuery schicht;
    fb::KeptQuery historie;
    fb::KeptQuery geplant;
    fb::KeptQuery offen;
    fb::KeptQuery update;

    struct Employment
    {
        std::optional<TDateTime> von;
        std::optional<TDateTime> bis; // none: open-ended
        int weeklyMinutes = 0;
    };
    int employmentsOf = 0;               // the staff member whose rows these are, 0 for none
    std::vector<Employment> employments; // newest id first
};

void SetMitSchicht(fb::Query& query, int mitId, TDateTime datum, int schichtId);
void SetMitSchicht(ShiftQueries& queries, int mitId, TDateTime datum, int schichtId);
// Fills empty target minutes of the staff member's week up to the weekly hours.
void DistributeSollMinuten(fb::Query& query, int mitId, TDateTime datum);
void DistributeSollMinuten(ShiftQueries& queries, int mitId, TDateTime datum);

} // namespace shifts
