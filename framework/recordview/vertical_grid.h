#pragma once

#include <QPointer>
#include <QTableView>
#include <vector>

namespace fb {
class AbstractDataSet;
class Field;
} // namespace fb

class QLineEdit;
class TZymDBVerticalGrid;
class VerticalRecordModel;

// One column of the record grid: the label column (ColFix) or the value column (ColData).
class TZymVerticalCol
{
public:
    explicit TZymVerticalCol(TZymDBVerticalGrid* grid) : grid_(grid) {}

    Qt::Alignment Alignment = Qt::AlignLeft;
    QString Caption;

    int Width() const { return width_; }
    // Only widths above 10 that differ are taken; the other column then follows.
    void SetWidth(int width);
    // Sets the width without the other column following (the grid's own layout).
    void StoreWidth(int width) { width_ = width; }

private:
    TZymDBVerticalGrid* grid_;
    int width_ = 120;
};

// One row: a field and its label (the field's display label unless it has its own).
struct TZymVerticalRow
{
    QString FieldName;
    QString OwnLabel;
};

// The current record of a dataset turned on its side: one row per field, its label left, its
// display text right, editable in place. Rows are designed (AddRow before the dataset opens) or
// filled from the fields at each open. Typed text is pending until the cursor leaves the row or
// the grid; then it is written into the field, and a value the field refuses keeps the grid on
// that row with the text. Enter and Shift+Enter move down and up like the arrows; Up on the
// first row and Down on the last leave the grid; Esc drops the typed text.
class TZymDBVerticalGrid : public QTableView
{
    Q_OBJECT

public:
    enum Option
    {
        vgoTitle = 0x1,
        vgoLabel = 0x2,
        vgoScrollBar = 0x4,
        vgoUseFieldAlignment = 0x8,
        vgoAutoWidth = 0x10,
    };
    Q_DECLARE_FLAGS(Options, Option)

    explicit TZymDBVerticalGrid(QWidget* parent = nullptr);
    ~TZymDBVerticalGrid() override;

    fb::AbstractDataSet* DataSource() const;
    void SetDataSource(fb::AbstractDataSet* dataSet);

    TZymVerticalCol ColFix;
    TZymVerticalCol ColData;
    bool ExitAfterNull = false;

    Options GridOptions() const { return options_; }
    void SetGridOptions(Options options);
    int DefaultRowHeight() const { return defaultRowHeight_; }
    void SetDefaultRowHeight(int height);
    bool ReadOnly() const { return readOnly_; }
    void SetReadOnly(bool readOnly) { readOnly_ = readOnly; }

    // A designed row; rows added before the dataset opens stay when it closes.
    void AddRow(const QString& fieldName, const QString& label = {});
    int RowCount() const { return int(rows_.size()); }
    const TZymVerticalRow& Row(int index) const { return rows_.at(size_t(index)); }
    QString DisplayLabel(int index) const;
    // The row's field; nullptr without dataset or with an unknown name.
    fb::Field* RowField(int index) const;
    bool RowsDesigned() const { return designed_; }

    void LayoutChanged();
    // The widths after a change of the control's width or of one column (nullptr: none).
    void UpdateColWidths(const TZymVerticalCol* changed = nullptr);
    // Multiplies the column widths and the row height by m / d, once per factor.
    void ScaleBy(int m, int d);

    // The row with typed text not yet written (-1: none) and the text.
    int PendingRow() const { return pendingRow_; }
    QString PendingText() const { return pendingText_; }
    void SetPendingText(int row, const QString& text);
    // Writes the pending text into its field; on a refused value the grid selects that row,
    // takes the focus and raises the error again.
    void WritePendingEdit();
    // Drops the typed text; the field keeps its value.
    void CancelPendingEdit();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;

private:
    friend class VerticalRecordModel;
    friend class VerticalDelegate;

    void activeChanged();
    // Handles the grid's and the editor's navigation keys; true when consumed.
    bool navigationKey(QKeyEvent* event, QLineEdit* editor);
    // Writes the pending text; a refusal is shown and keeps the row. True when written.
    bool commitPending();
    void moveRow(int delta);
    void leaveGrid(bool forward);
    void focusChanged(QWidget* old, QWidget* now);
    bool restIsNull(int row) const;

    VerticalRecordModel* model_;
    QPointer<fb::AbstractDataSet> dataSet_;
    std::vector<TZymVerticalRow> rows_;
    std::vector<QMetaObject::Connection> links_;
    Options options_ = Options(vgoTitle) | vgoLabel | vgoUseFieldAlignment | vgoAutoWidth;
    int defaultRowHeight_ = 18;
    bool readOnly_ = false;
    bool designed_ = false;
    int pendingRow_ = -1;
    QString pendingText_;
    bool writing_ = false;
    int scaleM_ = 1;
    int scaleD_ = 1;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(TZymDBVerticalGrid::Options)
