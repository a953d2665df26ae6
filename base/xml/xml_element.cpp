/*
 * Stores an element's attributes as text and converts them to and from typed values, string lists
 * and dataset fields. Access by name goes through indexOfAttr, and the typed setters end in
 * SetAttr, which drops empty values, keeps the index in step and reports through Changed. Children
 * are reached through virtual methods, so the derived class holds the tree. BeginUpdate and
 * EndUpdate bracket a batch of writes, so that DoChange runs once at its end.
 */
#include "base/xml/xml_element.h"

#include "base/text/string_numbers.h"
#include "base/xml/xml_field.h"
#include "base/xml/xml_format.h"

namespace {

// SetTextList and GetTextList must agree on this character, and documents already saved depend on
// it.
const QChar kLineBreakMark(0xFF);

// Shared by SaveStrings and LoadStrings, so that both count from "Item0".
QString numberedItem(int index)
{
    return QStringLiteral("Item") + QString::number(index);
}

// An amount in the fixed number layout, exact and without trailing zeros; 0 gives "".
QString currencyText(Currency amount)
{
    if (amount.isZero())
        return QString();
    return amount.toShortestText(QLatin1Char('.'));
}

} // namespace

void TZymXmlElement::SetName(const QString& name)
{
    // An exact comparison: a new spelling in case alone is stored and reported, although NameIs
    // would not tell the two apart.
    if (name == name_)
        return;
    name_ = name;
    Changed();
}

void TZymXmlElement::Clear()
{
    attrs_.clear();
    attrIndex_.clear();
    Changed();
}

void TZymXmlElement::Changed()
{
    if (stopUpdating_ <= 0) {
        DoChange();
        // A surplus EndUpdate leaves the counter at -1; without this reset the next BeginUpdate
        // would only bring it to 0 and hold nothing back.
        stopUpdating_ = 0;
    }
}

// Updates nest: after two BeginUpdate calls the first EndUpdate leaves 1 and stays quiet, the
// second reaches 0 and runs DoChange, whether or not anything was changed.
void TZymXmlElement::EndUpdate()
{
    --stopUpdating_;
    Changed();
}

// Asking resets the flag, so a second caller no longer sees the change.
bool TZymXmlElement::isAttrChanged()
{
    const bool changed = attrChanged_;
    attrChanged_ = false;
    return changed;
}

int TZymXmlElement::indexOfAttr(const QString& name) const
{
    // A few attributes are searched; many (a document folding thousands of elements into one)
    // are found through an index by case-folded name, so that reading stays linear.
    constexpr qsizetype IndexedFrom = 32;
    if (attrs_.size() < IndexedFrom) {
        for (int i = 0; i < attrs_.size(); ++i) {
            if (attrs_.at(i).first.compare(name, Qt::CaseInsensitive) == 0)
                return i;
        }
        return -1;
    }
    // Empty means not built yet or dropped by a removal; with 32 or more attributes a built index
    // always has entries.
    if (attrIndex_.isEmpty()) {
        // Runs backwards because insert overwrites: for one name at 3 and 7, 7 goes in first and 3
        // replaces it, the same match the linear search gives.
        for (int i = int(attrs_.size()) - 1; i >= 0; --i)
            attrIndex_.insert(attrs_.at(i).first.toCaseFolded(), i); // the first one wins
    }
    return attrIndex_.value(name.toCaseFolded(), -1);
}

QString TZymXmlElement::GetAttr(const QString& name) const
{
    const int i = indexOfAttr(name);
    return i < 0 ? QString() : attrs_.at(i).second;
}

// Stored values are never empty, so an empty text means that the attribute is missing.
bool TZymXmlElement::HasAttr(const QString& name) const
{
    return !GetAttr(name).isEmpty();
}

void TZymXmlElement::SetAttr(const QString& name, const QString& value)
{
    const int i = indexOfAttr(name);
    // This also catches an empty value for a missing attribute, so the removal below has a valid
    // position.
    if (value == (i < 0 ? QString() : attrs_.at(i).second))
        return;
    if (value.isEmpty()) {
        attrs_.removeAt(i);
        // A removal moves the later attributes down by one, which makes their indexed positions
        // wrong.
        attrIndex_.clear();
    } else if (i < 0) {
        attrs_.append({name, value});
        // Appending moves nothing, so a built index just gains an entry. An empty one must stay
        // empty: with this single entry indexOfAttr would take it for complete and miss the
        // others.
        if (!attrIndex_.isEmpty())
            attrIndex_.insert(name.toCaseFolded(), int(attrs_.size() - 1));
    } else {
        attrs_[i].second = value;
    }
    Changed();
    attrChanged_ = true;
}

void TZymXmlElement::AppendAttrText(const QString& name, const QString& text)
{
    const int i = indexOfAttr(name);
    if (i < 0) {
        SetAttr(name, text);
        return;
    }
    // front() and back() need a text that is not empty, which holds because empty values are not
    // stored.
    QString& value = attrs_[i].second;
    // Only the first text can carry blanks at its ends; later ones are added trimmed.
    if (value.front().isSpace() || value.back().isSpace())
        value = value.trimmed();
    value += QLatin1Char(' ');
    value += text.trimmed();
    Changed();
    attrChanged_ = true;
}

// An empty value removes the attribute and moves the later ones down, so a loop over positions
// must allow for that.
void TZymXmlElement::SetAttrValue(int index, const QString& value)
{
    if (attrs_.at(index).second == value)
        return;
    if (value.isEmpty()) {
        attrs_.removeAt(index);
        attrIndex_.clear();
    } else {
        attrs_[index].second = value;
    }
    Changed();
}

int TZymXmlElement::GetAttrInt(const QString& name) const
{
    return QuyTryStrToInt(GetAttr(name)).value_or(0);
}

double TZymXmlElement::GetAttrNumeric(const QString& name) const
{
    const QString text = GetAttr(name);
    return text.isEmpty() ? 0.0 : XmlTextToNumber(text);
}

TDateTime TZymXmlElement::GetAttrDate(const QString& name) const
{
    const QString text = GetAttr(name);
    return text.isEmpty() ? TDateTime() : XmlTextToDate(text);
}

TDateTime TZymXmlElement::GetAttrDateTime(const QString& name) const
{
    const QString text = GetAttr(name);
    return text.isEmpty() ? TDateTime() : XmlTextToDateTime(text);
}

// Matches "True" exactly, case included; "true" or "1" gives false, as a missing attribute does.
bool TZymXmlElement::GetAttrBool(const QString& name) const
{
    return GetAttr(name) == QLatin1String("True");
}

QChar TZymXmlElement::GetAttrChar(const QString& name) const
{
    const QString text = GetAttr(name);
    return text.isEmpty() ? QChar() : text.at(0);
}

// 0 is stored as absence, which GetAttrInt reads back as 0.
void TZymXmlElement::SetAttrInt(const QString& name, int value)
{
    SetAttr(name, value == 0 ? QString() : QString::number(value));
}

void TZymXmlElement::SetAttrNumeric(const QString& name, double value)
{
    SetAttr(name, value == 0 ? QString() : XmlNumberToText(value));
}

void TZymXmlElement::SetAttrDate(const QString& name, TDateTime value)
{
    SetAttr(name, value.value() == 0 ? QString() : XmlDateToText(value));
}

void TZymXmlElement::SetAttrDateTime(const QString& name, TDateTime value)
{
    SetAttr(name, value.value() == 0 ? QString() : XmlDateTimeToText(value));
}

void TZymXmlElement::SetAttrChar(const QString& name, QChar value)
{
    SetAttr(name, value.isNull() ? QString() : QString(value));
}

void TZymXmlElement::SetAttrBool(const QString& name, bool value)
{
    SetAttr(name, value ? QStringLiteral("True") : QString());
}

// With "0" written out, HasAttr can tell a stored zero from a missing one, and asIntegerDef
// returns 0 instead of vorgabe.
void TZymXmlElement::SetAttrIntFix(const QString& name, int value)
{
    SetAttr(name, QString::number(value));
}

void TZymXmlElement::SetAttrNumericFix(const QString& name, double value)
{
    SetAttr(name, XmlNumberToText(value));
}

void TZymXmlElement::SetAttrBoolFix(const QString& name, bool value)
{
    SetAttr(name, value ? QStringLiteral("True") : QStringLiteral("False"));
}

// The default stands in for a missing attribute alone; a text that is no number gives 0, not
// vorgabe.
int TZymXmlElement::asIntegerDef(const QString& name, int vorgabe) const
{
    return HasAttr(name) ? GetAttrInt(name) : vorgabe;
}

QString TZymXmlElement::asStringDef(const QString& name, const QString& vorgabe) const
{
    return HasAttr(name) ? GetAttr(name) : vorgabe;
}

bool TZymXmlElement::asBooleanDef(const QString& name, bool vorgabe) const
{
    return HasAttr(name) ? GetAttrBool(name) : vorgabe;
}

TDateTime TZymXmlElement::asDateDef(const QString& name, TDateTime vorgabe) const
{
    if (HasAttr(name))
        return GetAttrDate(name);
    if (vorgabe.value() != 0)
        return vorgabe;
    return TDateTime::currentDateTime().datePart();
}

// Each mark comes back as CR LF, whichever kind of line break went in.
QString TZymXmlElement::GetTextList(const QString& name) const
{
    return GetAttr(name).replace(kLineBreakMark, QLatin1String("\r\n"));
}

void TZymXmlElement::SetTextList(const QString& name, const QString& value)
{
    // Lone LF and CR count as line breaks too; the reader would turn them into blanks.
    QString text = value;
    // The pair must go first: replaced singly, "a\r\nb" would get two marks and read back with an
    // empty line in between.
    text.replace(QLatin1String("\r\n"), QString(kLineBreakMark));
    text.replace(QLatin1Char('\n'), kLineBreakMark);
    text.replace(QLatin1Char('\r'), kLineBreakMark);
    SetAttr(name, text);
}

// Adds a new child without looking for an older list of that name. Since findStrings returns the
// first match, a caller saving again has to delete the old child beforehand, as FieldToXML does.
void TZymXmlElement::SaveStrings(const QString& name, const QStringList& list)
{
    TZymXmlElement* strings = AddChild(QStringLiteral("Strings"));
    strings->SetAttr(QStringLiteral("Name"), name);
    strings->SetAttr(QStringLiteral("Count"), QString::number(list.size()));
    // The brackets keep an empty line as "[]"; bare, SetAttr would treat it as a removal.
    for (int i = 0; i < list.size(); ++i)
        strings->SetAttr(numberedItem(i), QLatin1Char('[') + list.at(i) + QLatin1Char(']'));
}

// The list name must match in case, unlike the element name.
TZymXmlElement* TZymXmlElement::findStrings(const QString& name) const
{
    for (int i = 0; i < GetChildCount(); ++i) {
        TZymXmlElement* child = GetChildElement(i);
        if (child->NameIs(QStringLiteral("Strings")) &&
            child->GetAttr(QStringLiteral("Name")) == name)
            return child;
    }
    return nullptr;
}

void TZymXmlElement::LoadStrings(const QString& name, QStringList& list) const
{
    list.clear();
    const TZymXmlElement* strings = findStrings(name);
    if (!strings)
        return;
    const int count = strings->GetAttrInt(QStringLiteral("Count"));
    for (int i = 0; i < count; ++i) {
        const QString item = strings->GetAttr(numberedItem(i));
        // Takes off the brackets: "[ab]" has size 4 and gives 2 characters from position 1. A
        // missing item has size 0 and becomes an empty line, so later lines keep their positions.
        list.append(item.size() < 2 ? QString() : item.mid(1, item.size() - 2));
    }
}

bool TZymXmlElement::hasStrings(const QString& name) const
{
    return findStrings(name) != nullptr;
}

// Memos go into a "Strings" child, other kinds into a "Field" child that is reused on the next
// save. Null needs its own isNull mark, because a zero or an empty text leaves no Value either.
void TZymXmlElement::FieldToXML(const xml::Field& field)
{
    using Kind = xml::Field::Kind;
    if (field.kind() == Kind::Memo) {
        // Saving again replaces the earlier copy, so a reader never sees stale lines.
        for (int i = GetChildCount() - 1; i >= 0; --i) {
            // Counting down keeps the positions still to be visited valid after a deletion.
            TZymXmlElement* child = GetChildElement(i);
            if (child->NameIs(QStringLiteral("Strings")) &&
                child->GetAttr(QStringLiteral("Name")) == field.fieldName())
                DeleteChild(i);
        }
        QString text = field.asString();
        text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
        // "a\r\nb" is saved as the two items "a" and "b". An empty memo gets Count 0, since
        // splitting an empty text would give one empty line.
        SaveStrings(field.fieldName(),
                    text.isEmpty() ? QStringList() : text.split(QLatin1Char('\n')));
        return;
    }
    TZymXmlElement* child =
        FindChild(QStringLiteral("Field"), QStringLiteral("FieldName"), true, field.fieldName());
    const QString value = QStringLiteral("Value");
    child->SetAttrBool(QStringLiteral("isNull"), field.isNull());
    if (field.isNull()) {
        // Drops a Value left over from an earlier save.
        child->SetAttr(value, QString());
        return;
    }
    switch (field.kind()) {
    case Kind::Integer:
        child->SetAttr(value, QString::number(field.asInteger()));
        break;
    case Kind::Boolean:
        child->SetAttrBoolFix(value, field.asBoolean());
        break;
    case Kind::Float:
        // 0.0 leaves no Value, and FieldFromXML reads the missing text as 0.0 again.
        child->SetAttrNumeric(value, field.asFloat());
        break;
    case Kind::Currency:
        child->SetAttr(value, currencyText(field.asCurrency()));
        break;
    case Kind::Date:
        child->SetAttrDate(value, field.asDateTime());
        break;
    case Kind::DateTime:
        child->SetAttrDateTime(value, field.asDateTime());
        break;
    case Kind::Text:
    case Kind::Memo:
        child->SetAttr(value, field.asString());
        break;
    }
}

// A field that has no counterpart in the tree keeps its present value; a stored null clears it.
void TZymXmlElement::FieldFromXML(xml::Field& field) const
{
    using Kind = xml::Field::Kind;
    if (field.kind() == Kind::Memo) {
        if (!hasStrings(field.fieldName()))
            return;
        QStringList lines;
        LoadStrings(field.fieldName(), lines);
        field.setAsString(lines.join(QLatin1String("\r\n")));
        return;
    }
    // Searches as FindChild with an attribute does, which cannot be called here because it may
    // create a child and so is not const.
    const TZymXmlElement* child = nullptr;
    for (int i = 0; i < GetChildCount() && !child; ++i) {
        const TZymXmlElement* c = GetChildElement(i);
        if (c->NameIs(QStringLiteral("Field")) &&
            c->GetAttr(QStringLiteral("FieldName"))
                    .compare(field.fieldName(), Qt::CaseInsensitive) == 0)
            child = c;
    }
    if (!child)
        return;
    if (child->GetAttrBool(QStringLiteral("isNull"))) {
        field.clear();
        return;
    }
    const QString value = QStringLiteral("Value");
    switch (field.kind()) {
    case Kind::Integer:
        // A text that is no integer becomes 0, whereas an unreadable float or date raises an
        // error.
        field.setAsInteger(QuyTryStrToInt64(child->GetAttr(value)).value_or(0));
        break;
    case Kind::Boolean:
        field.setAsBoolean(child->GetAttrBool(value));
        break;
    case Kind::Float:
        field.setAsFloat(child->GetAttrNumeric(value));
        break;
    case Kind::Currency: {
        const QString text = child->GetAttr(value);
        // currencyText writes a zero amount as an empty text, so no Value means 0 here.
        if (text.isEmpty()) {
            field.setAsCurrency(Currency());
        } else {
            // Plain decimal text avoids the detour through double and its rounding; that detour is
            // left for texts fromPlainText does not accept.
            const auto amount = Currency::fromPlainText(text);
            field.setAsCurrency(amount ? *amount : Currency::fromDouble(XmlTextToNumber(text)));
        }
        break;
    }
    case Kind::Date:
        field.setAsDateTime(child->GetAttrDate(value));
        break;
    case Kind::DateTime:
        field.setAsDateTime(child->GetAttrDateTime(value));
        break;
    case Kind::Text:
    case Kind::Memo:
        field.setAsString(child->GetAttr(value));
        break;
    }
}

TZymXmlElement* TZymXmlElement::FindChild(const QString& elementName) const
{
    for (int i = 0; i < GetChildCount(); ++i) {
        if (GetChildElement(i)->NameIs(elementName))
            return GetChildElement(i);
    }
    return nullptr;
}

// A missing attribute reads as an empty text, so an empty attrValue matches a child without it. A
// created child carries the attribute, so the next call finds it instead of adding another.
TZymXmlElement* TZymXmlElement::FindChild(const QString& elementName, const QString& attrName,
                                          bool aCreate, const QString& attrValue)
{
    for (int i = 0; i < GetChildCount(); ++i) {
        TZymXmlElement* child = GetChildElement(i);
        if (child->NameIs(elementName) &&
            child->GetAttr(attrName).compare(attrValue, Qt::CaseInsensitive) == 0)
            return child;
    }
    if (!aCreate)
        return nullptr;
    TZymXmlElement* child = AddChild(elementName);
    child->SetAttr(attrName, attrValue);
    return child;
}

TZymXmlElement* TZymXmlElement::GetChildByName(const QString& name) const
{
    return FindChild(name);
}

// The element name plays no part; the first child with a matching value is returned.
TZymXmlElement* TZymXmlElement::GetChildByAttr(const QString& attr, const QString& value) const
{
    for (int i = 0; i < GetChildCount(); ++i) {
        TZymXmlElement* child = GetChildElement(i);
        if (child->GetAttr(attr).compare(value, Qt::CaseInsensitive) == 0)
            return child;
    }
    return nullptr;
}

bool TZymXmlElement::NameIs(const QString& aName) const
{
    return name_.compare(aName, Qt::CaseInsensitive) == 0;
}

void TZymXmlElement::AssignTo(QStringList& dest) const
{
    dest.clear();
    for (const auto& attr : attrs_)
        dest.append(attr.first + QLatin1Char('=') + attr.second);
}

FormatSettings TZymXmlElement::GetLocale() const
{
    return XmlFormatSettings();
}
