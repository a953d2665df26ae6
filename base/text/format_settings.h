#pragma once

#include <QChar>
#include <QString>
#include <QStringList>

// The separators, layouts and names that number and date texts are built with. The program
// keeps one process-wide record (German by default); a part that needs fixed formats, such as
// the XML dialect, builds its own copy and passes it explicitly.
struct FormatSettings
{
    QChar decimalSeparator;
    QChar thousandSeparator;
    // Currency symbol and its placement: positive layout 0 "$1", 1 "1$", 2 "$ 1", 3 "1 $";
    // negative layout 0..15 in the classic Windows numbering (8 is "-1 $").
    QString currencyString;
    int currencyFormat = 0;
    int negCurrFormat = 0;
    int currencyDecimals = 2;
    QChar dateSeparator;
    QChar timeSeparator;
    QChar listSeparator;
    // Layouts in the letters of the date routines: d dd ddd dddd, m mm mmm mmmm, yy yyyy,
    // h hh, n nn, s ss, z zzz, am/pm; "/" and ":" stand for the separators above.
    QString shortDateFormat;
    QString longDateFormat;
    QString shortTimeFormat;
    QString longTimeFormat;
    QString timeAMString;
    QString timePMString;
    // January first; Sunday first.
    QStringList shortMonthNames;
    QStringList longMonthNames;
    QStringList shortDayNames;
    QStringList longDayNames;
    // A two-digit year falls into the window of this many years before today (0: this century).
    int twoDigitYearCenturyWindow = 50;

    // Decimal comma, thousands point, "dd.mm.yyyy", "hh:nn:ss", German names, "€".
    static FormatSettings german();
    // Decimal point, thousands comma, "M/d/yyyy", "h:nn:ss AMPM", English names, "$".
    static FormatSettings englishUS();
};

// The process-wide record that every formatter and reader uses unless given another.
const FormatSettings& formatSettings();
void setFormatSettings(const FormatSettings& settings);
