#pragma once

#include <QAbstractTableModel>
#include <QPointer>
#include <QString>
#include <functional>
#include <vector>

namespace fb {
class AbstractDataSet;
class Field;
} // namespace fb

struct TcxStyle;

// The table model of every grid: one row per row of a dataset's current view (a SELECT's
// fb::DataSet, a memory table, a table bound to the database — all are fb::AbstractDataSet), one
// column per field. The model follows the dataset's signals; it never holds rows of its own.
//
// Columns carry the field's label, alignment and display text; their visibility, width (in
// characters) and read-only flag are kept here for the views. Editing goes through the field:
// setData() makes the row current, puts the dataset into edit state and writes the field; the
// row is posted when the cursor leaves it or when a view calls submit(). Calculated fields and
// read-only columns cannot be edited.
//
// While the dataset inserts, the new row shows as one more row after the last; the post puts it
// in its place.
//
// Proxies on top (filters, footer sums) read ValueRole for typed values, CurrencyRole for exact
// amounts and KeyRole for the
// row's key; a view keeps its current row and the dataset's cursor in step through
// CurrentRowLink.
class DataSetModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    enum Roles
    {
        // The row's key (the key field's value as QVariant; invalid for NULL).
        KeyRole = Qt::UserRole + 1,
        // The cell's typed value: qint64, double, QString, QDate/QDateTime; invalid for NULL.
        // Amounts come as double.
        ValueRole,
        // The exact amount of a number cell (Currency, whole numbers as units); invalid for NULL
        // and for cells that hold no number. Sums and exports read this, never the double.
        CurrencyRole,
        // The field's name, on any cell and on the header.
        FieldNameRole,
    };

    // The style of a cell; nullptr keeps the grid's own colours and font.
    using ContentStyle = std::function<const TcxStyle*(int row, int column)>;

    explicit DataSetModel(fb::AbstractDataSet* dataSet = nullptr, QObject* parent = nullptr);

    fb::AbstractDataSet* dataSet() const;
    void setDataSet(fb::AbstractDataSet* dataSet);
    // The field whose value KeyRole gives; "ID" by default.
    QString keyField() const { return keyField_; }
    void setKeyField(const QString& name) { keyField_ = name; }

    // The field of a column; nullptr for a column out of range.
    fb::Field* field(int column) const;
    // The column of a field (case-insensitive); -1 when there is none.
    int columnOf(const QString& fieldName) const;

    // Views hear of a change through headerDataChanged.
    bool columnVisible(int column) const;
    void setColumnVisible(int column, bool visible);
    bool columnReadOnly(int column) const;
    void setColumnReadOnly(int column, bool readOnly);
    // Boolean-like columns (integer or "J"/"N" texts) show a check box.
    bool columnCheckable(int column) const;
    void setColumnCheckable(int column, bool checkable);
    // The width in characters: the field's display width unless set here.
    int columnWidth(int column) const;
    void setColumnWidth(int column, int characters);
    // The header's alignment: the field's unless set here.
    void setColumnHeaderAlignment(int column, Qt::Alignment alignment);

    void setContentStyle(ContentStyle style) { contentStyle_ = std::move(style); }

    // A dataset that reads on demand gives its rows as the view asks for them.
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    // Posts the edited row once something was typed into it; revert() cancels it.
    bool submit() override;
    void revert() override;

Q_SIGNALS:
    // The dataset's cursor moved to that row (-1: none).
    void currentRowChanged(int row);

private:
    struct Column
    {
        bool visible = true;
        bool readOnly = false;
        bool checkable = false;
        int width = 0;
        Qt::Alignment headerAlignment;
    };

    void connectDataSet();
    void stateChanged();
    // The row of the new record while the dataset inserts; -1 otherwise.
    int insertRow() const;
    void resetColumns();
    QVariant styleData(int row, int column, int role) const;
    bool writeCell(int row, int column, const QVariant& value);

    QPointer<fb::AbstractDataSet> dataSet_;
    QString keyField_ = QStringLiteral("ID");
    std::vector<Column> columns_;
    ContentStyle contentStyle_;
    bool insertRowShown_ = false;
    std::vector<QMetaObject::Connection> links_;
};
