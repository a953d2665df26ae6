#pragma once

#include "base/db/mem_table.h"
#include "framework/forms/zym_form.h"

#include <QList>
#include <QStringList>

class QuyGrid;

// The hidden form of the template-to-workbook export: the raw grid gr holds the texts as the
// template's record loop gave them (row 0 the captions), the typed grid gr2 the same values in
// columns of the type found for each, and is what goes into the workbook.
class Tam_VorlageToCxGridForm : public TZymForm
{
    Q_OBJECT

public:
    explicit Tam_VorlageToCxGridForm(QWidget* owner = nullptr);

    void Clear();
    // Row 0 sets the caption of column c, row r > 0 the value of record r - 1; missing columns
    // ("Spalte n") and records are added. A blank text is not written.
    void SetCell(int c, int r, const QString& text);
    int ColumnCount() const { return int(captions_.size()); }
    int RecordCount() const { return int(records_.size()); }
    // Shows the raw texts in gr and builds the typed grid gr2 from them; a value that does not
    // convert to its column's type is shown and left empty.
    void BuildTyped();
    // Writes gr2 as a workbook; true when this run wrote the file.
    bool Export(const QString& fileName);

protected:
    void ZymFormAfterCreate() override;

private:
    QString columnName(const QString& view, int column) const;

    QuyGrid* gr;
    QuyGrid* gr2;
    TZymMemTable raw_;
    TZymMemTable typed_;
    QStringList captions_;
    QList<QStringList> records_;
};
