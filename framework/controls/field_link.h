#pragma once

#include "base/fb/abstract_data_set.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>

namespace fb {
class AbstractDataSet;
class Field;
} // namespace fb

// Binds a data-aware control to one field of a dataset: it tells the control when the current
// record or its values change and when the dataset's state changes, and writes into the field.
class QuyFieldLink
{
public:
    QuyFieldLink(QObject* control, std::function<void()> dataChanged,
                 std::function<void()> stateChanged);
    ~QuyFieldLink();
    QuyFieldLink(const QuyFieldLink&) = delete;
    QuyFieldLink& operator=(const QuyFieldLink&) = delete;

    fb::AbstractDataSet* DataSource() const { return dataSource_; }
    void SetDataSource(fb::AbstractDataSet* dataSet);
    QString DataField() const { return dataField_; }
    void SetDataField(const QString& fieldName);

    // The bound field; null without a dataset or with an unknown field name.
    fb::Field* Field() const;
    // The dataset is open.
    bool Active() const;
    // The field of an open dataset that may be written; null otherwise.
    fb::Field* WritableField() const;
    // Puts the dataset into edit state and writes the text; nothing without an open dataset.
    void Write(const QString& text);

private:
    void disconnectAll();

    QObject* control_;
    std::function<void()> dataChanged_;
    std::function<void()> stateChanged_;
    QPointer<fb::AbstractDataSet> dataSource_;
    QString dataField_;
    QList<QMetaObject::Connection> links_;
};
