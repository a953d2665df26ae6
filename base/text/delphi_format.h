#pragma once

#include "base/currency.h"
#include "base/text/format_settings.h"

#include <QList>
#include <QString>
#include <QStringView>
#include <variant>

// One argument of QuyFormat: an integer, a floating-point number, an amount or a text.
class FormatArg
{
public:
    FormatArg(int value) : value_(qint64(value)), narrow_(true) {}
    FormatArg(unsigned value) : value_(qint64(value)) {}
    FormatArg(long value) : value_(qint64(value)) {}
    FormatArg(long long value) : value_(qint64(value)) {}
    FormatArg(unsigned long value) : value_(qint64(value)) {}
    FormatArg(unsigned long long value) : value_(qint64(value)) {}
    FormatArg(double value) : value_(value) {}
    FormatArg(Currency value) : value_(value) {}
    FormatArg(const QString& value) : value_(value) {}
    FormatArg(QStringView value) : value_(value.toString()) {}
    FormatArg(QLatin1String value) : value_(QString(value)) {}
    FormatArg(const char* value) : value_(QString::fromUtf8(value)) {}
    FormatArg(QChar value) : value_(QString(value)) {}

    const std::variant<qint64, double, Currency, QString>& value() const { return value_; }
    // An argument that came as a 32-bit int: "%x" and "%u" show it in 32 bits.
    bool isNarrow() const { return narrow_; }

private:
    std::variant<qint64, double, Currency, QString> value_;
    bool narrow_ = false;
};

// Builds a text from a format in the classic Pascal style:
//   "%" [index ":"] ["-"] [width] ["." precision] type
// with the types d (integer; precision = minimum digits), u (unsigned), x (upper-case hex),
// e (scientific), f (fixed, 2 decimals unless a precision is given), g (general, shortest),
// n (fixed with thousands separators), m (amount with the currency text) and s (text; precision =
// at most that many characters); "%%" is a percent sign and "*" takes a width or precision from
// the arguments. Decimals are rounded half away from zero on the number's shortest decimal text,
// so 0.125 and 1.005 round up. Separators come from the given format record, by default the
// process-wide one. A format that does not fit its arguments raises QuyConvertError.
QString QuyFormat(const QString& format, const QList<FormatArg>& args = {});
QString QuyFormat(const QString& format, const QList<FormatArg>& args,
                  const FormatSettings& settings);
