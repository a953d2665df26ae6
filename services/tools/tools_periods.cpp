/*
 * Maps a statistics kind or a federal state to a period of dates. Both functions only choose; the
 * date arithmetic lies in the calendar and care-rule functions they call.
 */
#include "services/tools/tools_periods.h"

#include "base/dates/calendar.h"
#include "base/care_rules.h"
#include "base/dates/periods.h"

TDateTime GetStatistikBeginn(int art, TDateTime date)
{
    const TDateTime monthStart = QuyStartOfMonth(date);
    switch (art) {
    case 2:
        // The date's own month belongs to the period, so two months go back only one: 15 March
        // gives 1 February.
        return QuyIncMonth(monthStart, -1);
    case 6:
        return QuyIncMonth(monthStart, -5);
    case 12:
        return QuyIncMonth(monthStart, -11);
    case 100:
        return QuyStartOfKitaYear(date);
    default:
        return monthStart;
    }
}

void GetEinschulungsZeitraum(int bundeslandId, TDateTime date, TDateTime& from, TDateTime& to)
{
    // The ids 5, 7, 12 and 15 take the standard rule. The callees expect from and to before the
    // date, unlike this function's own parameters.
    switch (bundeslandId) {
    case 1:
        return QuySchoolCohortBW(from, to, date);
    case 2:
        return QuySchoolCohortBY(from, to, date);
    case 3:
        return QuySchoolCohortBE(from, to, date);
    case 4:
        return QuySchoolCohortBB(from, to, date);
    case 6:
        return QuySchoolCohortHH(from, to, date);
    case 8:
        return QuySchoolCohortMV(from, to, date);
    case 9:
        return QuySchoolCohortNI(from, to, date);
    case 10:
        return QuySchoolCohortNW(from, to, date);
    case 11:
        return QuySchoolCohortRP(from, to, date);
    case 13:
        return QuySchoolCohortSN(from, to, date);
    case 14:
        return QuySchoolCohortST(from, to, date);
    case 16:
        return QuySchoolCohortTH(from, to, date);
    default:
        return QuySchoolCohortStandard(from, to, date);
    }
}
