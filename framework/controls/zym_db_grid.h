#pragma once

#include <QColor>
#include <QTableView>
#include <functional>
#include <memory>
#include <vector>

namespace fb {
class AbstractDataSet;
class Field;
class Value;
} // namespace fb

class CurrentRowLink;
class DataSetModel;
class ZymDbGridModel;

// A column of TZymDbGrid: a field with its title and, as a check-box column, a picture of the
// field's value that a click toggles between CheckValueTrue and CheckValueFalse.
class TZymGridColumn
{
public:
    enum TZymClickType
    {
        ctNormal,
        ctAlways, // toggles even in a read-only grid (the dataset is put into edit state)
        ctNone    // never toggles
    };
    enum CheckState
    {
        Unticked,
        Ticked,
        Grey
    };

    QString FieldName;
    // Lines separated by ";".
    QString Title;
    bool CheckBox = false;
    QString CheckValueTrue;
    QString CheckValueFalse;
    bool AllowGrayed = false;

    TZymClickType ClickTyp() const { return clickTyp_; }
    // ctAlways clears ReadOnly.
    void SetClickTyp(TZymClickType type);
    bool ReadOnly() const { return readOnly_; }
    // True sets ClickTyp back to ctNormal.
    void SetReadOnly(bool readOnly);
    // Copies the check settings of another column.
    void Assign(const TZymGridColumn& other);
    void RestoreDefaults();

    // The state a value shows: grey for NULL and for texts matching neither check value.
    CheckState StateOf(const fb::Value& value, bool booleanField) const;
    // Ticked; without CheckValueTrue every non-NULL text counts as ticked.
    bool TickedOf(const fb::Value& value, bool booleanField) const;
    // The picture: with AllowGrayed 0, 1 or 3 for unticked, ticked and grey; else 0 or 1 by the
    // ticked flag, + 2 when the column is read-only.
    int PictureIndex(const fb::Value& value, bool booleanField) const;

private:
    TZymClickType clickTyp_ = ctNormal;
    bool readOnly_ = false;
};

// The data grid with check-box columns: titles of up to five lines (TitelRowHeight, ";" splits
// a title), every second visible row in Color2 with AutoColor2, a colour hook per cell, and Enter
// as a move to the next column. A check-box column never opens an editor; it toggles on a click
// within half a picture of the cell's centre, or on Space while whole rows are selected.
class TZymDbGrid : public QTableView
{
    Q_OBJECT

public:
    // Field, background and font colour of a cell; the handler may change both colours.
    using CellColorEvent = std::function<void(TZymDbGrid*, fb::Field*, QColor&, QColor&)>;
    // Key and modifiers; a handler that sets the key to 0 consumes it.
    using KeyDownEvent = std::function<void(int& key, Qt::KeyboardModifiers)>;

    explicit TZymDbGrid(QWidget* parent = nullptr);
    ~TZymDbGrid() override;

    fb::AbstractDataSet* DataSource() const;
    void SetDataSource(fb::AbstractDataSet* dataSet);
    DataSetModel* SourceModel() const { return source_; }

    // The shown columns in order; without any every field shows.
    TZymGridColumn* AddColumn(const QString& fieldName, const QString& title = {});
    int ColumnCount() const { return int(columns_.size()); }
    TZymGridColumn* Column(int index) const { return columns_.at(size_t(index)).get(); }
    // The grid column of a view column; nullptr for a field without one.
    TZymGridColumn* ColumnAt(int viewColumn) const;
    int ViewColumnOf(const TZymGridColumn* column) const;

    int TitelRowHeight() const { return titelRowHeight_; }
    // Only 1 to 5 are taken.
    void SetTitelRowHeight(int lines);
    // The title lines of a column, padded with blanks to TitelRowHeight.
    QStringList TitleLines(const TZymGridColumn* column) const;
    bool AutoColor2() const { return autoColor2_; }
    void SetAutoColor2(bool on);
    QColor Color2 = QColor(192, 192, 192);
    bool DefaultDrawing = true;
    bool ReadOnly() const { return readOnly_; }
    void SetReadOnly(bool readOnly) { readOnly_ = readOnly; }

    CellColorEvent OnCellColor;
    // Replaces the toggle: the handler decides what a click on the column does.
    std::function<void(TZymGridColumn*)> OnCheckBoxClick;
    KeyDownEvent OnKeyDown;

    // The check state and picture of the column in a row of the view.
    TZymGridColumn::CheckState CheckState(const TZymGridColumn* column, int row) const;
    int PictureIndex(const TZymGridColumn* column, int row) const;
    // Writes the check value into the current record (edit state by force with ctAlways).
    void SetCheckValue(TZymGridColumn* column, bool value);
    void Toggle(TZymGridColumn* column);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    friend class ZymDbGridModel;
    friend class ZymDbGridDelegate;

    void applyColumns();
    void updateTitleHeight();
    fb::Field* fieldOf(const TZymGridColumn* column) const;
    bool ticked(const TZymGridColumn* column) const;
    void moveToNextColumn();

    DataSetModel* source_;
    ZymDbGridModel* model_;
    CurrentRowLink* link_ = nullptr;
    std::vector<std::unique_ptr<TZymGridColumn>> columns_;
    int titelRowHeight_ = 1;
    bool autoColor2_ = false;
    bool readOnly_ = false;
};
