#include "framework/controls/date_completion.h"

#include "base/dates/calendar.h"
#include "base/convert_error.h"
#include "base/dates/date_format.h"

#include <QStringList>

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

QString GetDatePart(const QStringList& parts, int index)
{
    return index < parts.size() ? parts.at(index).trimmed() : QString();
}

void ReplaceDatePart(QStringList& parts, int index, int number)
{
    while (parts.size() <= index)
        parts.append(QString());
    parts[index] = QString::number(number);
}

} // namespace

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
        format.replace(QLatin1Char('/'), sep);
        const QStringList formatParts = format.split(sep);
        const int d = DatePartIndex(formatParts, QLatin1Char('d'));
        const int m = DatePartIndex(formatParts, QLatin1Char('m'));
        const int y = DatePartIndex(formatParts, QLatin1Char('y'));
        QStringList parts = text.split(sep);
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
        if (defaultDate.value() == 0)
            throw;
        return defaultDate;
    }

    // A date filled in is meant to lie at most about two weeks ahead.
    const int step = monthFilled ? 1 : yearFilled ? 12 : 0;
    const TDateTime typed = date;
    for (int n = 1; step > 0 && today + 15 < date; ++n)
        date = QuyIncMonth(typed, -n * step);
    return date;
}
