#pragma once

#include "framework/controls/field_link.h"

#include <QLineEdit>

// A text edit bound to one field of a dataset: it shows the field's text of the current record
// and writes what the user types into the field, putting the dataset into edit state.
class TDBEdit : public QLineEdit
{
    Q_OBJECT

public:
    explicit TDBEdit(QWidget* parent = nullptr);

    fb::AbstractDataSet* DataSource() const { return link_.DataSource(); }
    void SetDataSource(fb::AbstractDataSet* dataSet) { link_.SetDataSource(dataSet); }
    QString DataField() const { return link_.DataField(); }
    void SetDataField(const QString& fieldName) { link_.SetDataField(fieldName); }
    // The bound field; null without a dataset or with an unknown field name.
    fb::Field* Field() const { return link_.Field(); }

private:
    void ReadField();

    QuyFieldLink link_;
    bool writing_ = false;
};
