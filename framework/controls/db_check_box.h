#pragma once

#include "framework/controls/field_link.h"

#include <QCheckBox>

// A check box bound to a text field that holds one value when checked and another when not
// ("J"/"N" by default): it shows the field of the current record and writes the value of a click
// into the field, putting the dataset into edit state. A field that holds neither value shows
// unchecked.
class TQuyDBCheckBox : public QCheckBox
{
    Q_OBJECT

public:
    explicit TQuyDBCheckBox(const QString& text, QWidget* parent = nullptr);

    fb::AbstractDataSet* DataSource() const { return link_.DataSource(); }
    void SetDataSource(fb::AbstractDataSet* dataSet) { link_.SetDataSource(dataSet); }
    QString DataField() const { return link_.DataField(); }
    void SetDataField(const QString& fieldName) { link_.SetDataField(fieldName); }
    fb::Field* Field() const { return link_.Field(); }

    void SetValues(const QString& checked, const QString& unchecked);

private:
    void ReadField();

    QuyFieldLink link_;
    QString checkedValue_ = QStringLiteral("J");
    QString uncheckedValue_ = QStringLiteral("N");
    bool reading_ = false;
};
