#include "framework/controls/quy_db_key_combo_box.h"

#include "base/fb/abstract_data_set.h"

TQuyDBKeyComboBox::TQuyDBKeyComboBox(QWidget* parent) : TQuyKeyComboBox(parent)
{
    UpdateEnabled();
}

void TQuyDBKeyComboBox::SetDataSource(fb::AbstractDataSet* dataSet)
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
            connect(dataSet, &fb::AbstractDataSet::stateChanged, this, [this] { UpdateEnabled(); }),
            connect(dataSet, &QObject::destroyed, this, [this] { UpdateEnabled(); }),
        };
    }
    ReadField();
}

void TQuyDBKeyComboBox::SetDataField(const QString& fieldName)
{
    if (fieldName == dataField_)
        return;
    dataField_ = fieldName;
    ReadField();
}

void TQuyDBKeyComboBox::AddKey(const QString& key, const QString& text)
{
    TQuyKeyComboBox::AddKey(key, text);
    ReadField();
}

bool TQuyDBKeyComboBox::UpdateEnabled()
{
    const bool usable = dataSource_ && dataSource_->active();
    fb::Field* field = usable ? dataSource_->findField(dataField_) : nullptr;
    setEnabled(usable && field && !field->readOnly());
    return usable;
}

void TQuyDBKeyComboBox::ReadField()
{
    if (!UpdateEnabled())
        return;
    fb::Field* field = dataSource_->findField(dataField_);
    SetKey(field ? field->asString() : QString());
}

void TQuyDBKeyComboBox::Change()
{
    const int i = findText(currentText(), Qt::MatchFixedString);
    if (i >= 0 && i < KeyList().size()) {
        const QString key = KeyList().at(i);
        if (fb::Field* field = dataSource_ ? dataSource_->findField(dataField_) : nullptr) {
            if (!dataSource_->editing())
                dataSource_->edit();
            field->setAsString(key);
        }
        SetKey(key);
    }
    NotifyChange();
}
