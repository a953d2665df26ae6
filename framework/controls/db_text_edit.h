#pragma once

#include <QLineEdit>
#include <QPointer>

namespace fb {
class AbstractDataSet;
class Field;
} // namespace fb

// A text edit bound to one field of a dataset: it shows the field's text of the current record
// and writes what the user types into the field, putting the dataset into edit state.
class TDBEdit : public QLineEdit
{
    Q_OBJECT

public:
    explicit TDBEdit(QWidget* parent = nullptr);

    fb::AbstractDataSet* DataSource() const { return dataSource_; }
    void SetDataSource(fb::AbstractDataSet* dataSet);
    QString DataField() const { return dataField_; }
    void SetDataField(const QString& fieldName);
    // The bound field; null without a dataset or with an unknown field name.
    fb::Field* Field() const;

private:
    void ReadField();
    void WriteField(const QString& text);

    QPointer<fb::AbstractDataSet> dataSource_;
    QString dataField_;
    QList<QMetaObject::Connection> links_;
};
