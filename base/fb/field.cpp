/*
 * Converts values on their way into a field and turns them into text on their way out. A field
 * stores no value itself: a write passes through convert and then goes to the owner under the
 * field's index, and a read asks the owner for the same index. For display, a handler comes first,
 * then a format, then a fallback chosen by type. FieldList owns the fields and keeps each index
 * equal to the field's place in the list, as the owner finds the value by it.
 */
#include "base/fb/field.h"

#include "base/dates/date_format.h"
#include "base/fb/abstract_data_set.h"
#include "base/fb/error.h"
#include "base/text/delphi_format.h"

namespace fb {

namespace {

bool isNumberType(FieldType type)
{
    return isIntegerType(type) || type == FieldType::Float || type == FieldType::Currency ||
           type == FieldType::Bcd;
}

bool isDateType(FieldType type)
{
    return type == FieldType::Date || type == FieldType::Time || type == FieldType::DateTime;
}

// A number pattern such as "#,##0.00": a "," asks for thousands separators, the digits after
// the "." give the decimals.
QString formatNumber(const QString& pattern, const Value& v)
{
    // Without a "." the index is -1, the loop does not run and the number gets no decimals.
    // "#,##0.00" gives 2 decimals and "%.*n"; "0.0" gives 1 and "%.*f". The * takes its number
    // from the first argument.
    const qsizetype point = pattern.indexOf(u'.');
    int decimals = 0;
    for (qsizetype i = point + 1; point >= 0 && i < pattern.size(); ++i) {
        if (pattern.at(i) == u'0' || pattern.at(i) == u'#')
            ++decimals;
    }
    const QString spec = pattern.contains(u',') ? QStringLiteral("%.*n") : QStringLiteral("%.*f");
    if (v.kind() == Value::Kind::Currency)
        return QuyFormat(spec, {decimals, v.toCurrency()});
    return QuyFormat(spec, {decimals, v.toDouble()});
}

} // namespace

Field::Field(FieldOwner& owner, int index, FieldDef def)
    : owner_(owner), index_(index), def_(std::move(def)),
      alignment_(isNumberType(def_.type) ? Qt::AlignRight : Qt::AlignLeft)
{
}

int Field::displayWidth() const
{
    if (displayWidth_ > 0 || !isStringType(def_.type))
        return displayWidth_;
    return def_.size;
}

void Field::setValue(const Value& value)
{
    owner_.setFieldValue(index_, convert(value, def_.type));
}

Value Field::convert(const Value& value, FieldType type)
{
    if (value.isNull())
        return value;
    // Memo is added because isStringType leaves it out; otherwise an empty memo would turn into
    // NULL. Text of blanks counts as empty: "  " written to an Integer gives NULL, written to a
    // String it stays two blanks.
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
    // Only the type is known here, not the scale, so a Bcd is held as Currency whatever its
    // decimals.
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

QString Field::effectiveDisplayFormat() const
{
    if (!displayFormat_.isEmpty())
        return displayFormat_;
    // An empty result tells displayText to fall back on the type's own form. Number fields end
    // there unless a format was set on the field itself.
    const AbstractDataSet* owner = dataSet();
    if (!owner || !owner->useDefaultFormats)
        return {};
    switch (def_.type) {
    case FieldType::DateTime:
        return owner->defaultFormats.dateTime;
    case FieldType::Date:
        return owner->defaultFormats.date;
    case FieldType::Time:
        return owner->defaultFormats.time;
    default:
        return {};
    }
}

QString Field::displayText() const
{
    if (onGetText_)
        return onGetText_(*this);
    const Value& v = value();
    // Comes before the NULL test so that an empty memo or blob still shows something: "(Memo)" for
    // NULL, "(MEMO)" for content.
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
    // A format on a field that is neither number nor date has no effect; the value falls through
    // to the switch below.
    if (const QString format = effectiveDisplayFormat(); !format.isEmpty()) {
        if (isNumberType(def_.type))
            return formatNumber(format, v);
        if (isDateType(def_.type))
            return QuyFormatDateTime(format, v.toDateTime());
    }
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
    // Only the wanted name is trimmed, not the stored ones. With duplicate names the first field
    // wins.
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

void FieldList::replaceDataFields(FieldOwner& owner, const std::vector<FieldDef>& defs)
{
    // The kept fields are moved, not copied, so pointers to them stay valid, while those to the
    // old data fields do not. They also keep their own owner; the one passed in serves only the
    // new fields.
    std::vector<std::unique_ptr<Field>> kept;
    for (auto& field : fields_) {
        if (field->kind() != FieldKind::Data)
            kept.push_back(std::move(field));
    }
    fields_.clear();
    for (const FieldDef& def : defs)
        add(owner, def);
    for (auto& field : kept) {
        // Set before the push, while count() is still the field's coming place: after three new
        // data fields, two kept ones get 3 and 4.
        field->index_ = count();
        fields_.push_back(std::move(field));
    }
}

} // namespace fb
