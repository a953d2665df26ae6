/*
 * Splits a bracketed comparison into operands and an operator code, then evaluates it. parse works
 * on the text between the first "(" and the first ")" and returns no condition as soon as a step
 * fails. value reads nothing but the parsed fields, so it can be called repeatedly on one object.
 */
#include "printing/templates/template_condition.h"

#include "base/text/string_numbers.h"
#include "base/text/string_search.h"

namespace {

// The position of the first of the characters, tried in order; -1 when none occurs.
qsizetype firstOf(const QString& text, const char* characters)
{
    for (const char* c = characters; *c; ++c) {
        const qsizetype at = text.indexOf(QLatin1Char(*c));
        if (at >= 0)
            return at;
    }
    return -1;
}

int operatorCode(const QString& op)
{
    static const char* const codes[] = {"=", ">", "<", ">=", "<=", "<>"};
    for (int i = 0; i < 6; ++i)
        if (op == QLatin1String(codes[i]))
            return i + 1;
    return 0;
}

} // namespace

std::optional<TBedingung> TBedingung::parse(const QString& text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty() || !trimmed.contains(QLatin1Char('(')) ||
        !trimmed.contains(QLatin1Char(')')) || firstOf(trimmed, "<>=") < 0)
        return std::nullopt;
    const qsizetype open = trimmed.indexOf(QLatin1Char('('));
    const qsizetype close = trimmed.indexOf(QLatin1Char(')'));
    // A ")" ahead of the first "(" gives an empty inner text, which the operator search below
    // rejects.
    const QString inner = close > open ? trimmed.mid(open + 1, close - open - 1) : QString();
    // The two search orders find both ends of the operator. In "A>=B" the first finds ">" at 1 and
    // the second "=" at 2, so the operator is ">="; in "A<>B" they find "<" and ">". A single sign
    // gives i == j, and "=>" gives j < i and is refused.
    const qsizetype i = firstOf(inner, "<>=");
    const qsizetype j = firstOf(inner, "=><");
    if (i < 0 || j < i)
        return std::nullopt;
    TBedingung condition;
    condition.op = operatorCode(inner.mid(i, j - i + 1).trimmed());
    if (condition.op == 0)
        return std::nullopt;
    condition.left = inner.left(i);
    condition.right = inner.mid(j + 1);
    condition.numbers = QuyIsDecimal(condition.left) && QuyIsDecimal(condition.right);
    if (condition.numbers) {
        condition.leftNumber = QuyStrToFloatGerman(condition.left.trimmed());
        condition.rightNumber = QuyStrToFloatGerman(condition.right.trimmed());
    }
    return condition;
}

bool TBedingung::value() const
{
    // Codes 1 and 6 go by equal, the other four by order.
    const bool equal =
        numbers ? leftNumber == rightNumber
                : QuySameTextTrim(left, right) || (QuyStrToBool(left) && QuyStrToBool(right));
    const int order = numbers ? (leftNumber < rightNumber   ? -1
                                 : leftNumber > rightNumber ? 1
                                                            : 0)
                              : QString::compare(left, right, Qt::CaseSensitive);
    switch (op) {
    case 1:
        return equal;
    case 6:
        return !equal;
    case 2:
        return order > 0;
    case 3:
        return order < 0;
    case 4:
        return order >= 0;
    case 5:
        return order <= 0;
    }
    return false;
}
