#pragma once

#include <QList>
#include <QString>
#include <memory>

struct XlsxLibrary;
struct lxw_worksheet;

// The sheets a list window fills for its CSV and workbook exports: a grid of texts whose cells
// may carry a cell type saying how the workbook takes the text (1, 2 text; 3 amount, 4 amount
// left empty at 0; 5 whole number, 6 whole number left empty at 0; others text). A cell without
// type takes the type of row 0 of its column.

struct TQuyStringGridCellObj
{
    int Typ = 0;
};

class TQuyStringGrid
{
public:
    TQuyStringGrid(int colCount, int rowCount);

    int ColCount() const { return colCount_; }
    int RowCount() const { return rowCount_; }
    QString Cell(int col, int row) const;
    void SetCell(int col, int row, const QString& text);
    TQuyStringGridCellObj* Object(int col, int row) const;
    // Gives the cell a type object of its own.
    void SetCellType(int col, int row, int typ);

private:
    int index(int col, int row) const { return row * colCount_ + col; }

    int colCount_;
    int rowCount_;
    QList<QString> cells_;
    QList<std::shared_ptr<TQuyStringGridCellObj>> objects_;
};

// The cell's type object (nullptr without one); a column or row outside the grid raises an
// internal error of "Qu7_StringGrid".
TQuyStringGridCellObj* QuyGetCellObj(const TQuyStringGrid& grid, int col, int row);
// The cell's type, else the type of row 0 of the column, else 0.
int QuyGetCellType(const TQuyStringGrid& grid, int col, int row);

// One sheet: its title and its grid.
class TQuyBlattObject
{
public:
    TQuyBlattObject(int colCount, int rowCount, const QString& titel = {});

    int ColCount() const { return grid_.ColCount(); }
    int RowCount() const { return grid_.RowCount(); }
    QString Titel;
    TQuyStringGrid& Grid() { return grid_; }
    const TQuyStringGrid& Grid() const { return grid_; }

    // The cell's text; empty outside the grid.
    QString GetCell(int col, int row) const;
    // Writes grid cell (gridCol, gridRow) by its type to the worksheet's zero-based cell
    // (targetRow, targetCol).
    void WriteCell(const XlsxLibrary& xlsx, lxw_worksheet* sheet, int targetCol, int gridRow,
                   int gridCol, int targetRow) const;

private:
    TQuyStringGrid grid_;
};
