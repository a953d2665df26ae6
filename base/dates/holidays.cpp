/*
 * Determines the German public holidays of each federal state and derives day marks, working-day
 * tests, counts and a calendar day record from them. QuyHolidayName is the centre: it looks at the
 * days that move with Easter, then at the table of fixed days, then at the one remaining special
 * day, and an empty name means no holiday. The other functions turn a date into a day of the year,
 * ask for that name and add their weekend rule. A state index is both the row in the state table
 * and the bit number in a set of states.
 */
#include "base/dates/holidays.h"

#include "base/dates/calendar.h"
#include "base/dates/date_format.h"

#include <array>

namespace {

struct StateRow
{
    const char* abbreviation;
    const char* name;
};

// The order has to match the enum State below, since the same index selects the row here and the
// bit in a holiday's set.
const std::array<StateRow, QuyStateCount> States = {{
    {"BW", "Baden-Württemberg"},
    {"BY", "Bayern"},
    {"BE", "Berlin"},
    {"BB", "Brandenburg"},
    {"HB", "Bremen"},
    {"HH", "Hamburg"},
    {"HE", "Hessen"},
    {"MV", "Mecklenburg-Vorpommern"},
    {"NI", "Niedersachsen"},
    {"NW", "Nordrhein-Westfalen"},
    {"RP", "Rheinland-Pfalz"},
    {"SL", "Saarland"},
    {"SN", "Sachsen"},
    {"ST", "Sachsen-Anhalt"},
    {"SH", "Schleswig-Holstein"},
    {"TH", "Thüringen"},
}};

enum State
{
    BW,
    BY,
    BE,
    BB,
    HB,
    HH,
    HE,
    MV,
    NI,
    NW,
    RP,
    SL,
    SN,
    ST,
    SH,
    TH
};

constexpr quint16 bit(State s)
{
    return quint16(1u << s);
}

// One bit for each of the 16 states, which fills a quint16 exactly; applies also uses this value
// as the mark for a nationwide holiday.
constexpr quint16 AllStates = 0xFFFF;

bool inSet(quint16 states, int stateIndex)
{
    // The range test comes first because shifting by a negative or too large count is undefined.
    // An index outside the table belongs to no set.
    return stateIndex >= 0 && stateIndex < QuyStateCount && (states >> stateIndex) & 1u;
}

struct FixedHoliday
{
    int month;
    int day;
    const char* name;
    quint16 states;
    // The first year the holiday is kept (0: always), and one single year in which it is kept
    // in every state.
    int fromYear = 0;
    // The default 0 matches no year in use.
    int everywhereInYear = 0;
};

// A day may have several rows when states joined at different times. For 31 October in Hamburg no
// row applies in 2016, the first one does in 2017 through its single year, and the second one does
// from 2018 on.
const FixedHoliday FixedHolidays[] = {
    {1, 1, "Neujahr", AllStates},
    {5, 1, "Maifeiertag", AllStates},
    {10, 3, "Tag der Einheit", AllStates},
    {12, 25, "Weihnachten", AllStates},
    {12, 26, "Weihnachten", AllStates},
    {1, 6, "Heilige Drei Könige", quint16(bit(BW) | bit(BY) | bit(ST))},
    {8, 15, "Mariä Aufnahme", quint16(bit(BY) | bit(SL))},
    {10, 31, "Reformationstag", quint16(bit(BB) | bit(MV) | bit(SN) | bit(ST) | bit(TH)), 0, 2017},
    {10, 31, "Reformationstag", quint16(bit(HB) | bit(HH) | bit(NI) | bit(SH)), 2018},
    {11, 1, "Allerheiligen", quint16(bit(BW) | bit(BY) | bit(NW) | bit(RP) | bit(SL))},
    {3, 8, "Frauentag", bit(BE), 2019},
    {3, 8, "Frauentag", bit(MV), 2023},
    {9, 20, "Weltkindertag", bit(TH), 2019},
};

bool applies(const FixedHoliday& h, int year, int stateIndex)
{
    // Comes before the other tests, since in that year neither the first year nor the set of
    // states counts.
    if (year == h.everywhereInYear)
        return true;
    if (year < h.fromYear)
        return false;
    // The comparison with AllStates is more than a shortcut: it keeps nationwide holidays valid
    // for a state index outside the table, which inSet would refuse.
    return h.states == AllStates || inSet(h.states, stateIndex);
}

QString easterHolidayName(int year, int dayOfYear, int stateIndex)
{
    // Days after Easter Sunday, negative before it. In 2024 Easter is day 91, so day 151, 30 May,
    // has offset 60.
    const int offset = dayOfYear - QuyEasterDayOfYear(year);
    switch (offset) {
    case -2:
        return QStringLiteral("Karfreitag");
    case 0:
        return QStringLiteral("Ostersonntag");
    case 1:
        return QStringLiteral("Ostermontag");
    case 39:
        return QStringLiteral("Himmelfahrt");
    case 49:
        return QStringLiteral("Pfingstsonntag");
    case 50:
        return QStringLiteral("Pfingstmontag");
    case 60:
        if (inSet(quint16(bit(BW) | bit(BY) | bit(HE) | bit(NW) | bit(RP) | bit(SL)), stateIndex))
            return QStringLiteral("Fronleichnam");
        return QString();
    default:
        return QString();
    }
}

// The Wednesday before 23 November.
int repentanceDayOfYear(int year)
{
    // Starts on 22 November and goes back at most six days, so the result lies between the 16th
    // and the 22nd. In 2024 the 22nd is a Friday and the result is the 20th.
    int day = QuyDayOfYear(year, 11, 22);
    while (QuyWeekdayYD(year, day) != 3)
        --day;
    return day;
}

} // namespace

QString QuyStateAbbreviation(int stateIndex)
{
    if (stateIndex < 0 || stateIndex >= QuyStateCount)
        return QString::fromLatin1(States[0].abbreviation);
    return QString::fromLatin1(States[stateIndex].abbreviation);
}

QString QuyStateName(int stateIndex)
{
    if (stateIndex < 0 || stateIndex >= QuyStateCount)
        return QString::fromLatin1(States[0].abbreviation);
    // Read as UTF-8 because names such as "Thüringen" hold umlauts; the abbreviations are plain
    // ASCII.
    return QString::fromUtf8(States[stateIndex].name);
}

// Finds the Easter full moon as a day of March and takes the Sunday after it. For 2024: golden 11,
// skippedLeapYears 3, moonCorrection 1, epact 139 % 30 = 19, fullMoon 25, sundayKey 2517, marchDay
// 25 + 7 - 1 = 31, and the result is 59 + 1 + 31 = 91.
int QuyEasterDayOfYear(int year)
{
    const int golden = year % 19 + 1;
    const int century = year / 100 + 1;
    const int skippedLeapYears = 3 * century / 4 - 12;
    const int moonCorrection = (8 * century + 5) / 25 - 5;
    const int sundayKey = 5 * year / 4 - skippedLeapYears - 10;
    int epact = (11 * golden + 20 + moonCorrection - skippedLeapYears) % 30;
    // The remainder in C++ keeps the sign of the dividend, so a negative one is brought back into
    // 0 to 29.
    if (epact < 0)
        epact += 30;
    if ((epact == 25 && golden > 11) || epact == 24)
        ++epact;
    int fullMoon = 44 - epact;
    // A full moon before 21 March is too early for Easter; the next one is taken.
    if (fullMoon < 21)
        fullMoon += 30;
    // Moves on by 1 to 7 days, so a full moon on a Sunday gives the Sunday after. The value may
    // pass 31: 51 means 20 April.
    const int marchDay = fullMoon + 7 - (sundayKey + fullMoon) % 7;
    return 59 + (QuyIsLeapYear(year) ? 1 : 0) + marchDay;
}

QString QuyHolidayName(int year, int dayOfYear, int stateIndex)
{
    // Easter days win over fixed ones on the same date: on 1 May 2008 the name is "Himmelfahrt",
    // not "Maifeiertag".
    const QString easter = easterHolidayName(year, dayOfYear, stateIndex);
    if (!easter.isEmpty())
        return easter;
    for (const FixedHoliday& h : FixedHolidays)
        if (QuyDayOfYear(year, h.month, h.day) == dayOfYear && applies(h, year, stateIndex))
            return QString::fromUtf8(h.name);
    if (stateIndex == SN && dayOfYear == repentanceDayOfYear(year))
        return QStringLiteral("Buß-und Bettag");
    return QString();
}

QString QuyDayMark(int year, int month, int day, int stateIndex, bool withHolidays)
{
    const int dayOfYear = QuyDayOfYear(year, month, day);
    // The holiday mark goes before the weekend marks, so Easter Sunday gives "FT" and not "So".
    if (withHolidays && !QuyHolidayName(year, dayOfYear, stateIndex).isEmpty())
        return QStringLiteral("FT");
    switch (QuyWeekdayYD(year, dayOfYear)) {
    case 0:
        return QStringLiteral("So");
    case 6:
        return QStringLiteral("Sa");
    default:
        return QString();
    }
}

QString QuyDayMarkOfDate(bool withHolidays, int stateIndex, TDateTime date)
{
    int year, month, day;
    date.decodeDate(year, month, day);
    return QuyDayMark(year, month, day, stateIndex, withHolidays);
}

bool QuyIsWorkingDay(int stateIndex, TDateTime date)
{
    // An empty mark means neither holiday nor weekend, so Saturdays are not working days here.
    return QuyDayMarkOfDate(true, stateIndex, date).isEmpty();
}

bool QuyIsWorkingDayEverywhere(TDateTime date)
{
    for (int state = 0; state < QuyStateCount; ++state)
        if (!QuyIsWorkingDay(state, date))
            return false;
    return true;
}

// A date that is already a working day comes back unchanged. A holiday in a single state is enough
// to move on; 25.12.2024 gives 27.12.2024.
TDateTime QuyNextWorkingDay(TDateTime date)
{
    while (!QuyIsWorkingDayEverywhere(date))
        date += 1;
    return date;
}

// Mode 0 leaves out holidays only, mode 1 also Sundays, mode 2 also Saturdays. With any other mode
// every day counts, holidays included.
bool QuyIsWorkday(int mode, int stateIndex, TDateTime date)
{
    if (mode < 0 || mode > 2)
        return true;
    int year, month, day;
    date.decodeDate(year, month, day);
    const int dayOfYear = QuyDayOfYear(year, month, day);
    if (!QuyHolidayName(year, dayOfYear, stateIndex).isEmpty())
        return false;
    const int weekday = QuyWeekdayYD(year, dayOfYear);
    if (mode >= 1 && weekday == 0)
        return false;
    return !(mode == 2 && weekday == 6);
}

// Covers the whole month of the date, whatever its day. December 2024 in mode 2 has 22 days from
// Monday to Friday, less the 25th and 26th, so 20.
int QuyWorkdaysInMonth(int mode, int stateIndex, TDateTime date)
{
    int year, month, day;
    date.decodeDate(year, month, day);
    const TDateTime first = TDateTime::encodeDate(year, month, 1);
    int count = 0;
    for (int i = 0; i < QuyDaysInMonth(year, month); ++i)
        if (QuyIsWorkday(mode, stateIndex, first + i))
            ++count;
    return count;
}

int QuyCountWorkingDays(int stateIndex, TDateTime from, TDateTime to)
{
    int count = 0;
    // Both ends count. Dropping the times keeps the last day in even when its time is earlier than
    // that of the start; an end before the start gives 0.
    for (TDateTime d = from.datePart(); d <= to.datePart(); d += 1)
        if (QuyIsWorkingDay(stateIndex, d))
            ++count;
    return count;
}

TQuyKalenderTagRecord QuyCalendarDayInfo(int stateIndex, TDateTime date)
{
    TQuyKalenderTagRecord r;
    r.Date = date;
    r.Region = quint8(stateIndex);
    int year, month, day;
    date.decodeDate(year, month, day);
    r.Year = quint16(year);
    r.Month = quint16(month);
    r.Day = quint16(day);
    r.DayOfYear = QuyDayOfYear(year, month, day);
    r.DaysInMonth = QuyDaysInMonth(year, month);
    // Needs DayOfYear, so that field is filled before this step.
    r.HolidayName = QuyHolidayName(year, r.DayOfYear, stateIndex);
    r.IsHoliday = !r.HolidayName.isEmpty();
    r.Weekday = QuyWeekdayOfYMD(year, month, day);
    int week, weekYear;
    QuyDecodeWeek(date, week, weekYear);
    r.Week = quint16(week);
    r.WeekYear = quint16(weekYear);
    // Accepts both usual numbers for Sunday, 0 and 7.
    r.IsSunday = r.Weekday == 0 || r.Weekday == 7;
    r.IsSaturday = r.Weekday == 6;
    r.IsWorkingDay = !r.IsHoliday && !r.IsSaturday && !r.IsSunday;
    r.DateText = QuyDateToStr(date);
    r.WeekdayName = QuyWeekdayNameOf(r.Weekday);
    r.WeekdayShort = QuyWeekdayShortOf(r.Weekday);
    // Uses the year the week belongs to, which around New Year can differ from the year of the
    // date; QuyWeekText writes the latter.
    r.WeekText = QStringLiteral("%1/%2").arg(week, 2, 10, QLatin1Char('0')).arg(weekYear);
    return r;
}
