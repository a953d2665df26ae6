#include "base/date_text.h"

#include "base/calendar.h"
#include "base/convert_error.h"
#include "base/delphi_format.h"
#include "base/periods.h"

#include <algorithm>
#include <cmath>

namespace {

QString pad(qint64 value, int width)
{
    return QStringLiteral("%1").arg(value, width, 10, QLatin1Char('0'));
}

QString yy(int year)
{
    return pad(year % 100, 2);
}

// The length of the run of `c` (any case) starting at `pos`.
int runLength(const QString& s, qsizetype pos, QChar c)
{
    int n = 0;
    while (pos + n < s.size() && s.at(pos + n).toLower() == c)
        ++n;
    return n;
}

bool startsWithAt(const QString& s, qsizetype pos, QLatin1StringView word)
{
    return QStringView(s).mid(pos).startsWith(word, Qt::CaseInsensitive);
}

bool hasAmPm(const QString& layout)
{
    return layout.contains(QLatin1String("am/pm"), Qt::CaseInsensitive) ||
           layout.contains(QLatin1String("a/p"), Qt::CaseInsensitive) ||
           layout.contains(QLatin1String("ampm"), Qt::CaseInsensitive);
}

void appendFormatted(QString& out, const QString& layout, TDateTime dt,
                     const FormatSettings& settings, int depth)
{
    int year, month, day, hour, minute, second, msec;
    dt.decodeDate(year, month, day);
    dt.decodeTime(hour, minute, second, msec);
    const bool twelveHours = hasAmPm(layout);
    const int weekday = QuyWeekdayOfDate(dt);
    bool afterHour = false;

    qsizetype i = 0;
    while (i < layout.size()) {
        const QChar c = layout.at(i);
        const QChar lower = c.toLower();
        if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            const qsizetype end = layout.indexOf(c, i + 1);
            const qsizetype stop = end < 0 ? layout.size() : end;
            out += layout.mid(i + 1, stop - i - 1);
            i = stop + 1;
            continue;
        }
        if (lower == QLatin1Char('a')) {
            const bool pm = hour >= 12;
            if (startsWithAt(layout, i, QLatin1StringView("am/pm"))) {
                out += pm ? QStringLiteral("pm") : QStringLiteral("am");
                i += 5;
            } else if (startsWithAt(layout, i, QLatin1StringView("a/p"))) {
                out += pm ? QStringLiteral("p") : QStringLiteral("a");
                i += 3;
            } else if (startsWithAt(layout, i, QLatin1StringView("ampm"))) {
                out += pm ? settings.timePMString : settings.timeAMString;
                i += 4;
            } else {
                out += c;
                ++i;
            }
            continue;
        }
        const int n = runLength(layout, i, lower);
        bool wasHour = false;
        if (lower == QLatin1Char('d')) {
            if (n == 1 || n == 2)
                out += pad(day, n);
            else if (n == 3)
                out += settings.shortDayNames.value(weekday);
            else if (n == 4)
                out += settings.longDayNames.value(weekday);
            else if (depth == 0)
                appendFormatted(out, n == 5 ? settings.shortDateFormat : settings.longDateFormat,
                                dt, settings, depth + 1);
        } else if (lower == QLatin1Char('m')) {
            if (afterHour && n <= 2)
                out += pad(minute, n);
            else if (n <= 2)
                out += pad(month, n);
            else if (n == 3)
                out += settings.shortMonthNames.value(month - 1);
            else
                out += settings.longMonthNames.value(month - 1);
        } else if (lower == QLatin1Char('y')) {
            out += n <= 2 ? yy(year) : pad(year, 4);
        } else if (lower == QLatin1Char('h')) {
            int h = hour;
            if (twelveHours) {
                h %= 12;
                if (h == 0)
                    h = 12;
            }
            out += pad(h, qMin(n, 2));
            wasHour = true;
        } else if (lower == QLatin1Char('n')) {
            out += pad(minute, qMin(n, 2));
        } else if (lower == QLatin1Char('s')) {
            out += pad(second, qMin(n, 2));
        } else if (lower == QLatin1Char('z')) {
            out += pad(msec, n >= 3 ? 3 : 1);
        } else if (lower == QLatin1Char('t')) {
            if (depth == 0)
                appendFormatted(out, n == 1 ? settings.shortTimeFormat : settings.longTimeFormat,
                                dt, settings, depth + 1);
        } else if (lower == QLatin1Char('c')) {
            if (depth == 0) {
                appendFormatted(out, settings.shortDateFormat, dt, settings, depth + 1);
                if (dt.timePart().value() != 0) {
                    out += QLatin1Char(' ');
                    appendFormatted(out, settings.longTimeFormat, dt, settings, depth + 1);
                }
            }
        } else if (c == QLatin1Char('/')) {
            out += QString(n, settings.dateSeparator);
        } else if (c == QLatin1Char(':')) {
            out += QString(n, settings.timeSeparator);
        } else {
            out += layout.mid(i, n);
        }
        // Only letters count as the token before a minute "m", as in "hh:mm".
        if (c.isLetter())
            afterHour = wasHour;
        i += n;
    }
}

// The order of day, month and year in a short date format.
enum class DateOrder
{
    DMY,
    MDY,
    YMD
};

DateOrder dateOrderOf(const QString& shortDateFormat)
{
    for (const QChar c : shortDateFormat) {
        const QChar lower = c.toLower();
        if (lower == QLatin1Char('d'))
            return DateOrder::DMY;
        if (lower == QLatin1Char('m'))
            return DateOrder::MDY;
        if (lower == QLatin1Char('y'))
            return DateOrder::YMD;
    }
    return DateOrder::DMY;
}

// A cursor over a typed text; blanks before a number or a separator are skipped.
class Scanner
{
public:
    explicit Scanner(const QString& text) : text_(text) {}

    void skipBlanks()
    {
        while (pos_ < text_.size() && text_.at(pos_) == QLatin1Char(' '))
            ++pos_;
    }
    bool atEnd()
    {
        skipBlanks();
        return pos_ >= text_.size();
    }
    bool number(int& value, int& digits)
    {
        skipBlanks();
        value = 0;
        digits = 0;
        while (pos_ < text_.size() && text_.at(pos_) >= QLatin1Char('0') &&
               text_.at(pos_) <= QLatin1Char('9')) {
            if (++digits > 4)
                return false;
            value = value * 10 + text_.at(pos_).digitValue();
            ++pos_;
        }
        return digits > 0;
    }
    bool character(QChar c)
    {
        skipBlanks();
        if (pos_ < text_.size() && text_.at(pos_) == c) {
            ++pos_;
            return true;
        }
        return false;
    }
    bool word(const QString& w)
    {
        skipBlanks();
        if (w.isEmpty() || !QStringView(text_).mid(pos_).startsWith(w, Qt::CaseInsensitive))
            return false;
        pos_ += w.size();
        return true;
    }
    qsizetype position() const { return pos_; }
    void reset(qsizetype pos) { pos_ = pos; }

private:
    const QString& text_;
    qsizetype pos_ = 0;
};

int windowedYear(int year, int digits, const FormatSettings& settings)
{
    if (digits > 2)
        return year;
    const int currentYear = TDateTime::currentDateTime().year();
    const int window = settings.twoDigitYearCenturyWindow;
    const int base = currentYear - window;
    year += base / 100 * 100;
    if (window > 0 && year < base)
        year += 100;
    return year;
}

std::optional<TDateTime> scanDate(Scanner& in, const FormatSettings& settings)
{
    int n1, l1, n2, l2, n3 = 0, l3 = 0;
    if (!in.number(n1, l1) || !in.character(settings.dateSeparator) || !in.number(n2, l2))
        return std::nullopt;
    const DateOrder order = dateOrderOf(settings.shortDateFormat);
    int year, month, day;
    if (in.character(settings.dateSeparator)) {
        if (!in.number(n3, l3))
            return std::nullopt;
        switch (order) {
        case DateOrder::DMY:
            day = n1, month = n2, year = windowedYear(n3, l3, settings);
            break;
        case DateOrder::MDY:
            month = n1, day = n2, year = windowedYear(n3, l3, settings);
            break;
        case DateOrder::YMD:
            year = windowedYear(n1, l1, settings), month = n2, day = n3;
            break;
        }
    } else {
        year = TDateTime::currentDateTime().year();
        if (order == DateOrder::DMY)
            day = n1, month = n2;
        else
            month = n1, day = n2;
    }
    return TDateTime::tryEncodeDate(year, month, day);
}

std::optional<TDateTime> scanTime(Scanner& in, const FormatSettings& settings)
{
    int hour, minute = 0, second = 0, msec = 0, digits;
    if (!in.number(hour, digits))
        return std::nullopt;
    bool hasMinutes = false;
    if (in.character(settings.timeSeparator)) {
        if (!in.number(minute, digits))
            return std::nullopt;
        hasMinutes = true;
        if (in.character(settings.timeSeparator)) {
            if (!in.number(second, digits))
                return std::nullopt;
            if (in.character(settings.decimalSeparator) || in.character(QLatin1Char('.'))) {
                if (!in.number(msec, digits))
                    return std::nullopt;
            }
        }
    }
    int pmShift = -1;
    if (in.word(settings.timeAMString) || in.word(QStringLiteral("am")))
        pmShift = 0;
    else if (in.word(settings.timePMString) || in.word(QStringLiteral("pm")))
        pmShift = 12;
    if (pmShift >= 0) {
        if (hour < 1 || hour > 12)
            return std::nullopt;
        hour = hour % 12 + pmShift;
    } else if (!hasMinutes) {
        return std::nullopt;
    }
    return TDateTime::tryEncodeTime(hour, minute, second, msec);
}

TDateTime combine(TDateTime date, TDateTime time)
{
    return TDateTime(date.value() >= 0 ? date.value() + time.value() : date.value() - time.value());
}

[[noreturn]] void raiseNotADate(const QString& text)
{
    throw QuyConvertError(QStringLiteral("'%1' ist kein gültiges Datum").arg(text));
}

QString charAt(const QString& text, int index)
{
    return index >= 1 && index <= text.size() ? text.mid(index - 1, 1) : QString();
}

QString twoMonthsSpan(TDateTime date, int months, const QString& joiner)
{
    const TDateTime first = QuyStartOfMonth(date);
    return QuyMonthYearText(first) + joiner + QuyMonthYearText(QuyIncMonth(first, months) - 1);
}

QString dayToNextMonthText(TDateTime date, int fromDay)
{
    const TDateTime first = QuyStartOfMonth(date);
    const TDateTime from = first + (fromDay - 1);
    const TDateTime to = QuyIncMonth(first, 1) + (fromDay - 2);
    return QuyDateToStr(from) + QStringLiteral(" - ") + QuyDateToStr(to);
}

bool isDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

bool allDigits(const QString& text)
{
    return std::all_of(text.begin(), text.end(), isDigit);
}

} // namespace

QString QuyFormatDateTime(const QString& layout, TDateTime dateTime, const FormatSettings& settings)
{
    QString out;
    appendFormatted(out, layout, dateTime, settings, 0);
    return out;
}

QString QuyDateToStr(TDateTime date, const FormatSettings& settings)
{
    return QuyFormatDateTime(settings.shortDateFormat, date, settings);
}

QString QuyTimeToStr(TDateTime time, const FormatSettings& settings)
{
    return QuyFormatDateTime(settings.longTimeFormat, time, settings);
}

QString QuyDateTimeToStr(TDateTime dateTime, const FormatSettings& settings)
{
    return QuyFormatDateTime(QStringLiteral("c"), dateTime, settings);
}

std::optional<TDateTime> QuyTryStrToDate(const QString& text, const FormatSettings& settings)
{
    Scanner in(text);
    const auto date = scanDate(in, settings);
    if (!date || !in.atEnd())
        return std::nullopt;
    return date;
}

std::optional<TDateTime> QuyTryStrToDateTime(const QString& text, const FormatSettings& settings)
{
    Scanner in(text);
    if (const auto date = scanDate(in, settings)) {
        if (in.atEnd())
            return date;
        const auto time = scanTime(in, settings);
        if (!time || !in.atEnd())
            return std::nullopt;
        return combine(*date, *time);
    }
    in.reset(0);
    const auto time = scanTime(in, settings);
    if (!time || !in.atEnd())
        return std::nullopt;
    return time;
}

TDateTime QuyStrToDate(const QString& text, const FormatSettings& settings)
{
    if (const auto date = QuyTryStrToDate(text, settings))
        return *date;
    raiseNotADate(text);
}

TDateTime QuyStrToDateTime(const QString& text, const FormatSettings& settings)
{
    if (const auto dateTime = QuyTryStrToDateTime(text, settings))
        return *dateTime;
    throw QuyConvertError(QStringLiteral("'%1' ist kein gültiges Datum und Uhrzeit").arg(text));
}

TDateTime QuyStrToDateDef(const QString& text, TDateTime defaultDate)
{
    return QuyTryStrToDate(text).value_or(defaultDate);
}

TDateTime QuyStrToDateTimeDef(const QString& text, TDateTime defaultDate)
{
    return QuyTryStrToDateTime(text).value_or(defaultDate);
}

TDateTime StrToDateDefault(const QString& text, TDateTime defaultDate)
{
    if (const auto date = QuyTryStrToDate(text))
        return *date;
    if (defaultDate.value() != 0)
        return defaultDate;
    raiseNotADate(text);
}

TDateTime QuyStrToDateOrDefault(const QString& text, TDateTime defaultDate)
{
    if (text.trimmed().isEmpty() && defaultDate.value() != 0)
        return defaultDate;
    return StrToDateDefault(text, defaultDate);
}

bool QuyIsDate(const QString& text)
{
    return QuyStrToDateOrDefault(text, TDateTime(-1)).value() > 0;
}

TDateTime QuyYYYYMMDDToDate(const QString& text)
{
    if (text.trimmed().isEmpty() || text.size() != 8)
        return TDateTime();
    if (!allDigits(text))
        throw QuyConvertError(QStringLiteral("'%1' ist kein gültiger Integerwert").arg(text));
    return QuyEncodeDateChecked(text.mid(6, 2).toInt(), text.mid(4, 2).toInt(),
                                text.left(4).toInt());
}

TDateTime QuyYYYYMMToDate(const QString& text)
{
    return QuyYYYYMMDDToDate(text + QStringLiteral("01"));
}

QString QuyYYYYMMDD(TDateTime date)
{
    return QuyDateToYMDSep(QString(), date);
}

QString QuyYYYYMMDDOrEmpty(TDateTime date)
{
    return date.value() <= 0 ? QString() : QuyYYYYMMDD(date);
}

QString QuyYYMM(TDateTime date)
{
    return yy(date.year()) + pad(date.month(), 2);
}

QString QuyDateToYMDSep(const QString& sep, TDateTime date)
{
    return QuyDateToYMSep(sep, date) + sep + pad(date.day(), 2);
}

QString QuyDateToYMSep(const QString& sep, TDateTime date)
{
    return pad(date.year(), 4) + sep + pad(date.month(), 2);
}

QString QuyTimestampText(TDateTime dateTime)
{
    return QuyYYYYMMDD(dateTime) + QLatin1Char('_') + QuyTimeToHHMMSS(dateTime);
}

QString QuyDDMMYY(TDateTime date)
{
    return pad(date.day(), 2) + pad(date.month(), 2) + yy(date.year());
}

QString QuyDDMMYYYY(TDateTime date)
{
    return pad(date.day(), 2) + pad(date.month(), 2) + pad(date.year(), 4);
}

QString QuyDDMMYYDots(TDateTime date)
{
    return pad(date.day(), 2) + QLatin1Char('.') + pad(date.month(), 2) + QLatin1Char('.') +
           yy(date.year());
}

QString QuyDDMMYYYYOrEmpty(TDateTime date)
{
    return date.value() <= 0 ? QString() : QuyDDMMYYYY(date);
}

QString QuyMMYYOrEmpty(TDateTime date)
{
    return date.value() <= 0 ? QString() : pad(date.month(), 2) + yy(date.year());
}

QString QuyMMSlashYY(TDateTime date)
{
    return pad(date.month(), 2) + QLatin1Char('/') + yy(date.year());
}

QString QuyMMSlashYYOrEmpty(TDateTime date)
{
    return date.value() == 0 ? QString() : QuyMMSlashYY(date);
}

QString QuyMonthYearText(TDateTime date)
{
    if (date.value() <= 0)
        return QString();
    return pad(date.month(), 2) + QLatin1Char('/') + pad(date.year(), 4);
}

QString QuyDateTextOrEmpty(TDateTime date)
{
    return date.value() <= 0 ? QString() : QuyDateToStr(date);
}

QString QuyYearAsText(TDateTime date)
{
    return QString::number(date.year());
}

QString QuyYearText(TDateTime date)
{
    return QuyYearAsText(date);
}

QString QuyYearTextOrEmpty(TDateTime date)
{
    return date.value() <= 0 ? QString() : QuyYearAsText(date);
}

QString QuyYearDigit(int index, TDateTime date)
{
    return charAt(QuyYearTextOrEmpty(date), index);
}

QString QuyYearDigit1(TDateTime date)
{
    return QuyYearDigit(1, date);
}

QString QuyYearDigit2(TDateTime date)
{
    return QuyYearDigit(2, date);
}

QString QuyYearDigit3(TDateTime date)
{
    return QuyYearDigit(3, date);
}

QString QuyYearDigit4(TDateTime date)
{
    return QuyYearDigit(4, date);
}

QString QuyDayText(TDateTime date)
{
    return date.value() == 0 ? QString() : pad(date.day(), 2);
}

QString QuyMonthText(TDateTime date)
{
    return date.value() == 0 ? QString() : pad(date.month(), 2);
}

QString QuyDayDigit1(TDateTime date)
{
    return charAt(QuyDayText(date), 1);
}

QString QuyDayDigit2(TDateTime date)
{
    return charAt(QuyDayText(date), 2);
}

QString QuyMonthDigit1(TDateTime date)
{
    return charAt(QuyMonthText(date), 1);
}

QString QuyMonthDigit2(TDateTime date)
{
    return charAt(QuyMonthText(date), 2);
}

QString QuyMonthNumberText(TDateTime date)
{
    return pad(date.month(), 2);
}

QString QuyYearMonthKey(TDateTime date)
{
    return QuyDateToYMSep(QString(), date);
}

QString QuyYearMonthText(const QString& sep, TDateTime date)
{
    return QString::number(date.year()) + sep + pad(date.month(), 2);
}

QString QuyWeekOfYearText(TDateTime date)
{
    return pad(QuyWeekOfYear(date), 2);
}

QString QuyWeekdayNumberText(TDateTime date)
{
    return QString::number(QuyWeekdayOfDate(date));
}

QString QuyWeekText(const QString& sep, TDateTime date)
{
    return QuyWeekOfYearText(date) + sep + QString::number(date.year());
}

QString QuyCalendarWeekName(TDateTime date)
{
    return QuyWeekText(QStringLiteral(". Kalenderwoche "), date);
}

QString QuyQuarterText(const QString& sep, TDateTime date)
{
    static const char* const Roman[] = {"I", "II", "III", "IV"};
    return QLatin1String(Roman[QuyQuarterOf(date) - 1]) + sep + pad(date.year(), 4);
}

QString QuyQuarterName(TDateTime date)
{
    return QuyQuarterText(QStringLiteral(".Quartal "), date);
}

QString QuyHalfYearText(const QString& sep, TDateTime date)
{
    return QString::number(QuyHalfYearOf(date)) + sep + pad(date.year(), 4);
}

QString QuyHalfYearName(TDateTime date)
{
    return QuyHalfYearText(QStringLiteral(". Halbjahr "), date);
}

QString QuyKitaYearText(TDateTime date)
{
    const int first = QuyStartOfKitaYear(date).year();
    return pad(first, 4) + QLatin1Char('/') + pad(first + 1, 4);
}

QString QuyKitaHalfYearText(TDateTime date)
{
    const QString year = pad(date.year(), 4);
    if (date.month() >= 8)
        return QStringLiteral("08/") + year + QStringLiteral(" - 12/") + year;
    return QStringLiteral("01/") + year + QStringLiteral(" - 07/") + year;
}

QString QuyMonthNameYear(TDateTime date)
{
    return QuyMonthName(date.month()).trimmed() + QLatin1Char(' ') + pad(date.year(), 4);
}

QString QuyTwelveMonthsText(TDateTime date)
{
    return twoMonthsSpan(date, 12, QStringLiteral(" - "));
}

QString QuyTwelveMonthsTextShort(TDateTime date)
{
    return twoMonthsSpan(date, 12, QStringLiteral("-"));
}

QString QuyThirteenMonthsText(TDateTime date)
{
    return twoMonthsSpan(date, 13, QStringLiteral(" - "));
}

QString QuyThirteenMonthsTextShort(TDateTime date)
{
    return twoMonthsSpan(date, 13, QStringLiteral("-"));
}

QString QuyPeriod02To01Text(TDateTime date)
{
    return dayToNextMonthText(date, 2);
}

QString QuyPeriod15To14Text(TDateTime date)
{
    return dayToNextMonthText(date, 15);
}

QString QuyPeriodText(bool showTimes, TDateTime from, TDateTime to)
{
    if (from.value() == 0)
        return QString();
    const QString fromDate = QuyDateToStr(from);
    const TDateTime fromTime = from.timePart();
    const TDateTime toTime = to.timePart();
    if (to < from) {
        if (fromTime.value() != 0 || showTimes)
            return fromDate + QLatin1Char(' ') + QuyTimeToStr(fromTime);
        return fromDate;
    }
    if (from.dayNumber() == to.dayNumber()) {
        if (toTime > fromTime)
            return fromDate + QStringLiteral(" von ") + QuyTimeToHHMM(fromTime) +
                   QStringLiteral(" bis ") + QuyTimeToHHMM(toTime);
        if (fromTime.value() != 0 || showTimes)
            return fromDate + QLatin1Char(' ') + QuyTimeToHHMM(fromTime);
        return fromDate;
    }
    const bool withTimes = showTimes || fromTime.value() != 0 || toTime.value() != 0;
    QString text = fromDate;
    if (withTimes)
        text += QLatin1Char(' ') + QuyTimeToHHMM(fromTime);
    text += QStringLiteral(" bis ") + QuyDateToStr(to);
    if (withTimes)
        text += QLatin1Char(' ') + QuyTimeToHHMM(toTime);
    return text;
}

QString QuyTimeToHHMMSep(const QString& sep, TDateTime time)
{
    int hour, minute, second, msec;
    time.decodeTime(hour, minute, second, msec);
    const QString text = pad(hour, 2) + sep + pad(minute, 2);
    return time.value() < 0 ? QLatin1Char('-') + text : text;
}

QString QuyTimeToHHMM(TDateTime time)
{
    return QuyTimeToHHMMSep(QStringLiteral(":"), time);
}

QString QuyTimeToHHMMSS(TDateTime time)
{
    int hour, minute, second, msec;
    time.decodeTime(hour, minute, second, msec);
    return pad(hour, 2) + pad(minute, 2) + pad(second, 2);
}

QString QuyTimeText(TDateTime time)
{
    int hour, minute, second, msec;
    time.decodeTime(hour, minute, second, msec);
    return pad(hour, 2) + QLatin1Char(':') + pad(minute, 2) + QLatin1Char(':') + pad(second, 2);
}

QString QuyTimeTextMs(TDateTime time)
{
    int hour, minute, second, msec;
    time.decodeTime(hour, minute, second, msec);
    return QuyTimeText(time) + QLatin1Char(':') + pad(msec, 3);
}

QString QuySecondsToMMSS(int seconds)
{
    return pad(seconds / 60, 2) + QLatin1Char(':') + pad(seconds % 60, 2);
}

QString QuyDurationToHHMM(TDateTime duration)
{
    const TDateTime magnitude(std::fabs(duration.value()));
    int hour, minute, second, msec;
    magnitude.decodeTime(hour, minute, second, msec);
    const qint64 hours = qint64(magnitude.dayNumber()) * 24 + hour;
    const QString text = pad(hours, 2) + QLatin1Char(':') + pad(minute, 2);
    if (duration.value() < 0 && (hours != 0 || minute != 0))
        return QLatin1Char('-') + text;
    return text;
}

QString QuyDurationToHoursText(TDateTime duration)
{
    const qint64 minutes = std::llround(std::fabs(duration.value()) * 24 * 60 * 60 * 1000) / 60000;
    return QuyFormat(QStringLiteral("%g"), {double(minutes) / 60});
}

QString QuyNormalizeTimeInput(const QString& text)
{
    if (text.size() == 4 && allDigits(text))
        return text;
    if (text.isEmpty())
        return QStringLiteral("0000");
    QString hours;
    QString minutes;
    if (!allDigits(text)) {
        qsizetype i = 0;
        while (i < text.size() && isDigit(text.at(i)))
            hours += text.at(i++);
        for (++i; i < text.size(); ++i)
            if (isDigit(text.at(i)))
                minutes += text.at(i);
    } else if (text.size() == 3) {
        // Three digits are H:MM.
        hours = text.left(1);
        minutes = text.mid(1);
    } else {
        // Minutes are the last two digits when they can be minutes, else the last one; a
        // minute text above "5" (50..59, 6..9) was meant as hours.
        minutes = text.right(2);
        if (minutes > QLatin1String("59"))
            minutes = text.right(1);
        if (minutes > QLatin1String("5"))
            minutes.clear();
        hours = text.left(text.size() - minutes.size());
    }
    return hours.rightJustified(2, QLatin1Char('0')) + minutes.leftJustified(2, QLatin1Char('0'));
}

QString QuyTimeInputToHHMM(const QString& text)
{
    const QString hhmm = QuyNormalizeTimeInput(text);
    return hhmm.left(hhmm.size() - 2) + QLatin1Char(':') + hhmm.right(2);
}

QString QuyFormatTimeInput(const QString& text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty() || trimmed == QLatin1String(":"))
        return QStringLiteral("_____");
    return QuyTimeInputToHHMM(trimmed);
}

TDateTime QuyTimeInputToDuration(const QString& text)
{
    const QString hhmm = QuyNormalizeTimeInput(text);
    bool hoursOk = false;
    bool minutesOk = false;
    const qint64 hours = hhmm.left(hhmm.size() - 2).toLongLong(&hoursOk);
    const int minutes = hhmm.right(2).toInt(&minutesOk);
    if (!hoursOk || !minutesOk || minutes > 59)
        throw QuyConvertError(QStringLiteral("'%1' ist keine gültige Uhrzeit").arg(text));
    return TDateTime(double(hours / 24)) +
           TDateTime::encodeTime(int(hours % 24), minutes, 0).value();
}
