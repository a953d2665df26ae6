/*
 * Keeps a sheet as a grid of texts with optional cell types and turns each cell into a worksheet
 * number, a string or nothing. WriteCell reads the text, finds its type through QuyGetCellType and
 * converts by that type, so the grid itself never holds numbers. Reading a text outside the grid
 * gives an empty string and writing one there does nothing, while type lookups there raise an
 * internal error.
 */
#include "printing/lists/quy_blatt_object.h"

#include "base/currency.h"
#include "base/errors.h"
#include "base/internal_error.h"
#include "base/text/amount_text.h"
#include "base/xlsx_library.h"

namespace {

const QString kGridModule = QStringLiteral("Qu7_StringGrid");

// A German amount; 0 for a text that is none.
Currency amountOf(const QString& text)
{
    try {
        return QuyStrToCurrChecked(text.trimmed());
    } catch (const std::exception&) {
        return Currency();
    }
}

} // namespace

// Negative sizes count as 0. Both lists are flat, row after row, and sized from the clamped
// members, which the class declares before them.
TQuyStringGrid::TQuyStringGrid(int colCount, int rowCount)
    : colCount_(std::max(colCount, 0)), rowCount_(std::max(rowCount, 0)),
      cells_(colCount_ * rowCount_), objects_(colCount_ * rowCount_)
{
}

QString TQuyStringGrid::Cell(int col, int row) const
{
    // The column needs its own test: in a grid of 3 columns, column 3 of row 0 would compute index
    // 3, which is column 0 of row 1.
    if (col < 0 || col >= colCount_ || row < 0 || row >= rowCount_)
        return {};
    return cells_.at(index(col, row));
}

void TQuyStringGrid::SetCell(int col, int row, const QString& text)
{
    if (col >= 0 && col < colCount_ && row >= 0 && row < rowCount_)
        cells_[index(col, row)] = text;
}

TQuyStringGridCellObj* TQuyStringGrid::Object(int col, int row) const
{
    return objects_.at(index(col, row)).get();
}

void TQuyStringGrid::SetCellType(int col, int row, int typ)
{
    // Called for its range check alone; the result is not needed.
    QuyGetCellObj(*this, col, row);
    // A new object replaces the old one instead of changing it, because a copied grid shares the
    // type objects and would change too.
    auto object = std::make_shared<TQuyStringGridCellObj>();
    object->Typ = typ;
    objects_[index(col, row)] = std::move(object);
}

TQuyStringGridCellObj* QuyGetCellObj(const TQuyStringGrid& grid, int col, int row)
{
    if (col < 0 || col >= grid.ColCount())
        QuyRaiseInternalError(kGridModule,
                              QStringLiteral("GetCellObj aCol außerhalb des Bereichs"));
    if (row < 0 || row >= grid.RowCount())
        QuyRaiseInternalError(kGridModule,
                              QStringLiteral("GetCalcObj aRow außerhalb des Bereichs"));
    return grid.Object(col, row);
}

int QuyGetCellType(const TQuyStringGrid& grid, int col, int row)
{
    if (const TQuyStringGridCellObj* object = QuyGetCellObj(grid, col, row))
        return object->Typ;
    // A cell with an object of type 0 does not get here; only a cell without an object takes the
    // column's type.
    if (const TQuyStringGridCellObj* columnDefault = QuyGetCellObj(grid, col, 0))
        return columnDefault->Typ;
    return 0;
}

TQuyBlattObject::TQuyBlattObject(int colCount, int rowCount, const QString& titel)
    : Titel(titel), grid_(colCount, rowCount)
{
}

QString TQuyBlattObject::GetCell(int col, int row) const
{
    return grid_.Cell(col, row);
}

void TQuyBlattObject::WriteCell(const XlsxLibrary& xlsx, lxw_worksheet* sheet, int targetCol,
                                int gridRow, int gridCol, int targetRow) const
{
    const QString text = GetCell(gridCol, gridRow);
    const auto row = lxw_row_t(targetRow);
    const auto col = lxw_col_t(targetCol);
    switch (QuyGetCellType(grid_, gridCol, gridRow)) {
    case 3:
    case 4: {
        const Currency amount = amountOf(text);
        if (amount != Currency() || QuyGetCellType(grid_, gridCol, gridRow) == 3)
            xlsx.worksheetWriteNumber(sheet, row, col, amount.toDouble(), nullptr);
        return;
    }
    case 5:
    case 6: {
        bool ok = false;
        // A text that is no whole number, such as "12,5", counts as 0: type 5 then writes 0 and
        // type 6 leaves the cell empty.
        const qint64 value = text.trimmed().toLongLong(&ok);
        const qint64 number = ok ? value : 0;
        if (number != 0 || QuyGetCellType(grid_, gridCol, gridRow) == 5)
            xlsx.worksheetWriteNumber(sheet, row, col, double(number), nullptr);
        return;
    }
    default:
        if (!text.isEmpty())
            xlsx.worksheetWriteString(sheet, row, col, text.toUtf8().constData(), nullptr);
    }
}
