/*
 * Compares two keys in two passes: first as folded text, where "Straße" becomes "STRASSE", then,
 * on a tie, as upper-cased text, so "Bär" and "Bar" remain different keys. FastKeyList sorts and
 * searches by this result, so changing the folding affects both.
 */
#include "services/cache/fast_key_list.h"

#include "base/text/string_utils.h"

namespace {

// Upper-cased text with the umlauts folded to their base letters and "ß" to "SS".
QString dinFolded(const QString& text)
{
    QString folded;
    folded.reserve(text.size());
    for (const QChar c : text) {
        switch (c.unicode()) {
        case 0x00E4:
        case 0x00C4:
            folded += u'A';
            break;
        case 0x00F6:
        case 0x00D6:
            folded += u'O';
            break;
        case 0x00FC:
        case 0x00DC:
            folded += u'U';
            break;
        case 0x00DF:
            folded += QStringLiteral("SS");
            break;
        default:
            folded += c.toUpper();
        }
    }
    return folded;
}

} // namespace

int FastKeyCompare(const QString& a, const QString& b)
{
    if (const int c = dinFolded(a).compare(dinFolded(b)); c != 0)
        return c;
    return QuyUpperCase(a).compare(QuyUpperCase(b));
}
