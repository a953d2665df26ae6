/*
 * Works out care and school dates from birth dates under rules that differ by the suffix of the
 * function. The QuyKitaEnd functions map a birth date to a 31 July; the QuySchoolCohort functions
 * go the other way, from a date's year to the first and last birth date of the children concerned.
 * Where a rule has a single cut-off month, both directions use the same one, and a change to one
 * side must be made on the other. Years in which a cut-off moved are written out as fixed ranges.
 */
#include "base/care_rules.h"

#include "base/dates/calendar.h"

namespace {

// A parameter named date hides this helper, so a function that calls it needs another name for its
// own parameter.
TDateTime date(int year, int month, int day)
{
    return TDateTime::encodeDate(year, month, day);
}

TDateTime julyThirtyFirst(int year)
{
    return date(year, 7, 31);
}

// Kindergarten ends in the seventh summer for births from the cut-off month on, else in the
// sixth.
TDateTime kitaEndByCutOff(TDateTime birthDate, int cutOffMonth)
{
    // Example with cut-off 10: a birth on 30 September 2010 gives 31 July 2016, one on 1 October
    // 2010 gives 31 July 2017.
    const int years = birthDate.month() >= cutOffMonth ? 7 : 6;
    return julyThirtyFirst(birthDate.year() + years);
}

// One year of birth dates starting with the first of the month in year Y-7.
void cohortFrom(TDateTime& from, TDateTime& to, TDateTime d, int month)
{
    // Example: a date in 2015 and month 10 give 1 October 2008 to 30 September 2009, the births
    // for which kitaEndByCutOff yields 2015.
    from = date(d.year() - 7, month, 1);
    to = QuyIncMonth(from, 12) - 1;
}

// One step of a moving cut-off: births up to and including the day leave in the summer of the
// year.
struct CutOffStep
{
    TDateTime lastBirthDate;
    int endYear;
};

} // namespace

TDateTime QuyKitaEndBW(TDateTime birthDate)
{
    return kitaEndByCutOff(birthDate, 10);
}

TDateTime QuyKitaEndBY(TDateTime birthDate)
{
    return kitaEndByCutOff(birthDate, 10);
}

TDateTime QuyKitaEndBE(TDateTime birthDate)
{
    // Before October 2011 the whole calendar year of birth counts: January and December 2010 both
    // give 2016.
    if (birthDate < date(2011, 10, 1))
        return julyThirtyFirst(birthDate.year() + 6);
    return kitaEndByCutOff(birthDate, 10);
}

TDateTime QuyKitaEndBB(TDateTime birthDate)
{
    return kitaEndByCutOff(birthDate, 10);
}

TDateTime QuyKitaEndHH(TDateTime birthDate)
{
    return kitaEndByCutOff(birthDate, 7);
}

TDateTime QuyKitaEndNI(TDateTime birthDate)
{
    // The cut-off moved from July to October in two steps.
    if (birthDate < date(2003, 7, 1))
        return kitaEndByCutOff(birthDate, 7);
    // Thirteen months of births, July 2003 to July 2004, share the summer of 2010.
    if (birthDate < date(2004, 8, 1))
        return julyThirtyFirst(2010);
    if (birthDate < date(2005, 9, 1))
        return julyThirtyFirst(2011);
    return kitaEndByCutOff(birthDate, 10);
}

TDateTime QuyKitaEndNW(TDateTime birthDate)
{
    return QuyKitaEndNWTable(birthDate);
}

TDateTime QuyKitaEndNWTable(TDateTime birthDate)
{
    // The cut-off moved from July to October month by month, one school year each.
    if (birthDate < date(2000, 7, 1))
        return kitaEndByCutOff(birthDate, 7);
    // Births from 1 July 2000 up to each of these days.
    const CutOffStep steps[] = {
        {date(2001, 7, 31), 2007}, {date(2002, 7, 31), 2008}, {date(2003, 8, 31), 2009},
        {date(2004, 8, 31), 2010}, {date(2005, 9, 30), 2011},
    };
    // The steps must stay in ascending order, as the first one that fits decides. Example: 15
    // August 2003 lies after the first two days and within the third, so it gives 2009.
    for (const CutOffStep& step : steps)
        if (birthDate.datePart() <= step.lastBirthDate)
            return julyThirtyFirst(step.endYear);
    return kitaEndByCutOff(birthDate, 10);
}

TDateTime QuyKitaEndRP(TDateTime birthDate)
{
    return kitaEndByCutOff(birthDate, 9);
}

TDateTime QuyKitaEndSN(TDateTime birthDate)
{
    return kitaEndByCutOff(birthDate, 7);
}

TDateTime QuyKitaEndTH(TDateTime birthDate)
{
    return kitaEndByCutOff(birthDate, 8);
}

TDateTime QuyKitaEndStandard(TDateTime birthDate)
{
    return kitaEndByCutOff(birthDate, 7);
}

void QuySchoolCohortBW(TDateTime& from, TDateTime& to, TDateTime date)
{
    cohortFrom(from, to, date, 10);
}

void QuySchoolCohortBY(TDateTime& from, TDateTime& to, TDateTime date)
{
    cohortFrom(from, to, date, 10);
}

void QuySchoolCohortBE(TDateTime& from, TDateTime& to, TDateTime d)
{
    const int year = d.year();
    // The counterpart of QuyKitaEndBE: whole calendar years up to 2016, a short cohort of nine
    // months in 2017, then years starting in October.
    if (year <= 2016) {
        from = date(year - 6, 1, 1);
        to = date(year - 6, 12, 31);
    } else if (year == 2017) {
        from = date(2011, 1, 1);
        to = date(2011, 9, 30);
    } else {
        cohortFrom(from, to, d, 10);
    }
}

void QuySchoolCohortBB(TDateTime& from, TDateTime& to, TDateTime date)
{
    cohortFrom(from, to, date, 10);
}

void QuySchoolCohortHH(TDateTime& from, TDateTime& to, TDateTime date)
{
    cohortFrom(from, to, date, 7);
}

// Month 7 makes this the reverse of QuyKitaEndStandard.
void QuySchoolCohortMV(TDateTime& from, TDateTime& to, TDateTime date)
{
    cohortFrom(from, to, date, 7);
}

void QuySchoolCohortNI(TDateTime& from, TDateTime& to, TDateTime d)
{
    // The three written-out cohorts span thirteen months each and join without a gap, moving the
    // start from July 2003 to September 2005.
    switch (d.year()) {
    case 2010:
        from = date(2003, 7, 1);
        to = date(2004, 7, 31);
        break;
    case 2011:
        from = date(2004, 8, 1);
        to = date(2005, 8, 31);
        break;
    case 2012:
        from = date(2005, 9, 1);
        to = date(2006, 9, 30);
        break;
    default:
        cohortFrom(from, to, d, d.year() < 2010 ? 6 : 10);
    }
}

void QuySchoolCohortNW(TDateTime& from, TDateTime& to, TDateTime d)
{
    // The cohorts of 2007 to 2011 end on the very days listed in QuyKitaEndNWTable; the two tables
    // must be changed together.
    switch (d.year()) {
    case 2007:
        from = date(2000, 7, 1);
        to = date(2001, 7, 31);
        break;
    case 2008:
        from = date(2001, 8, 1);
        to = date(2002, 7, 31);
        break;
    case 2009:
        from = date(2002, 8, 1);
        to = date(2003, 8, 31);
        break;
    case 2010:
        from = date(2003, 9, 1);
        to = date(2004, 8, 31);
        break;
    case 2011:
        from = date(2004, 9, 1);
        to = date(2005, 9, 30);
        break;
    case 2012:
        from = date(2005, 10, 1);
        to = date(2006, 9, 30);
        break;
    default:
        cohortFrom(from, to, d, d.year() < 2007 ? 6 : 10);
    }
}

void QuySchoolCohortRP(TDateTime& from, TDateTime& to, TDateTime date)
{
    cohortFrom(from, to, date, 9);
}

void QuySchoolCohortSN(TDateTime& from, TDateTime& to, TDateTime date)
{
    cohortFrom(from, to, date, 7);
}

void QuySchoolCohortST(TDateTime& from, TDateTime& to, TDateTime date)
{
    cohortFrom(from, to, date, 7);
}

void QuySchoolCohortTH(TDateTime& from, TDateTime& to, TDateTime date)
{
    cohortFrom(from, to, date, 8);
}

void QuySchoolCohortStandard(TDateTime& from, TDateTime& to, TDateTime date)
{
    cohortFrom(from, to, date, 7);
}

TDateTime QuyHortEnd(TDateTime birthDate)
{
    // Four years after the end of kindergarten. Example: a birth in August 2010 gives 2017 there
    // and 31 July 2021 here.
    return julyThirtyFirst(QuyKitaEndStandard(birthDate).year() + 4);
}

TDateTime QuyHortEndNW(TDateTime birthDate)
{
    // Follows the stepped table, so births in the years of the moving cut-off can end in another
    // year than under QuyHortEnd.
    return julyThirtyFirst(QuyKitaEndNW(birthDate).year() + 4);
}

TDateTime QuyEndOfMonthAge14(TDateTime birthDate)
{
    const int year = birthDate.year() + 14;
    const int month = birthDate.month();
    // The month length is taken in the target year: a birth on 29 February 2004 gives 28 February
    // 2018.
    return date(year, month, QuyDaysInMonth(year, month));
}

TDateTime QuyIncMonth21(TDateTime date)
{
    return QuyIncMonth(date, 21);
}

TDateTime QuyIncMonth34(TDateTime date)
{
    return QuyIncMonth(date, 34);
}

TDateTime QuyIncMonth46(TDateTime date)
{
    return QuyIncMonth(date, 46);
}

TDateTime QuyIncMonth60(TDateTime date)
{
    return QuyIncMonth(date, 60);
}
