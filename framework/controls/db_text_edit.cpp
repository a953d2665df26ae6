#include "framework/controls/db_text_edit.h"

#include "base/fb/abstract_data_set.h"

TDBEdit::TDBEdit(QWidget* parent) : QLineEdit(parent)
{
    connect(this, &QLineEdit::textEdited, this, &TDBEdit::WriteField);
    ReadField();
}

void TDBEdit::SetDataSource(fb::AbstractDataSet* dataSet)
{
    if (dataSet == dataSource_)
        return;
    for (const QMetaObject::Connection& link : std::as_const(links_))
        disconnect(link);
    links_.clear();
    dataSource_ = dataSet;
    if (dataSet) {
        const auto read = [this] { ReadField(); };
        links_ = {
            connect(dataSet, &fb::AbstractDataSet::reset, this, read),
            connect(dataSet, &fb::AbstractDataSet::currentChanged, this, read),
            connect(dataSet, &fb::AbstractDataSet::rowChanged, this, read),
            connect(dataSet, &fb::AbstractDataSet::stateChanged, this, read),
            connect(dataSet, &QObject::destroyed, this, read),
        };
    }
    ReadField();
}

void TDBEdit::SetDataField(const QString& fieldName)
{
    if (fieldName == dataField_)
        return;
    dataField_ = fieldName;
    ReadField();
}

fb::Field* TDBEdit::Field() const
{
    if (!dataSource_ || dataField_.isEmpty())
        return nullptr;
    return dataSource_->findField(dataField_);
}

void TDBEdit::ReadField()
{
    const fb::Field* field = dataSource_ && dataSource_->active() ? Field() : nullptr;
    setEnabled(field && !field->readOnly());
    setMaxLength(field && field->size() > 0 ? field->size() : 32767);
    const QString value = field ? field->asString() : QString();
    // Rewriting the same text would move the cursor while the user types.
    if (value != text())
        setText(value);
}

void TDBEdit::WriteField(const QString& text)
{
    fb::Field* field = Field();
    if (!field || !dataSource_->active())
        return;
    if (!dataSource_->editing())
        dataSource_->edit();
    field->setAsString(text);
}
