#pragma once

#include "framework/controls/field_link.h"

#include <QTextEdit>

// A formatted-text edit bound to one field: it shows the field's text of the current record
// (as rich text when it holds markup, else as plain text) and writes the document back as HTML
// while the record is being edited. Typing puts the record into edit state.
class TDBRichEdit : public QTextEdit
{
    Q_OBJECT

public:
    explicit TDBRichEdit(QWidget* parent = nullptr);

    fb::AbstractDataSet* DataSource() const { return link_.DataSource(); }
    void SetDataSource(fb::AbstractDataSet* dataSet) { link_.SetDataSource(dataSet); }
    QString DataField() const { return link_.DataField(); }
    void SetDataField(const QString& fieldName) { link_.SetDataField(fieldName); }
    fb::Field* Field() const { return link_.Field(); }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void ReadField();
    void WriteField();

    QuyFieldLink link_;
    bool reading_ = false;
    bool writing_ = false;
};
