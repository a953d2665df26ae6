// The generator's clock: scenario dates of a fixed year moved into the program's year, random
// birth dates and care periods, and the round robins of doctors, insurers and criteria.

#include "base/dates/calendar.h"
#include "base/dates/date_format.h"
#include "base/dates/holidays.h"
#include "base/dates/periods.h"
#include "base/dates/program_date.h"
#include "base/internal_error.h"
#include "demo/demo_random.h"
#include "demo/dm_demo.h"
#include "services/cache/dm_fast.h"
#include "services/tools/tools_periods.h"

namespace {

const QString Modul = QStringLiteral("dm_Demo");

} // namespace

// Sets the shift that _StrToDemoDate adds and DemoDateToStr takes off again. With noShift the
// scenario keeps its own years.
void TdmDemo::_SetDemoDatum(const QString& text, bool noShift)
{
    // Cleared first, so an unreadable text leaves no usable date from an earlier call behind.
    dateSet_ = false;
    if (text.trimmed().isEmpty()) {
        // An empty text is allowed and means no reference date; from then on _StrToDemoDate
        // raises.
        monthShift_ = 0;
        referenceYearStart_ = TDateTime();
        return;
    }
    const std::optional<TDateTime> date = QuyTryStrToDate(text);
    if (!date)
        QuyRaiseInternalError(Modul, QStringLiteral("_SetDemoDatum(%1) ist falsch.").arg(text));
    referenceYearStart_ = QuyStartOfYear(*date);
    // Both dates are year starts, so the shift is a multiple of 12 and keeps day and month: from
    // 2007 to 2024 it is 204 months, and 01.08.2006 becomes 01.08.2023.
    monthShift_ = noShift ? 0 : QuyFullMonthsBetween(referenceYearStart_, QuyThisYearStart());
    // Ten years either way in the scenario's unshifted years: for 2007 from 01.01.1997 to
    // 01.01.2017.
    windowStart_ = QuyIncMonth(referenceYearStart_, -120);
    windowEnd_ = QuyIncMonth(referenceYearStart_, 120);
    dateSet_ = true;
}

TDateTime TdmDemo::_StrToDemoDate(const QString& text)
{
    if (!dateSet_)
        QuyRaiseInternalError(
            Modul, QStringLiteral("Es darf nicht mit _StrToDemoDate() gearbeitet werden."));
    // An empty text gives the zero date, so callers can pass an open end; the reference date is
    // still required.
    if (text.trimmed().isEmpty())
        return TDateTime();
    const std::optional<TDateTime> date = QuyTryStrToDate(text);
    if (!date)
        QuyRaiseInternalError(Modul, QStringLiteral("_StrToDemoDate(%1) ist falsch.").arg(text));
    return QuyIncMonth(*date, monthShift_);
}

QString TdmDemo::DemoDateToStr(TDateTime date) const
{
    return QuyDateToStr(QuyIncMonth(date, -monthShift_));
}

bool TdmDemo::IsBeforeYearEnd(TDateTime frameDate) const
{
    // The frame date is in scenario years and is shifted before the comparison with the end of the
    // program's year.
    return QuyIncMonth(frameDate, monthShift_) <= QuyEndOfYear(QuySystemDate());
}

TDateTime TdmDemo::RandomWorkdayInMonth(TDateTime date) const
{
    TDateTime day = date + DemoRandom(QuyDaysInMonthOf(date));
    // state_ counts from 1, the index from 0; without a state the first index is used.
    const int stateIndex = state_ > 0 ? state_ - 1 : 0;
    // Searches forward, so a start near the end of the month can end in the next one.
    while (!QuyIsWorkday(2, stateIndex, day))
        day += 1;
    return day;
}

TDateTime TdmDemo::MonthsBack(int n) const
{
    return QuyIncMonth(QuyStartOfMonth(QuySystemDate()), -n);
}

TDateTime TdmDemo::MonthEndAfter(int a, int b) const
{
    if (b == 0)
        return TDateTime();
    // The last day of a span of b months beginning at MonthsBack(a), with b of 0 meaning open. In
    // March 2024, a = 2 and b = 3 give 31.03.2024 for a span from 01.01.2024.
    return QuyEndOfMonth(QuyIncMonth(MonthsBack(a), b - 1));
}

TDateTime TdmDemo::RandomGebU() const
{
    return QuyIncMonth(QuyToday(), -24) + DemoRandom(365);
}

TDateTime TdmDemo::RandomGebK() const
{
    return QuyIncMonth(QuyToday(), -60) + DemoRandom(365);
}

TDateTime TdmDemo::RandomGebH() const
{
    TDateTime from;
    TDateTime to;
    GetEinschulungsZeitraum(state_, QuyToday(), from, to);
    // Doubling the random number spreads the birth dates over about two years, back from the end
    // of the enrolment period.
    return (to + 1) - 2 * DemoRandom(365);
}

TDateTime TdmDemo::_Geb(const QString& type) const
{
    const QString t = type.trimmed().toUpper();
    if (t == QLatin1String("U"))
        return RandomGebU();
    if (t == QLatin1String("K"))
        return RandomGebK();
    if (t == QLatin1String("H"))
        return RandomGebH();
    QuyRaiseInternalError(Modul, QStringLiteral("_Geb:") + type);
}

// The periods of one birth date would join without gap or overlap: "U" ends the day before the
// transition date on which "K" starts, and "H" starts the day after "K" ends. An unknown type
// raises.
void TdmDemo::_GebVonBis(const QString& type, TDateTime& geb, TDateTime& von, TDateTime& bis) const
{
    const QString t = type.trimmed().toUpper();
    if (t == QLatin1String("U")) {
        geb = RandomGebU();
        von = QuyIncMonth(QuyStartOfMonth(geb), 12);
        bis = dmFast()->GetUebergangsdatum(geb) - 1;
    } else if (t == QLatin1String("K")) {
        geb = RandomGebK();
        von = dmFast()->GetUebergangsdatum(geb);
        bis = TdmFast::GetStichtagsdatum(state_, geb);
    } else if (t == QLatin1String("H")) {
        geb = RandomGebH();
        von = TdmFast::GetStichtagsdatum(state_, geb) + 1;
        bis = dmFast()->GetHortEnde(geb);
    } else {
        QuyRaiseInternalError(Modul, QStringLiteral("_GebVonBis:") + type);
    }
}

TDateTime TdmDemo::RandomBirthDate(int n) const
{
    // Gives an age of about n years: n = 4 goes back 60 months and then up to a year forward.
    return QuyIncMonth(QuyToday(), -12 * (n + 1)) + DemoRandom(365);
}

int TdmDemo::nextRound(int& counter, int limit)
{
    // Runs from 1 to limit and back to 1; a counter of 0 gives 1 first. Callers subtract 1 for the
    // array index, so limit must not exceed the array's size.
    counter = counter >= limit ? 1 : counter + 1;
    return counter;
}

int TdmDemo::NextArzt()
{
    return aerzte_[size_t(nextRound(arzt_, 3) - 1)];
}

int TdmDemo::NextKrankenkasse()
{
    return krankenkassen_[size_t(nextRound(krankenkasse_, 3) - 1)];
}

int TdmDemo::NextAnmeldekriterium()
{
    return anmeldekriterien_[size_t(nextRound(anmeldekriterium_, 4) - 1)];
}

int TdmDemo::NextKindKriterium()
{
    return kindKriterien_[size_t(nextRound(kindKriterium_, 4) - 1)];
}

void TdmDemo::GetBundesland(int state, TDemodatenBundesland_Record& row) const
{
    // Without a matching state row stays as the caller passed it.
    for (const TDemodatenBundesland_Record& candidate : DemoBundeslaender())
        if (candidate.State == state)
            row = candidate;
}
