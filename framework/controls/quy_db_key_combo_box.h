#pragma once

#include "framework/controls/field_link.h"
#include "framework/controls/quy_key_combo_box.h"

// A key combo box bound to one field of a dataset: it shows the item of the field's value and
// writes the key of a chosen item into the field, putting the dataset into edit state.
class TQuyDBKeyComboBox : public TQuyKeyComboBox
{
    Q_OBJECT

public:
    explicit TQuyDBKeyComboBox(QWidget* parent = nullptr);

    fb::AbstractDataSet* DataSource() const { return link_.DataSource(); }
    void SetDataSource(fb::AbstractDataSet* dataSet) { link_.SetDataSource(dataSet); }
    QString DataField() const { return link_.DataField(); }
    void SetDataField(const QString& fieldName) { link_.SetDataField(fieldName); }

    // A key that arrives after the record shows its text at once.
    void AddKey(const QString& key, const QString& text) override;

protected:
    void Change() override;

private:
    // Enabled while the dataset is open and the field exists and may be written; true when
    // the dataset is open.
    bool UpdateEnabled();
    void ReadField();

    QuyFieldLink link_;
};
