#pragma once

#include "framework/controls/field_link.h"

#include <QPlainTextEdit>

// A plain multi-line text edit bound to one memo field: it shows the field of the current
// record and writes what the user types into the field, putting the dataset into edit state.
class TQuyDBMemo : public QPlainTextEdit
{
    Q_OBJECT

public:
    explicit TQuyDBMemo(QWidget* parent = nullptr);

    fb::AbstractDataSet* DataSource() const { return link_.DataSource(); }
    void SetDataSource(fb::AbstractDataSet* dataSet) { link_.SetDataSource(dataSet); }
    QString DataField() const { return link_.DataField(); }
    void SetDataField(const QString& fieldName) { link_.SetDataField(fieldName); }
    fb::Field* Field() const { return link_.Field(); }

private:
    void ReadField();

    QuyFieldLink link_;
    bool reading_ = false;
};
