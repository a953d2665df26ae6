#include "base/fb/field.h"

#include "base/date_format.h"
#include "base/delphi_format.h"
#include "base/fb/error.h"

namespace fb {

Field::Field(FieldOwner& owner, int index, FieldDef def)
    : owner_(owner), index_(index), def_(std::move(def))
{
}

void Field::setValue(const Value& value)
{
    owner_.setFieldValue(index_, convert(value, def_.type));
}

Value Field::convert(const Value& value, FieldType type)
{
    if (value.isNull())
        return value;
    const bool text = isStringType(type) || type == FieldType::Memo;
    if (!text && value.kind() == Value::Kind::Text && value.toString().trimmed().isEmpty())
        return Value();
    switch (type) {
    case FieldType::String:
    case FieldType::FixedChar:
    case FieldType::WideString:
    case FieldType::Memo:
        return value.toString();
    case FieldType::SmallInt:
    case FieldType::Integer:
    case FieldType::Word:
    case FieldType::AutoInc:
    case FieldType::LargeInt:
        return value.toInt64();
    case FieldType::Boolean:
        return value.toBool();
    case FieldType::Float:
        return value.toDouble();
    case FieldType::Currency:
    case FieldType::Bcd:
        return value.toCurrency();
    case FieldType::Date:
        return value.toDateTime().datePart();
    case FieldType::Time:
        return value.toDateTime().timePart();
    case FieldType::DateTime:
        return value.toDateTime();
    case FieldType::Bytes:
    case FieldType::VarBytes:
    case FieldType::Blob:
        return value.toBytes();
    case FieldType::Guid:
        return value.toGuid();
    case FieldType::Unknown:
        break;
    }
    return value;
}

QString Field::displayText() const
{
    const Value& v = value();
    switch (def_.type) {
    case FieldType::Memo:
        return v.isNull() ? QStringLiteral("(Memo)") : QStringLiteral("(MEMO)");
    case FieldType::Blob:
        return v.isNull() ? QStringLiteral("(Blob)") : QStringLiteral("(BLOB)");
    default:
        break;
    }
    if (v.isNull())
        return QString();
    switch (def_.type) {
    case FieldType::Currency:
        return QuyFormat(QStringLiteral("%.2n"), {v.toCurrency()});
    case FieldType::Bcd:
        return QuyFormat(QStringLiteral("%.*n"), {def_.scale, v.toCurrency()});
    case FieldType::Date:
        return QuyDateToStr(v.toDateTime());
    case FieldType::Time:
        return QuyTimeToStr(v.toDateTime());
    default:
        return v.toString();
    }
}

Field* FieldList::find(const QString& name) const
{
    const QString wanted = name.trimmed();
    for (const auto& field : fields_) {
        if (field->name().compare(wanted, Qt::CaseInsensitive) == 0)
            return field.get();
    }
    return nullptr;
}

Field& FieldList::byName(const QString& name) const
{
    if (Field* field = find(name))
        return *field;
    throw Error(QStringLiteral("Feld %1 nicht gefunden").arg(name));
}

void FieldList::add(FieldOwner& owner, FieldDef def)
{
    fields_.push_back(std::make_unique<Field>(owner, count(), std::move(def)));
}

} // namespace fb
