#include "base/fb/field.h"

#include "base/fb/error.h"

namespace fb {

namespace {

// "1.234,50": the number with its decimals and German separators.
QString groupedNumber(Currency value, int decimals)
{
    QString text = value.rounded(qBound(0, decimals, 4)).toPlainText(decimals);
    const bool negative = text.startsWith(QLatin1Char('-'));
    if (negative)
        text.remove(0, 1);
    int integerEnd = text.indexOf(QLatin1Char(','));
    if (integerEnd < 0)
        integerEnd = text.size();
    for (int i = integerEnd - 3; i > 0; i -= 3)
        text.insert(i, QLatin1Char('.'));
    return negative ? QLatin1Char('-') + text : text;
}

} // namespace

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
        return groupedNumber(v.toCurrency(), 2);
    case FieldType::Bcd:
        return groupedNumber(v.toCurrency(), def_.scale);
    case FieldType::Date:
        return v.toDateTime().toQDate().toString(QStringLiteral("dd.MM.yyyy"));
    case FieldType::Time:
        return v.toDateTime().toQTime().toString(QStringLiteral("HH:mm:ss"));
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
