#pragma once

#include "base/currency.h"
#include "base/dates/date_time.h"

#include <QByteArray>
#include <QString>
#include <QUuid>
#include <variant>

namespace fb {

// One value of a parameter, a column or a memory-table field: SQL NULL or a typed value.
// The conversions are lenient, as field access in the datasets always was: NULL reads as 0,
// an empty text or no date; a text that is no number reads as 0.
class Value
{
public:
    enum class Kind
    {
        Null,
        Bool,
        Int,
        Double,
        Currency,
        DateTime,
        Text,
        Bytes,
        Guid
    };

    Value() = default;
    Value(bool v) : data_(v) {}
    Value(int v) : data_(qint64(v)) {}
    Value(qint64 v) : data_(v) {}
    Value(double v) : data_(v) {}
    Value(Currency v) : data_(v) {}
    Value(TDateTime v) : data_(v) {}
    Value(const QString& v) : data_(v) {}
    Value(const char* v) : data_(QString::fromUtf8(v)) {}
    Value(const QByteArray& v) : data_(v) {}
    Value(const QUuid& v) : data_(v) {}

    Kind kind() const { return Kind(data_.index()); }
    bool isNull() const { return kind() == Kind::Null; }

    bool toBool() const;
    qint64 toInt64() const;
    int toInt() const { return int(toInt64()); }
    double toDouble() const;
    Currency toCurrency() const;
    TDateTime toDateTime() const;
    QByteArray toBytes() const;
    QUuid toGuid() const;
    // Plain text: numbers with "," as decimal separator, dates as "dd.mm.yyyy" (with the time
    // when there is one), a GUID in braces, NULL as an empty text.
    QString toString() const;
    // The held text itself; only for a value of kind Text.
    const QString& text() const { return std::get<QString>(data_); }
    // The same, for rewriting it in place.
    QString& text() { return std::get<QString>(data_); }

    bool operator==(const Value& other) const { return data_ == other.data_; }

private:
    std::variant<std::monostate, bool, qint64, double, Currency, TDateTime, QString, QByteArray,
                 QUuid>
        data_;
};

// A GUID's 16 stored bytes, in the Windows layout (the first three groups little-endian), as
// databases written on Windows hold them.
QByteArray guidToBytes(const QUuid& guid);
QUuid guidFromBytes(QByteArray bytes);

// The braced upper-case text form of a GUID: "{6F9619FF-8B86-D011-B42D-00C04FC964FF}".
QString guidToText(const QUuid& guid);

} // namespace fb
