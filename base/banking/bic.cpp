/*
 * Judges a BIC by its length and by the country in characters 5 and 6, which must be in the SEPA
 * table. The syntax functions answer with a number and accept 8 or 11 characters; the check
 * against an IBAN answers with a message and demands 11.
 */
#include "base/banking/bic.h"

#include "base/banking/sepa_countries.h"

namespace {

QString bicCountry(const QString& bic)
{
    return bic.mid(4, 2);
}

} // namespace

int BICSyntaxCode(const QString& bic)
{
    const QString trimmed = bic.trimmed();
    if (trimmed.isEmpty())
        return 1;
    if (trimmed.size() != 8 && trimmed.size() != 11)
        return 2;
    return IsSEPALaenderCode(bicCountry(trimmed)) ? 0 : 3;
}

int BICSyntaxCodeForIBAN(const QString& bic, const QString& iban)
{
    if (bic.isEmpty() && iban.startsWith(QLatin1String("DE")))
        return 0;
    return BICSyntaxCode(bic);
}

bool CheckBICAgainstIBAN(const QString& bic, const QString& iban, bool ohneBICBeiDE,
                         QString& message)
{
    message.clear();
    const bool blank = bic.trimmed().isEmpty();
    if (blank && ohneBICBeiDE && iban.startsWith(QLatin1String("DE")))
        return true;
    if (blank) {
        message = QStringLiteral("BIC fehlt");
        return false;
    }
    // From here the BIC is used untrimmed, so surrounding blanks count towards the 11 characters.
    if (bic.size() != 11) {
        message = QStringLiteral("Der BIC ") + bic + QStringLiteral(" muss ") +
                  QString::number(11) + QStringLiteral(" Stellen lang sein.");
        return false;
    }
    const QString country = bicCountry(bic);
    // Compared before the SEPA table is asked, so a differing country is reported first; the last
    // message needs an IBAN of the same non-SEPA country.
    if (!iban.startsWith(country)) {
        message = QStringLiteral("Der BIC-Ländercode ") + country +
                  QStringLiteral(" unterscheidet sich vom IBAN-Ländercode ") + iban.left(2) +
                  QLatin1Char('.');
        return false;
    }
    if (IsSEPALaenderCode(country))
        return true;
    message = QStringLiteral("Der BIC ") + bic +
              QStringLiteral(" enthält einen falschen Ländercode: \"") + country +
              QStringLiteral("\".");
    return false;
}
