#include "database/server_version.h"

#include <limits>

namespace {

bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// The run of digits starting at from: its end, and its value (0 beyond the integer range).
qsizetype readNumber(QStringView text, qsizetype from, int& number)
{
    qint64 value = 0;
    for (; from < text.size() && isDigit(text[from]); ++from)
        if (value <= std::numeric_limits<int>::max())
            value = value * 10 + (text[from].unicode() - u'0');
    number = value <= std::numeric_limits<int>::max() ? int(value) : 0;
    return from;
}

} // namespace

std::array<int, 4> ServerVersionNumbers(QStringView text)
{
    // A group that fails from the start of a run of digits fails from inside it as well, so
    // only the starts of runs are tried.
    for (qsizetype start = 0; start < text.size(); ++start) {
        if (!isDigit(text[start]) || (start > 0 && isDigit(text[start - 1])))
            continue;
        std::array<int, 4> numbers{};
        qsizetype at = start;
        int found = 0;
        while (found < 4) {
            const qsizetype end = readNumber(text, at, numbers[found]);
            if (end == at)
                break;
            ++found;
            if (found < 4 && (end >= text.size() || text[end] != u'.'))
                break;
            at = end + 1;
        }
        if (found == 4)
            return numbers;
    }
    return {};
}
