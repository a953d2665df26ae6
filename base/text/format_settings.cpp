/*
 * Supplies ready-made German and US records of separators, layouts and names, and keeps the one
 * record the whole process shares. That record starts as the German one and lives in a
 * function-local static; the reader returns a reference to it and the setter overwrites it in
 * place.
 */
#include "base/text/format_settings.h"

namespace {

// The record is built on the first call, so code that runs during static initialisation can
// already use it.
FormatSettings& current()
{
    static FormatSettings settings = FormatSettings::german();
    return settings;
}

} // namespace

FormatSettings FormatSettings::german()
{
    // Fields not assigned below keep their defaults: the AM and PM texts stay empty and the
    // two-digit year window stays at 50.
    FormatSettings s;
    s.decimalSeparator = QLatin1Char(',');
    s.thousandSeparator = QLatin1Char('.');
    s.currencyString = QStringLiteral("€");
    // With layouts 3 and 8 the currency format writes "1,50 €" and "-1,50 €".
    s.currencyFormat = 3;
    s.negCurrFormat = 8;
    s.currencyDecimals = 2;
    s.dateSeparator = QLatin1Char('.');
    s.timeSeparator = QLatin1Char(':');
    s.listSeparator = QLatin1Char(';');
    s.shortDateFormat = QStringLiteral("dd.mm.yyyy");
    s.longDateFormat = QStringLiteral("dddd, d. mmmm yyyy");
    // Minutes are "nn", because "mm" stands for the month.
    s.shortTimeFormat = QStringLiteral("hh:nn");
    s.longTimeFormat = QStringLiteral("hh:nn:ss");
    // The short and long lists run in parallel, with month number minus 1 as the index; keep
    // twelve entries in the same order in both.
    s.shortMonthNames = {QStringLiteral("Jan"), QStringLiteral("Feb"), QStringLiteral("Mrz"),
                         QStringLiteral("Apr"), QStringLiteral("Mai"), QStringLiteral("Jun"),
                         QStringLiteral("Jul"), QStringLiteral("Aug"), QStringLiteral("Sep"),
                         QStringLiteral("Okt"), QStringLiteral("Nov"), QStringLiteral("Dez")};
    s.longMonthNames = {
        QStringLiteral("Januar"),  QStringLiteral("Februar"),  QStringLiteral("März"),
        QStringLiteral("April"),   QStringLiteral("Mai"),      QStringLiteral("Juni"),
        QStringLiteral("Juli"),    QStringLiteral("August"),   QStringLiteral("September"),
        QStringLiteral("Oktober"), QStringLiteral("November"), QStringLiteral("Dezember")};
    // Sunday stays at index 0 although the German week starts on Monday, so that both language
    // records can be indexed alike.
    s.shortDayNames = {QStringLiteral("So"), QStringLiteral("Mo"), QStringLiteral("Di"),
                       QStringLiteral("Mi"), QStringLiteral("Do"), QStringLiteral("Fr"),
                       QStringLiteral("Sa")};
    s.longDayNames = {QStringLiteral("Sonntag"),    QStringLiteral("Montag"),
                      QStringLiteral("Dienstag"),   QStringLiteral("Mittwoch"),
                      QStringLiteral("Donnerstag"), QStringLiteral("Freitag"),
                      QStringLiteral("Samstag")};
    return s;
}

FormatSettings FormatSettings::englishUS()
{
    FormatSettings s;
    s.decimalSeparator = QLatin1Char('.');
    s.thousandSeparator = QLatin1Char(',');
    s.currencyString = QStringLiteral("$");
    // Layout 0 for both signs writes "$1.50" and "($1.50)": negative amounts get parentheses
    // instead of a minus.
    s.currencyFormat = 0;
    s.negCurrFormat = 0;
    s.currencyDecimals = 2;
    s.dateSeparator = QLatin1Char('/');
    s.timeSeparator = QLatin1Char(':');
    s.listSeparator = QLatin1Char(',');
    // Single letters leave out the leading zero: 5 March 2024 reads "3/5/2024".
    s.shortDateFormat = QStringLiteral("m/d/yyyy");
    s.longDateFormat = QStringLiteral("dddd, mmmm d, yyyy");
    s.shortTimeFormat = QStringLiteral("h:nn AMPM");
    s.longTimeFormat = QStringLiteral("h:nn:ss AMPM");
    // Needed here because both time layouts above contain the AMPM marker; the German layouts have
    // none.
    s.timeAMString = QStringLiteral("AM");
    s.timePMString = QStringLiteral("PM");
    s.shortMonthNames = {QStringLiteral("Jan"), QStringLiteral("Feb"), QStringLiteral("Mar"),
                         QStringLiteral("Apr"), QStringLiteral("May"), QStringLiteral("Jun"),
                         QStringLiteral("Jul"), QStringLiteral("Aug"), QStringLiteral("Sep"),
                         QStringLiteral("Oct"), QStringLiteral("Nov"), QStringLiteral("Dec")};
    s.longMonthNames = {
        QStringLiteral("January"), QStringLiteral("February"), QStringLiteral("March"),
        QStringLiteral("April"),   QStringLiteral("May"),      QStringLiteral("June"),
        QStringLiteral("July"),    QStringLiteral("August"),   QStringLiteral("September"),
        QStringLiteral("October"), QStringLiteral("November"), QStringLiteral("December")};
    s.shortDayNames = {QStringLiteral("Sun"), QStringLiteral("Mon"), QStringLiteral("Tue"),
                       QStringLiteral("Wed"), QStringLiteral("Thu"), QStringLiteral("Fri"),
                       QStringLiteral("Sat")};
    s.longDayNames = {QStringLiteral("Sunday"),   QStringLiteral("Monday"),
                      QStringLiteral("Tuesday"),  QStringLiteral("Wednesday"),
                      QStringLiteral("Thursday"), QStringLiteral("Friday"),
                      QStringLiteral("Saturday")};
    return s;
}

// This is the live record, not a snapshot: a reference kept by a caller shows the new values after
// setFormatSettings. Copy it where the values must stay fixed.
const FormatSettings& formatSettings()
{
    return current();
}

// Replaces all fields at once. To change a single one, copy the current record, alter the copy and
// pass it in. Later QuyFormat calls without their own settings then use it.
void setFormatSettings(const FormatSettings& settings)
{
    current() = settings;
}
