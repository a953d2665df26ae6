/*
 * Draws the next household account number from a database generator and turns it into the text to
 * show. Drawing accepts numbers up to bis only and hands them to the formatter, which also works
 * alone on a number already known. Formatting runs in a fixed order, digits by mode, then one
 * separator, then the mask, because the separator's position is chosen by the length of the bare
 * digits.
 */
#include "services/fees/personenkonto.h"

#include "base/banking/check_digits.h"
#include "base/internal_error.h"
#include "base/text/number_format.h"
#include "base/text/string_search.h"
#include "database/datenbank.h"

namespace {

[[noreturn]] void noFreeAccount()
{
    QuyRaiseInternalError(QStringLiteral("dm_OT"),
                          QStringLiteral("Es gibt keine freien Personenkonten mehr."));
}

QString digitsOf(int formatMode, qint64 number)
{
    switch (formatMode) {
    case 1:
        return QuyIntToStr4(number);
    case 2:
        return QuyIntToStr5(number);
    case 3:
        return QuyIntToStr6(number);
    case 4:
        return QuyIntToStr7(number);
    case 5:
        return QuyMod11AccountNo(number);
    default:
        return QString::number(number);
    }
}

QString separatorOf(int code)
{
    switch (code) {
    case 1:
        return QStringLiteral(" ");
    case 2:
        return QStringLiteral(".");
    case 3:
        return QStringLiteral("-");
    case 4:
        return QStringLiteral("/");
    default:
        return {};
    }
}

} // namespace

void person_accounts::NewPersonenkonto(int formatMode, const QString& maske, QString& konto,
                                       int gruppierung, int bis, int von)
{
    TDatenbank& db = *Datenbank();
    const QString generator = QStringLiteral("VQ_AUTOBVAKTENZ");
    int number = db.NextId(generator, von);
    // The limit bis itself may still be used. Past it the error is raised and does not return, so
    // konto stays untouched.
    if (number > bis)
        noFreeAccount();
    // Every number drawn to skip an invalid check digit must lie in the range as well.
    while (formatMode == 5 && QuyMod11AccountNo(number).isEmpty()) {
        number = db.NextId(generator, von);
        if (number > bis)
            noFreeAccount();
    }
    FormatPersonenkonto(formatMode, number, konto, gruppierung, maske);
}

void person_accounts::FormatPersonenkonto(int formatMode, qint64 number, QString& text,
                                          int gruppierung, const QString& maske)
{
    text = digitsOf(formatMode, number);
    const QString separator = separatorOf(gruppierung);
    // With code 2 the text 12345 becomes 12.345, and a mask K-% then makes it K-12.345. Texts
    // shorter than four or longer than eight characters stay ungrouped.
    if (!separator.isEmpty()) {
        int position = 0;
        switch (text.size()) {
        case 4:
        case 5:
            position = 2;
            break;
        case 6:
        case 7:
            position = 3;
            break;
        case 8:
            position = 4;
            break;
        default:
            break;
        }
        if (position > 0)
            text.insert(position, separator);
    }
    if (maske.contains(u'%'))
        text = QuyReplaceAll(maske, QStringLiteral("%"), text);
}
