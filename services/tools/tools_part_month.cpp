/*
 * Reduces a monthly amount to the part charged for an incomplete month, with one function per
 * rule. Day counts come from the caller or the calendar; centShare and exactShare then scale the
 * raw integer of the amount and round it through divRound. The rules with a capped 20- or 30-day
 * month go through cappedDays and shareOfCap first. Where a factor is set, it is a double computed
 * beside the money, so amount times factor can differ from the returned value by the rounding.
 */
#include "services/tools/tools_part_month.h"

#include "base/dates/calendar.h"
#include "base/dates/holidays.h"
#include "base/dates/periods.h"

#include <algorithm>

namespace {

// Raw units in one cent: with a scale of 10000 this is 100, and 12.50 is held as 125000.
constexpr qint64 rawCent = Currency::Scale / 100;

// numerator / denominator rounded half away from zero; denominator > 0.
qint64 divRound(qint64 numerator, qint64 denominator)
{
    const qint64 quotient = numerator / denominator;
    const qint64 rest = numerator % denominator;
    // The direction of rounding comes from the numerator, since the quotient may already be 0 and
    // carry no sign: -1 / 2 has quotient 0 and rest -1 and becomes -1.
    if (2 * (rest < 0 ? -rest : rest) >= denominator)
        return quotient + (numerator < 0 ? -1 : 1);
    return quotient;
}

// amount × multiplier / divisor, exact to a ten-thousandth.
Currency exactShare(Currency amount, qint64 multiplier, qint64 divisor)
{
    return Currency::fromRaw(divRound(amount.raw() * multiplier, divisor));
}

// amount × multiplier / divisor rounded to cents.
Currency centShare(Currency amount, qint64 multiplier, qint64 divisor)
{
    // Dividing by whole cents at once rounds a single time. For 100.00 × 12 / 365 that is 12000000
    // / 36500 = 328.8, so 329 cents or 3.29; exactShare gives 3.2877.
    return Currency::fromRaw(divRound(amount.raw() * multiplier, divisor * rawCent) * rawCent);
}

Currency whole(Currency amount, double& factor)
{
    factor = 1.0;
    return amount;
}

Currency nothing(double& factor)
{
    factor = 0.0;
    return {};
}

bool isFirstOfMonth(TDateTime date)
{
    return QuyDayOf(date) == 1;
}

// The days of the 20- and 30-day rules: `cap` for a whole month; with a gap or from the first
// of the month the days from..to, at most `cap`; otherwise `cap` less the days before from.
template <typename CountDays>
int cappedDays(bool gap, TDateTime from, TDateTime to, int cap, CountDays countDays)
{
    const TDateTime monthStart = QuyStartOfMonth(from);
    if (isFirstOfMonth(from) && to >= QuyEndOfMonth(from))
        return cap;
    // The cap matters in long months: the 1st to the 30th of a 31-day month counts 30, as the
    // whole month does.
    if (gap || isFirstOfMonth(from))
        return std::min(countDays(from, to), cap);
    // Subtracting the days before from lets two adjoining contracts add up to the cap in a month
    // of any length: the 1st to the 10th counts 10, the follower from the 11th counts 30 - 10 =
    // 20. The lower bound of 0 holds when more than `cap` days lie before from.
    return std::max(cap - countDays(monthStart, QuyDateOf(from) - 1), 0);
}

Currency shareOfCap(int days, int cap, Currency amount, double& factor)
{
    factor = double(days) / cap;
    // A full count returns the amount untouched, without rounding it to cents.
    return days < cap ? centShare(amount, days, cap) : amount;
}

} // namespace

Currency AnteilTage365(int days, Currency amount, double& factor)
{
    factor = days * 12.0 / 365.0;
    // The daily amount is rounded before it is multiplied: 10 days of 100.00 give 10 × 3.29 =
    // 32.90, while the unrounded rule below gives 32.877.
    return centShare(amount, 12, 365) * qint64(days);
}

Currency AnteilTage365Genau(int days, Currency amount, double& factor)
{
    factor = days * 12.0 / 365.0;
    return exactShare(amount, 12, 365) * qint64(days);
}

Currency AnteilMonatstage(int days, TDateTime from, Currency amount, double& factor)
{
    const int monthDays = QuyDaysInMonthOf(from);
    factor = double(days) / monthDays;
    return centShare(amount, 1, monthDays) * qint64(days);
}

Currency AnteilMonatstageGenau(int days, TDateTime from, Currency amount, double& factor)
{
    const int monthDays = QuyDaysInMonthOf(from);
    factor = double(days) / monthDays;
    return exactShare(amount, 1, monthDays) * qint64(days);
}

Currency AnteilDurch30(int days, Currency amount, double& factor)
{
    factor = days / 30.0;
    // Days are multiplied in before the only rounding, so 10 days of 100.00 give 33.33 and 30 days
    // give back an amount in whole cents exactly.
    return centShare(amount, days, 30);
}

Currency AnteilArbeitstage(int stateIndex, TDateTime from, TDateTime to, Currency amount,
                           double& factor)
{
    const int workingDays = QuyCountWorkingDays(stateIndex, from, to);
    const int monthWorkingDays =
        QuyCountWorkingDays(stateIndex, QuyStartOfMonth(from), QuyEndOfMonth(from));
    factor = double(workingDays) / monthWorkingDays;
    return centShare(amount, workingDays, monthWorkingDays);
}

Currency AnteilArbeitstage20(int stateIndex, bool gap, TDateTime from, TDateTime to,
                             Currency amount, double& factor)
{
    const int days = cappedDays(gap, from, to, 20, [stateIndex](TDateTime a, TDateTime b) {
        return QuyCountWorkingDays(stateIndex, a, b);
    });
    return shareOfCap(days, 20, amount, factor);
}

Currency AnteilTage30(TDateTime from, TDateTime to, Currency amount, double& factor)
{
    const int days = cappedDays(false, from, to, 30, [](TDateTime a, TDateTime b) {
        return std::max(QuyDaysBetweenInclusive(a, b), 0);
    });
    return shareOfCap(days, 30, amount, factor);
}

Currency AnteilHalbmonat(TDateTime from, TDateTime to, TDateTime nextContractStart, Currency amount,
                         double& factor)
{
    const int f = QuyDayOf(from);
    const int t = QuyDayOf(to);
    const int n = QuyDaysInMonthOf(from);
    // The order of the tests matters: after the first three, to lies before the month's end and
    // from is the 1st. Adjoining contracts then share one month: the 1st to the 13th gives 0 and
    // its follower from the 14th gives 1; the 1st to the 20th gives 0.5 and its follower from the
    // 21st 0.5. With no follower, an end before the 15th costs half and a later one the whole.
    if (f > 1 && t < n)
        factor = 0.0;
    else if (f < 15 && t == n)
        factor = 1.0;
    else if (f >= 15 && t == n)
        factor = 0.5;
    else if (f == 1 && to.dayNumber() + 1 == nextContractStart.dayNumber())
        factor = t < 14 ? 0.0 : 0.5;
    else if (f == 1)
        factor = t < 15 ? 0.5 : 1.0;
    else
        factor = 0.0;
    return amount * factor;
}

Currency AnteilStichtagHalb(int cutOffDay, bool gap, TDateTime from, Currency amount,
                            double& factor)
{
    if (isFirstOfMonth(from))
        return whole(amount, factor);
    if (!gap)
        return nothing(factor);
    if (QuyDayOf(from) <= cutOffDay)
        return whole(amount, factor);
    factor = 0.5;
    return amount * 0.5;
}

Currency AnteilStichtag(int cutOffDay, bool gap, TDateTime from, Currency amount, double& factor)
{
    const bool upToCutOff = QuyDayOf(from) <= cutOffDay;
    // Equal flags mean the whole month. With cut-off day 15, a start on the 10th is charged after
    // a gap and free without one; on the 20th it is the reverse.
    return upToCutOff == gap ? whole(amount, factor) : nothing(factor);
}

Currency AnteilTage30AufZehnCent(int days, Currency amount)
{
    const qint64 tenCents = 10 * rawCent;
    const qint64 raw = (centShare(amount, 1, 30) * qint64(days)).raw();
    // Exact multiples leave here, because the step below adds ten cents to whatever it gets: 7
    // days of 100.00 are 7 × 3.33 = 23.31 and become 23.40.
    if (raw % tenCents == 0)
        return Currency::fromRaw(raw);
    return Currency::fromRaw((raw / tenCents + (raw < 0 ? -1 : 1)) * tenCents);
}
