#pragma once

#include "base/dates/date_time.h"

// The day-care calendar rules of the federal states: the end of Kindergarten time (the 31 July
// before school entry), the birth-date window of a school-entry cohort, the end of after-school
// care and the age thresholds of the children's status.

// The 31 July that ends Kindergarten time for a child born on BirthDate.
TDateTime QuyKitaEndBW(TDateTime birthDate);
TDateTime QuyKitaEndBY(TDateTime birthDate);
TDateTime QuyKitaEndBE(TDateTime birthDate);
TDateTime QuyKitaEndBB(TDateTime birthDate);
TDateTime QuyKitaEndHH(TDateTime birthDate);
TDateTime QuyKitaEndNI(TDateTime birthDate);
TDateTime QuyKitaEndNW(TDateTime birthDate);
TDateTime QuyKitaEndNWTable(TDateTime birthDate);
TDateTime QuyKitaEndRP(TDateTime birthDate);
TDateTime QuyKitaEndSN(TDateTime birthDate);
TDateTime QuyKitaEndTH(TDateTime birthDate);
TDateTime QuyKitaEndStandard(TDateTime birthDate);

// The birth dates From..To (both inclusive) of the children who enter school in the calendar
// year of Date.
void QuySchoolCohortBW(TDateTime& from, TDateTime& to, TDateTime date);
void QuySchoolCohortBY(TDateTime& from, TDateTime& to, TDateTime date);
void QuySchoolCohortBE(TDateTime& from, TDateTime& to, TDateTime date);
void QuySchoolCohortBB(TDateTime& from, TDateTime& to, TDateTime date);
void QuySchoolCohortHH(TDateTime& from, TDateTime& to, TDateTime date);
void QuySchoolCohortMV(TDateTime& from, TDateTime& to, TDateTime date);
void QuySchoolCohortNI(TDateTime& from, TDateTime& to, TDateTime date);
void QuySchoolCohortNW(TDateTime& from, TDateTime& to, TDateTime date);
void QuySchoolCohortRP(TDateTime& from, TDateTime& to, TDateTime date);
void QuySchoolCohortSN(TDateTime& from, TDateTime& to, TDateTime date);
void QuySchoolCohortST(TDateTime& from, TDateTime& to, TDateTime date);
void QuySchoolCohortTH(TDateTime& from, TDateTime& to, TDateTime date);
void QuySchoolCohortStandard(TDateTime& from, TDateTime& to, TDateTime date);

// The end of after-school care: 31 July four years after the end of Kindergarten time.
TDateTime QuyHortEnd(TDateTime birthDate);
TDateTime QuyHortEndNW(TDateTime birthDate);
// The last day of the birth month in the year of the 14th birthday.
TDateTime QuyEndOfMonthAge14(TDateTime birthDate);

// The age thresholds of the children's status: the date plus 21, 34, 46 or 60 months.
TDateTime QuyIncMonth21(TDateTime date);
TDateTime QuyIncMonth34(TDateTime date);
TDateTime QuyIncMonth46(TDateTime date);
TDateTime QuyIncMonth60(TDateTime date);
