#pragma once

#include "base/currency.h"
#include "base/dates/date_time.h"

#include <QString>

namespace xml {

// The view of a dataset field that the XML element tree stores and restores. The data layer
// adapts its fields to it, so the XML dialect needs nothing of the database.
class Field
{
public:
    enum class Kind
    {
        Text,
        Memo,
        Integer,
        Boolean,
        Float,
        Currency,
        Date,
        DateTime
    };

    virtual ~Field() = default;

    virtual QString fieldName() const = 0;
    virtual Kind kind() const = 0;
    virtual bool isNull() const = 0;
    virtual void clear() = 0;

    // Texts; a memo gives its lines joined with CR LF.
    virtual QString asString() const = 0;
    virtual void setAsString(const QString& value) = 0;
    virtual qint64 asInteger() const = 0;
    virtual void setAsInteger(qint64 value) = 0;
    virtual bool asBoolean() const = 0;
    virtual void setAsBoolean(bool value) = 0;
    virtual double asFloat() const = 0;
    virtual void setAsFloat(double value) = 0;
    virtual Currency asCurrency() const = 0;
    virtual void setAsCurrency(Currency value) = 0;
    virtual TDateTime asDateTime() const = 0;
    virtual void setAsDateTime(TDateTime value) = 0;
};

} // namespace xml
