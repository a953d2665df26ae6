/*
 * Computes and verifies IBAN check digits, and builds German IBANs from bank code and account.
 * Both ways move the country code and "00" behind the account part before calling IbanCheckDigits.
 */
#include "base/banking/iban.h"

#include "base/errors.h"
#include "base/text/string_numbers.h"
#include "base/text/string_utils.h"

namespace {

QString twoDigits(int number)
{
    return QuyPadZerosLeft(QString::number(number), 2);
}

} // namespace

int IbanCheckDigits(const QString& text)
{
    int remainder = 0;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u >= u'0' && u <= u'9')
            remainder = (remainder * 10 + (u - u'0')) % 97;
        else if (u >= u'A' && u <= u'Z')
            remainder = (remainder * 100 + (u - u'A' + 10)) % 97;
        else
            throw QuyException(QStringLiteral("Ungültiges Zeichen: ") + text);
    }
    return 98 - remainder;
}

bool IsValidIBAN(const QString& iban)
{
    const QString trimmed = iban.trimmed();
    if (trimmed.size() < 5)
        return false;
    const QString country = trimmed.left(2);
    const QString given = trimmed.mid(2, 2);
    const int computed = IbanCheckDigits(trimmed.mid(4) + country + QStringLiteral("00"));
    // Compared as text with a leading zero; computed values run from 2 to 98, so "00", "01" and
    // "99" never pass.
    return twoDigits(computed) == given;
}

QString BlzKontoToIBAN(const QString& blz, const QString& konto)
{
    const QString trimmedBlz = blz.trimmed();
    const QString trimmedKonto = konto.trimmed();
    if (trimmedBlz.isEmpty() || trimmedKonto.isEmpty())
        return {};
    const QString bankCode = CopyLeft(PadZeros(trimmedBlz, 8), 8);
    const QString account = CopyLeft(PadZeros(trimmedKonto, 10), 10);
    // Example: 37040044 and 532013000 give account 0532013000 and check digits 89.
    const int checkDigits = IbanCheckDigits(bankCode + account + QStringLiteral("DE00"));
    return QStringLiteral("DE") + twoDigits(checkDigits) + bankCode + account;
}

QString BlzKontoTextToIBAN(const QString& blz, const QString& konto)
{
    return BlzKontoToIBAN(QuyDigitsOnly(blz), QuyDigitsOnly(konto));
}
