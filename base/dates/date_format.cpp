/*
 * Writes dates and times by a letter layout and reads typed ones back. Formatting is a
 * left-to-right pass of appendFormatted over the layout, which goes one level deeper for tokens
 * that stand for a whole format of the settings. Reading runs a Scanner over the text: scanDate
 * and scanTime take numbers and separators from it and leave the final range check to TDateTime.
 * They do not put the cursor back on failure, so a caller that tries a second reading has to reset
 * it. The public reading functions accept a text only if it is used up completely.
 */
#include "base/dates/date_format.h"

#include "base/convert_error.h"
#include "base/dates/calendar.h"
#include "base/text/string_utils.h"

namespace {

QString pad(qint64 value, int width)
{
    return QuyPadZerosLeft(QString::number(value), width);
}

QString yy(int year)
{
    return pad(year % 100, 2);
}

// The length of the run of `c` (any case) starting at `pos`.
int runLength(const QString& s, qsizetype pos, QChar c)
{
    // `c` must already be lower case, since only the text is folded: "Hh" counts 2 for 'h'.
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
    // Looked up for the whole layout beforehand, because the hour usually comes before the marker,
    // as in "h:nn am/pm".
    const bool twelveHours = hasAmPm(layout);
    const int weekday = QuyWeekdayOfDate(dt);
    bool afterHour = false;

    qsizetype i = 0;
    while (i < layout.size()) {
        const QChar c = layout.at(i);
        const QChar lower = c.toLower();
        if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            const qsizetype end = layout.indexOf(c, i + 1);
            // Without a closing quote the rest of the layout is literal text; i then lands one
            // past the size, which ends the loop.
            const qsizetype stop = end < 0 ? layout.size() : end;
            out += layout.mid(i + 1, stop - i - 1);
            i = stop + 1;
            continue;
        }
        if (lower == QLatin1Char('a')) {
            // Noon counts as pm, midnight as am. These branches leave by continue, so a marker
            // does not change afterHour.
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
        // At least 1, since the character at i matches itself, so the loop always moves on.
        const int n = runLength(layout, i, lower);
        bool wasHour = false;
        // Up to four letters give the day number or name, with the name lists starting at Sunday.
        // Longer runs insert a whole date format, but only at depth 0, so a format that contains
        // such a token itself cannot recurse without end.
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
            // After an hour, "m" and "mm" are minutes, while three or more letters stay a month
            // name: compare "hh:mm" with "dd.mm".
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
                // Hours 0 and 12 both show as 12, hour 13 as 1.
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
            // Copied from the layout so that upper and lower case survive; an unknown letter still
            // ends the hour context below.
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
    // The first d, m or y decides, so "dd.mm.yyyy" gives DMY; a format with none of them counts as
    // DMY too.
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
            // A fifth digit fails the number, which keeps the value at 9999 at most; the cursor
            // then stays after the fourth digit.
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
        // An empty word would match anywhere, so an empty AM or PM text in the settings must count
        // as absent. Only the beginning is compared; leftover letters make the callers' atEnd test
        // fail.
        if (w.isEmpty() || !QStringView(text_).mid(pos_).startsWith(w, Qt::CaseInsensitive))
            return false;
        pos_ += w.size();
        return true;
    }
    qsizetype position() const { return pos_; }
    void reset(qsizetype pos) { pos_ = pos; }

private:
    // Held by reference, so the text must outlive the scanner.
    const QString& text_;
    qsizetype pos_ = 0;
};

int windowedYear(int year, int digits, const FormatSettings& settings)
{
    // Judged by the digits typed: "0024" stays year 24, while "24" is placed in a century.
    if (digits > 2)
        return year;
    const int currentYear = TDateTime::currentDateTime().year();
    const int window = settings.twoDigitYearCenturyWindow;
    const int base = currentYear - window;
    // Starts in the century of the window's first year and adds 100 if the result lies before that
    // year. With current year 2025 and window 50, base is 1975: 80 gives 1980, but 74 gives 1974
    // and then 2074. A window of 0 keeps the current century.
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
        // Without a third number, a YMD format is read as month and day, just like MDY.
        year = TDateTime::currentDateTime().year();
        if (order == DateOrder::DMY)
            day = n1, month = n2;
        else
            month = n1, day = n2;
    }
    // The scanner lets through up to four digits for each part, so an impossible day or month is
    // only turned down here, as an empty result.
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
            // Either the settings' separator or a point is accepted. The digits are a plain count
            // of milliseconds, not a decimal fraction: ".5" means 5 ms.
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
        // 12 am becomes 0, 12 pm stays 12 and 3 pm becomes 15.
        hour = hour % 12 + pmShift;
    } else if (!hasMinutes) {
        // A bare number needs am or pm to be a time: "3 pm" passes, "3" does not.
        return std::nullopt;
    }
    return TDateTime::tryEncodeTime(hour, minute, second, msec);
}

// Marked noreturn so that QuyStrToDate can end with this call and no return statement.
[[noreturn]] void raiseNotADate(const QString& text)
{
    throw QuyConvertError(QStringLiteral("'%1' ist kein gültiges Datum").arg(text));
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
        // Once a date has been read, a bad remainder rejects the whole text; the time-only reading
        // is not tried.
        if (!time || !in.atEnd())
            return std::nullopt;
        return TDateTime::combine(date->value(), time->value());
    }
    // With "." as date separator, "14:30" fails in scanDate only after the 14 is consumed, so the
    // time must be read from the start again.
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
