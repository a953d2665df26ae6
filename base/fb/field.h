#pragma once

#include "base/fb/field_def.h"
#include "base/fb/value.h"

#include <QtGlobal>
#include <functional>
#include <memory>
#include <vector>

namespace fb {

class Field;
class AbstractDataSet;

// Where a field's value lives: the current row of a query or of a dataset.
class FieldOwner
{
public:
    virtual ~FieldOwner() = default;
    virtual const Value& fieldValue(int index) const = 0;
    // Throws fb::Error when the owner is not in a state that allows writing.
    virtual void setFieldValue(int index, const Value& value) = 0;
    // The dataset of the field, when its owner is one.
    virtual AbstractDataSet* dataSet() { return nullptr; }
};

// A named field of the current row. Values written are converted to the field's type; an empty
// text written to a field that holds no text makes it NULL.
class Field
{
public:
    Field(FieldOwner& owner, int index, FieldDef def);

    const FieldDef& def() const { return def_; }
    const QString& name() const { return def_.name; }
    FieldType type() const { return def_.type; }
    int index() const { return index_; }
    int size() const { return def_.size; }
    bool required() const { return def_.required; }
    void setRequired(bool required) { def_.required = required; }
    bool readOnly() const { return def_.readOnly; }
    void setReadOnly(bool readOnly) { def_.readOnly = readOnly; }
    FieldKind kind() const { return def_.kind; }
    QString displayLabel() const
    {
        return def_.displayLabel.isEmpty() ? def_.name : def_.displayLabel;
    }
    void setDisplayLabel(const QString& label) { def_.displayLabel = label; }
    AbstractDataSet* dataSet() const { return owner_.dataSet(); }

    const Value& value() const { return owner_.fieldValue(index_); }
    void setValue(const Value& value);
    bool isNull() const { return value().isNull(); }
    void clear() { setValue(Value()); }

    // How a grid shows the field: the width in characters (0: the text's size, else the grid's
    // choice), the alignment (numbers right by default), and the display format ("#,##0.00" for
    // numbers, date letters as QuyFormatDateTime reads them for dates and times).
    int displayWidth() const;
    void setDisplayWidth(int width) { displayWidth_ = width; }
    Qt::Alignment alignment() const { return alignment_; }
    void setAlignment(Qt::Alignment alignment) { alignment_ = alignment; }
    const QString& displayFormat() const { return displayFormat_; }
    void setDisplayFormat(const QString& format) { displayFormat_ = format; }
    // Replaces the shown text; the value stays as it is.
    using GetTextHandler = std::function<QString(const Field&)>;
    const GetTextHandler& onGetText() const { return onGetText_; }
    void setOnGetText(GetTextHandler handler) { onGetText_ = std::move(handler); }

    QString asString() const { return value().toString(); }
    int asInteger() const { return value().toInt(); }
    qint64 asInt64() const { return value().toInt64(); }
    double asDouble() const { return value().toDouble(); }
    Currency asCurrency() const { return value().toCurrency(); }
    TDateTime asDateTime() const { return value().toDateTime(); }
    bool asBoolean() const { return value().toBool(); }
    QByteArray asBytes() const { return value().toBytes(); }
    QUuid asGuid() const { return value().toGuid(); }

    void setAsString(const QString& v) { setValue(v); }
    void setAsInteger(qint64 v) { setValue(v); }
    void setAsDouble(double v) { setValue(v); }
    void setAsCurrency(Currency v) { setValue(v); }
    void setAsDateTime(TDateTime v) { setValue(v); }

    // The text a grid shows: the get-text handler's text when there is one; else numbers and
    // dates in the field's display format (or the dataset's default one for dates and times),
    // without one as the format record writes them (amounts with their decimals and thousands
    // separators), "(MEMO)" and "(BLOB)" for blobs.
    QString displayText() const;

    // The value converted to what a field of the given type holds.
    static Value convert(const Value& value, FieldType type);

private:
    friend class FieldList;
    QString effectiveDisplayFormat() const;

    FieldOwner& owner_;
    int index_;
    FieldDef def_;
    int displayWidth_ = 0;
    Qt::Alignment alignment_;
    QString displayFormat_;
    GetTextHandler onGetText_;
};

// The fields of a query or dataset, found by name without regard to case.
class FieldList
{
public:
    int count() const { return int(fields_.size()); }
    Field& at(int index) const { return *fields_.at(size_t(index)); }
    Field* find(const QString& name) const;
    // Throws fb::Error "Feld NAME nicht gefunden" for an unknown name.
    Field& byName(const QString& name) const;
    void add(FieldOwner& owner, FieldDef def);
    void clear() { fields_.clear(); }
    // Puts new data fields in place of the old ones; calculated and lookup fields stay, after
    // them, with everything set on them.
    void replaceDataFields(FieldOwner& owner, const std::vector<FieldDef>& defs);

    auto begin() const { return fields_.begin(); }
    auto end() const { return fields_.end(); }

private:
    std::vector<std::unique_ptr<Field>> fields_;
};

} // namespace fb
