/*
 * Turns partly typed dates into full ones, following the program's short date format and
 * separator. CompleteDateText counts the separators left after trimming and completes a day, or a
 * day and month, towards the past or future; longer text goes to the parser. StrToDateCompleted
 * instead fills empty parts from today and moves the result back if it lies too far ahead.
 * Unreadable text ends in the parser's exception, unless StrToDateCompleted was given a default
 * date.
 */
#include "framework/controls/date_completion.h"

#include "base/convert_error.h"
#include "base/dates/calendar.h"
#include "base/dates/date_format.h"

#include <QDate>
#include <QStringList>
#include <optional>

namespace {

// The part of the short date format, counted between separators, that holds the letter.
int DatePartIndex(const QStringList& formatParts, QChar letter)
{
    for (int i = 0; i < formatParts.size(); ++i) {
        if (formatParts.at(i).contains(letter))
            return i;
    }
    return -1;
}

// A part missing at the end counts as empty, just like one left blank.
QString GetDatePart(const QStringList& parts, int index)
{
    return index < parts.size() ? parts.at(index).trimmed() : QString();
}

void ReplaceDatePart(QStringList& parts, int index, int number)
{
    // Adds empty parts until the index exists, so a lone day can receive its month and year.
    while (parts.size() <= index)
        parts.append(QString());
    parts[index] = QString::number(number);
}

// The text without blanks and date separators at its end.
QString StripDateEnd(QString text, QChar sep)
{
    while (!text.isEmpty() && (text.back() == QLatin1Char(' ') || text.back() == sep))
        text.chop(1);
    return text;
}

// Today itself fits both directions.
bool InDirection(TDateTime date, TDateTime today, bool inFuture)
{
    return date == today || (inFuture ? date > today : date < today);
}

// The day alone, stepped month by month until the date lies in the direction.
std::optional<TDateTime> CompleteDay(const QString& text, bool inFuture, TDateTime today)
{
    bool ok = false;
    const int day = text.toInt(&ok);
    // The range check also guarantees that the loop below ends, since each day up to 31 exists in
    // some month. With today 10 March and day 31 towards the past, 31 March is too late, February
    // has no such day, and 31 January is returned.
    if (!ok || day <= 0 || day > 31)
        return std::nullopt;
    int year = today.year();
    int month = today.month();
    for (;;) {
        const std::optional<TDateTime> date = TDateTime::tryEncodeDate(year, month, day);
        if (date && InDirection(*date, today, inFuture))
            return date;
        month += inFuture ? 1 : -1;
        if (month > 12) {
            month = 1;
            ++year;
        } else if (month < 1) {
            month = 12;
            --year;
        }
    }
}

std::optional<TDateTime> CompleteDayAndMonth(const QString& text, QChar sep, bool inFuture,
                                             TDateTime today)
{
    const QString left = text.section(sep, 0, 0);
    const QString right = text.section(sep, 1, 1);
    bool leftOk = false;
    bool rightOk = false;
    const int leftNumber = left.toInt(&leftOk);
    const int rightNumber = right.toInt(&rightOk);
    if (!leftOk || !rightOk)
        return std::nullopt;
    const QString format = formatSettings().shortDateFormat.toLower();
    const qsizetype d = format.indexOf(QLatin1Char('d'));
    const qsizetype m = format.indexOf(QLatin1Char('m'));
    // The short date format decides which number is the day: 5 and 3 mean 5 March under dd.mm.yyyy
    // but 3 May under mm/dd/yyyy.
    const bool monthFirst = m >= 0 && (d < 0 || m < d);
    const int day = monthFirst ? rightNumber : leftNumber;
    const int month = monthFirst ? leftNumber : rightNumber;
    const std::optional<TDateTime> date = TDateTime::tryEncodeDate(today.year(), month, day);
    if (!date)
        return std::nullopt;
    if (InDirection(*date, today, inFuture))
        return date;
    // One year is enough to reach the wanted side: on 10 March 2024, 5 March towards the future
    // becomes 5 March 2025, and 24 December towards the past becomes 24 December 2023.
    const int year = today.year() + (inFuture ? 1 : -1);
    if (const std::optional<TDateTime> moved = TDateTime::tryEncodeDate(year, month, day))
        return moved;
    return TDateTime::tryEncodeDate(year, month, day - 1); // 29 February in a common year
}

} // namespace

// Checks the characters only, so 99 passes. Text made up of nothing but blanks and separators
// fails, because nothing is left after stripping.
bool IsDigitDateText(const QString& text)
{
    const QChar sep = formatSettings().dateSeparator;
    const QString rest = StripDateEnd(text, sep);
    if (rest.isEmpty())
        return false;
    for (const QChar c : rest) {
        if (!(c >= QLatin1Char('0') && c <= QLatin1Char('9')) && c != sep)
            return false;
    }
    return true;
}

TDateTime CompleteDateText(const QString& text, bool inFuture)
{
    return CompleteDateText(text, inFuture, TDateTime::fromQDate(QDate::currentDate()));
}

TDateTime CompleteDateText(const QString& text, bool inFuture, TDateTime today)
{
    // A copy, so the changed century window does not reach the program's settings.
    FormatSettings settings = formatSettings();
    settings.twoDigitYearCenturyWindow = 50;
    const QChar sep = settings.dateSeparator;
    // Separators at the end do not count: with a dot as separator, "5." is a day alone and "5.3."
    // a day and month.
    const QString stripped = StripDateEnd(text.trimmed(), sep);
    std::optional<TDateTime> date;
    switch (stripped.count(sep)) {
    case 0:
        // The time of day is dropped because InDirection compares for equality with today.
        date = CompleteDay(stripped, inFuture, today.datePart());
        break;
    case 1:
        date = CompleteDayAndMonth(stripped, sep, inFuture, today.datePart());
        break;
    default:
        date = QuyTryStrToDate(stripped, settings);
        break;
    }
    // If completion found nothing, the text is parsed as typed, which either gives a date or
    // throws.
    return date ? *date : QuyStrToDate(text, settings);
}

TDateTime StrToDateCompleted(int window, const QString& text, bool complete, TDateTime defaultDate,
                             TDateTime today)
{
    FormatSettings settings = formatSettings();
    settings.twoDigitYearCenturyWindow = window;
    const QChar sep = settings.dateSeparator;

    QString dateText = text;
    bool monthFilled = false;
    bool yearFilled = false;
    if (complete) {
        QString format = settings.shortDateFormat.toLower();
        // The slash in the format stands for the date separator, so it is replaced to make format
        // and text split alike.
        format.replace(QLatin1Char('/'), sep);
        const QStringList formatParts = format.split(sep);
        const int d = DatePartIndex(formatParts, QLatin1Char('d'));
        const int m = DatePartIndex(formatParts, QLatin1Char('m'));
        const int y = DatePartIndex(formatParts, QLatin1Char('y'));
        QStringList parts = text.split(sep);
        // Parts are filled in only if the day was typed; any other text goes to the parser
        // unchanged. On 10 March 2024, "5" becomes "5.3.2024" under dd.mm.yyyy.
        if (d >= 0 && m >= 0 && y >= 0 && !GetDatePart(parts, d).isEmpty()) {
            if (GetDatePart(parts, m).isEmpty()) {
                ReplaceDatePart(parts, m, today.month());
                monthFilled = true;
            }
            if (GetDatePart(parts, y).isEmpty()) {
                ReplaceDatePart(parts, y, today.year());
                yearFilled = true;
            }
            dateText = parts.join(sep);
        }
    }

    TDateTime date;
    try {
        date = QuyStrToDate(dateText, settings);
    } catch (const QuyConvertError&) {
        // A default date of 0 means there is none, so the error goes on to the caller.
        if (defaultDate.value() == 0)
            throw;
        return defaultDate;
    }

    // A date filled in is meant to lie at most about two weeks ahead.
    const int step = monthFilled ? 1 : yearFilled ? 12 : 0;
    // Each round counts back from this date and not from the last result, so a day cut short by a
    // short month is not carried on.
    const TDateTime typed = date;
    // On 3 January 2024, 28 December without a year is first read as 28 December 2024, beyond 18
    // January, and goes back 12 months to 2023. On 3 March a lone 25 becomes 25 February. With
    // month and year both typed, step is 0 and the date stays.
    for (int n = 1; step > 0 && today + 15 < date; ++n)
        date = QuyIncMonth(typed, -n * step);
    return date;
}
