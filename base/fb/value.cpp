#include "base/fb/value.h"

#include "base/dates/date_format.h"
#include "base/text/format_settings.h"

#include <algorithm>
#include <cmath>

namespace fb {

namespace {

template <class... Ts> struct Overloaded : Ts...
{
    using Ts::operator()...;
};
// Spelled out for clang before 17, which does not deduce an aggregate's template arguments.
template <class... Ts> Overloaded(Ts...) -> Overloaded<Ts...>;

double textToDouble(const QString& text)
{
    QString t = text.trimmed();
    // Accepts both separators: "3,5" gives 3.5. Thousands separators are not understood: "1.234,5"
    // turns into "1.234.5", which is no number and reads as 0.
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double v = t.toDouble(&ok);
    return ok ? v : 0.0;
}

TDateTime textToDateTime(const QString& text)
{
    return QuyTryStrToDateTime(text.trimmed()).value_or(TDateTime());
}

QString doubleToText(double v)
{
    // Fifteen significant digits hide binary rounding noise: the sum of 0.1 and 0.2 shows as 0.3.
    return QString::number(v, 'g', 15).replace(QLatin1Char('.'), formatSettings().decimalSeparator);
}

QString currencyToText(Currency c)
{
    QString text = c.toPlainText(4, formatSettings().decimalSeparator);
    // Turns "12,5000" into "12,5". With "100,0000" the loop stops at the separator, which keeps
    // the zeros of the whole part; the separator itself goes afterwards.
    while (text.endsWith(QLatin1Char('0')))
        text.chop(1);
    if (text.endsWith(formatSettings().decimalSeparator))
        text.chop(1);
    return text;
}

QString dateTimeToText(TDateTime v)
{
    return QuyDateTimeToStr(v);
}

} // namespace

QByteArray guidToBytes(const QUuid& guid)
{
    // RFC 4122 order is big-endian, so the groups of 4, 2 and 2 bytes are reversed and the last 8
    // stay. A GUID starting 6F9619FF-8B86 is stored as FF 19 96 6F 86 8B.
    QByteArray bytes = guid.toRfc4122();
    std::reverse(bytes.begin(), bytes.begin() + 4);
    std::reverse(bytes.begin() + 4, bytes.begin() + 6);
    std::reverse(bytes.begin() + 6, bytes.begin() + 8);
    return bytes;
}

QUuid guidFromBytes(QByteArray bytes)
{
    // The reversals below need the full length; other sizes give the null GUID.
    if (bytes.size() != 16)
        return QUuid();
    std::reverse(bytes.begin(), bytes.begin() + 4);
    std::reverse(bytes.begin() + 4, bytes.begin() + 6);
    std::reverse(bytes.begin() + 6, bytes.begin() + 8);
    return QUuid::fromRfc4122(bytes);
}

QString guidToText(const QUuid& guid)
{
    return guid.toString(QUuid::WithBraces).toUpper();
}

bool Value::toBool() const
{
    return std::visit(Overloaded{
                          [](std::monostate) { return false; },
                          [](bool v) { return v; },
                          [](const QString& v) {
                              // Text is true only as J, TRUE or 1, in either case. So the text "2"
                              // is false, while the number 2 is true by the generic lambda.
                              const QString t = v.trimmed().toUpper();
                              return t == u"J" || t == u"TRUE" || t == u"1";
                          },
                          [this](const auto&) { return toDouble() != 0.0; },
                      },
                      data_);
}

qint64 Value::toInt64() const
{
    // Fractions round half away from zero, 2.5 to 3 and -2.5 to -3. A date gives its day number
    // without the time, and bytes and GUIDs give 0.
    return std::visit(Overloaded{
                          [](std::monostate) { return qint64(0); },
                          [](bool v) { return qint64(v); },
                          [](qint64 v) { return v; },
                          [](double v) { return qint64(std::llround(v)); },
                          [](Currency v) { return v.rounded(0).raw() / Currency::Scale; },
                          [](TDateTime v) { return qint64(v.dayNumber()); },
                          [](const QString& v) {
                              bool ok = false;
                              // Whole numbers are parsed directly, because a double cannot hold
                              // every integer above 2^53. Other text goes through the double:
                              // "2,5" gives 3.
                              const qint64 i = v.trimmed().toLongLong(&ok);
                              return ok ? i : qint64(std::llround(textToDouble(v)));
                          },
                          [](const auto&) { return qint64(0); },
                      },
                      data_);
}

double Value::toDouble() const
{
    return std::visit(Overloaded{
                          [](std::monostate) { return 0.0; },
                          [](bool v) { return v ? 1.0 : 0.0; },
                          [](qint64 v) { return double(v); },
                          [](double v) { return v; },
                          [](Currency v) { return v.toDouble(); },
                          [](TDateTime v) { return v.value(); },
                          [](const QString& v) { return textToDouble(v); },
                          [](const auto&) { return 0.0; },
                      },
                      data_);
}

Currency Value::toCurrency() const
{
    // Integers are scaled directly, without a detour through double.
    return std::visit(Overloaded{
                          [](Currency v) { return v; },
                          [](qint64 v) { return Currency::fromRaw(v * Currency::Scale); },
                          [](const QString& v) {
                              // The decimal text is tried first; only if it cannot be read that
                              // way does the double value count, which is 0 for text that is no
                              // number.
                              return Currency::fromPlainText(v.trimmed())
                                  .value_or(Currency::fromDouble(textToDouble(v)));
                          },
                          [this](const auto&) { return Currency::fromDouble(toDouble()); },
                      },
                      data_);
}

TDateTime Value::toDateTime() const
{
    return std::visit(Overloaded{
                          [](TDateTime v) { return v; },
                          [](const QString& v) { return textToDateTime(v); },
                          [this](const auto&) { return TDateTime(toDouble()); },
                      },
                      data_);
}

QByteArray Value::toBytes() const
{
    // Numbers, dates and text become the UTF-8 form of toString(), while a GUID gives its 16
    // stored bytes and not its text.
    return std::visit(Overloaded{
                          [](std::monostate) { return QByteArray(); },
                          [](const QByteArray& v) { return v; },
                          [](const QUuid& v) { return guidToBytes(v); },
                          [this](const auto&) { return toString().toUtf8(); },
                      },
                      data_);
}

QUuid Value::toGuid() const
{
    // Text that is no GUID, and kinds other than text and bytes, give the null GUID.
    return std::visit(Overloaded{
                          [](const QUuid& v) { return v; },
                          [](const QString& v) { return QUuid::fromString(v.trimmed()); },
                          [](const QByteArray& v) { return guidFromBytes(v); },
                          [](const auto&) { return QUuid(); },
                      },
                      data_);
}

QString Value::toString() const
{
    // Bytes are decoded as UTF-8, so binary content does not survive a round trip through text.
    return std::visit(
        Overloaded{
            [](std::monostate) { return QString(); },
            [](bool v) { return v ? QStringLiteral("True") : QStringLiteral("False"); },
            [](qint64 v) { return QString::number(v); },
            [](double v) { return doubleToText(v); },
            [](Currency v) { return currencyToText(v); },
            [](TDateTime v) { return dateTimeToText(v); },
            [](const QString& v) { return v; },
            [](const QByteArray& v) { return QString::fromUtf8(v); },
            [](const QUuid& v) { return guidToText(v); },
        },
        data_);
}

} // namespace fb
