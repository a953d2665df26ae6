/*
 * Keeps the program date and the period boundaries derived from it in one static record. The
 * getters go through ready(), which on first use reads the date and fills the cache; later calls
 * return the stored values. The real clock passes through QuyClockNow, so a moment set with
 * QuyFixClock reaches both the default program date and the time of day added by the "now"
 * routines.
 */
#include "base/dates/program_date.h"

#include "base/command_line.h"
#include "base/dates/calendar.h"
#include "base/dates/date_format.h"
#include "base/dates/periods.h"

#include <QDate>

namespace {

// Apart from the flag, the fields follow from systemDate and are refilled together, so they
// describe the same day.
struct ProgramDate
{
    bool initialised = false;
    TDateTime systemDate;
    TDateTime today;
    TDateTime thisMonthStart;
    TDateTime thisMonthEnd;
    TDateTime nextMonthStart;
    TDateTime prevMonthStart;
    TDateTime thisYearStart;
    TDateTime thisYearEnd;
    TDateTime prevYearStart;
    TDateTime prevYearEnd;
    TDateTime nextYearStart;
    TDateTime nextYearEnd;
    TDateTime thisKitaYearStart;
    TDateTime thisKitaYearEnd;
    TDateTime nextKitaYearStart;
};

// A function-local static is built on the first call, so the record exists whenever it is asked
// for.
ProgramDate& state()
{
    static ProgramDate s;
    return s;
}

const ProgramDate& ready()
{
    if (!state().initialised)
        QuyInitSystemDate();
    return state();
}

// Empty while the real clock runs.
std::optional<TDateTime>& fixedClock()
{
    static std::optional<TDateTime> moment;
    return moment;
}

// After midnight the time starts again at 0:00 on the same program date, so later moments can
// compare as earlier ones.
TDateTime withClockTime(TDateTime date)
{
    return date.datePart() + QuyClockNow().timePart().value();
}

} // namespace

TDateTime QuyReadSystemDate()
{
    const QString value = QuyCmdLineValueUpper(QStringLiteral("/Systemdatum="));
    if (!value.isEmpty()) {
        // The German form is tried first, then the ISO form; a value that fits neither falls
        // through to the clock's date without a message.
        if (const auto date = QuyTryStrToDate(value, FormatSettings::german()))
            return *date;
        const QDate iso = QDate::fromString(value, QStringLiteral("yyyy-MM-dd"));
        if (iso.isValid())
            return TDateTime::fromQDate(iso);
    }
    return QuyClockNow().datePart();
}

void QuyInitSystemDate()
{
    state().systemDate = QuyReadSystemDate();
    // Must be set before the cache is filled: QuyInitDateCache asks QuySystemDate, which goes
    // through ready() and would otherwise start this initialisation again without end.
    state().initialised = true;
    QuyInitDateCache();
}

TDateTime QuySystemDate()
{
    return ready().systemDate;
}

TDateTime QuySystemNow()
{
    return withClockTime(QuySystemDate());
}

TDateTime QuyClockNow()
{
    return fixedClock().value_or(TDateTime::currentDateTime());
}

// A program date already read stays as it is; QuyInitSystemDate must run afterwards for it to
// follow the new moment.
void QuyFixClock(std::optional<TDateTime> moment)
{
    fixedClock() = moment;
}

// Works from the stored program date and does not read the command line again once that date is
// set.
void QuyInitDateCache()
{
    ProgramDate& s = state();
    const TDateTime today = QuySystemDate();
    s.today = today;
    s.thisMonthStart = QuyStartOfMonth(today);
    s.thisMonthEnd = QuyEndOfMonth(today);
    // Builds on thisMonthEnd, as prevYearEnd below builds on thisYearStart, so those must be
    // assigned first.
    s.nextMonthStart = s.thisMonthEnd + 1;
    s.prevMonthStart = QuyStartOfPrevMonth(today);
    s.thisYearStart = QuyStartOfYear(today);
    s.thisYearEnd = QuyEndOfYear(today);
    s.prevYearStart = QuyStartOfPrevYear(today);
    s.prevYearEnd = s.thisYearStart - 1;
    s.nextYearStart = QuyStartOfNextYear(today);
    s.nextYearEnd = QuyEndOfNextYear(today);
    s.thisKitaYearStart = QuyStartOfKitaYear(today);
    s.thisKitaYearEnd = QuyEndOfKitaYear(today);
    s.nextKitaYearStart = QuyStartOfNextKitaYear(today);
}

TDateTime QuyToday()
{
    return ready().today;
}

TDateTime QuyNow()
{
    return withClockTime(QuyToday());
}

TDateTime QuyThisMonthStart()
{
    return ready().thisMonthStart;
}

TDateTime QuyThisMonthEnd()
{
    return ready().thisMonthEnd;
}

TDateTime QuyNextMonthStart()
{
    return ready().nextMonthStart;
}

TDateTime QuyPrevMonthStart()
{
    return ready().prevMonthStart;
}

TDateTime QuyThisYearStart()
{
    return ready().thisYearStart;
}

TDateTime QuyThisYearEnd()
{
    return ready().thisYearEnd;
}

TDateTime QuyPrevYearStart()
{
    return ready().prevYearStart;
}

TDateTime QuyPrevYearEnd()
{
    return ready().prevYearEnd;
}

TDateTime QuyNextYearStart()
{
    return ready().nextYearStart;
}

TDateTime QuyNextYearEnd()
{
    return ready().nextYearEnd;
}

TDateTime QuyThisKitaYearStart()
{
    return ready().thisKitaYearStart;
}

TDateTime QuyThisKitaYearEnd()
{
    return ready().thisKitaYearEnd;
}

TDateTime QuyNextKitaYearStart()
{
    return ready().nextKitaYearStart;
}

TDateTime QuyMonthEndOrToday(int month, int year)
{
    // The fallback is the program date itself, not the end of its month.
    if (month < 1 || month > 12)
        return QuySystemDate();
    return QuyEncodeMonthEnd(year, month);
}
