/*
 * Fits free text to the SEPA character sets. IsSEPAIdentifierChar is the base of the other tests
 * and of both conversions, so a change to its set reaches mandate references and payment texts
 * alike.
 */
#include "base/banking/sepa_text.h"

#include "base/dates/date_text.h"
#include "base/text/string_join.h"

#include <algorithm>

namespace {

constexpr int maxMandateIdLength = 35;

} // namespace

bool IsSEPAIdentifierChar(QChar c)
{
    const char16_t u = c.unicode();
    // Plain ASCII ranges, because a general letter test would also let umlauts through.
    if ((u >= u'0' && u <= u'9') || (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z'))
        return true;
    return QStringView(u"'()+,-./:?").contains(c);
}

bool IsSEPATextChar(QChar c)
{
    return c == QLatin1Char(' ') || IsSEPAIdentifierChar(c);
}

bool IsValidMandateId(const QString& mandateId)
{
    return mandateId.size() <= maxMandateIdLength &&
           std::all_of(mandateId.begin(), mandateId.end(), IsSEPAIdentifierChar);
}

QString SEPAMandateReference(const QString& text)
{
    // Each replacement is one character for one, so the length stays within the limit after the
    // cut. Example: "Müller 12" becomes "M-ller-12".
    QString result = text.left(maxMandateIdLength);
    for (QChar& c : result) {
        if (!IsSEPAIdentifierChar(c))
            c = QLatin1Char('-');
    }
    return result;
}

QString SEPAText(const QString& text)
{
    QString result;
    result.reserve(text.size());
    for (const QChar c : text) {
        if (IsSEPATextChar(c)) {
            result += c;
            continue;
        }
        // Only characters outside the text set get here. The result can grow longer than the
        // input: "Müller" becomes "Mueller".
        switch (c.unicode()) {
        case u'Ä':
            result += QLatin1String("AE");
            break;
        case u'Ö':
            result += QLatin1String("OE");
            break;
        case u'Ü':
            result += QLatin1String("UE");
            break;
        case u'ä':
            result += QLatin1String("ae");
            break;
        case u'ö':
            result += QLatin1String("oe");
            break;
        case u'ü':
            result += QLatin1String("ue");
            break;
        case u'ß':
            result += QLatin1String("sz");
            break;
        default:
            result += QLatin1Char(' ');
        }
    }
    return result;
}

QString SEPAPeriodText(TDateTime first, TDateTime second)
{
    const QString from = QuyMMSlashYYOrEmpty(first);
    const QString to = QuyMMSlashYYOrEmpty(second);
    // Compared as month texts, so two days of the same month give a single "mm/yy".
    return from == to ? from : QuyJoin(from, to, QStringLiteral("-"));
}
