#pragma once

#include "framework/controls/field_link.h"
#include "framework/controls/zym_date_edit.h"

// A date edit bound to a date field: it shows the field of the current record, is read-only
// until the dataset is edited, and writes the typed date into the field when the user leaves it.
// With DefaultToday, starting to edit a record whose field holds no date fills in the current
// date and time.
class TDBDateEdit : public TDateEdit
{
    Q_OBJECT

public:
    explicit TDBDateEdit(QWidget* parent = nullptr);

    fb::AbstractDataSet* DataSource() const { return link_.DataSource(); }
    void SetDataSource(fb::AbstractDataSet* dataSet);
    QString DataField() const { return link_.DataField(); }
    void SetDataField(const QString& fieldName);
    fb::Field* Field() const { return link_.Field(); }

    // Writes the typed date into the field (a text that is no date as typed); true when it did.
    bool UpdateRecord();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void dataChanged();
    void editingChanged();
    // Puts the dataset into edit state; false when it can't be edited.
    bool startEdit();

    QuyFieldLink link_;
    bool editing_ = false;
};
