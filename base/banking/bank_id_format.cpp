#include "base/banking/bank_id_format.h"

#include "base/text/string_utils.h"

#include <initializer_list>

namespace {

// The groups of the given lengths, then the rest, each followed by a blank but the last.
QString grouped(const QString& text, std::initializer_list<int> lengths)
{
    QString result;
    int start = 0;
    for (int length : lengths) {
        result += text.mid(start, length) + QLatin1Char(' ');
        start += length;
    }
    return result + text.mid(start);
}

} // namespace

QString QuyFormatIban(const QString& iban)
{
    return grouped(iban, {4, 4, 4, 4, 4});
}

QString QuyFormatCreditorId(const QString& id)
{
    return QuyTrimSpaces(grouped(id, {4, 3, 3, 4, 4}));
}
