/*
 * Computes check digits as weighted digit sums, modulo 10 or modulo 11.
 */
#include "base/banking/check_digits.h"

#include "base/text/string_utils.h"

int QuyMod10CheckDigit(const QString& digits)
{
    int sum = 0;
    int weight = 3;
    for (qsizetype i = digits.size() - 1; i >= 0; --i) {
        const char16_t c = digits.at(i).unicode();
        if (c < '0' || c > '9')
            return -1;
        sum += (c - '0') * weight;
        // Swaps 3 and 1. Example: "123" gives 9 + 2 + 3 = 14, so the check digit is 6.
        weight = 4 - weight;
    }
    const int r = sum % 10;
    return r > 0 ? 10 - r : 0;
}

QString QuyMod11AccountNo(qint64 number)
{
    // A sign is no digit: a negative number has no check digit.
    if (number < 0)
        return QString();
    const QString text = QuyPadZerosLeft(QString::number(number), 7);
    int sum = 0;
    for (int i = 0; i < 7; ++i)
        sum += text.at(i).digitValue() * (8 - i);
    const int r = sum % 11;
    // Remainder 1 would need the two-character digit 10. Example: 1234567 sums to 112, remainder
    // 2, giving "12345679".
    if (r == 1)
        return QString();
    return text + QString::number(r == 0 ? 0 : 11 - r);
}
