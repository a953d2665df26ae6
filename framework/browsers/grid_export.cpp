/*
 * Writes a grid to an xlsx workbook through a library loaded at run time. Both public functions go
 * through exportGrid, which completes the grid's rows, clears away an old file and has
 * writeWorkbook fill one sheet column by column. The native variant keeps numbers and dates as
 * typed cells, while the other writes the displayed text. A failure ends in one error box and a
 * false result.
 */
#include "framework/browsers/grid_export.h"

#include "base/fb/field.h"
#include "base/message_boxes.h"
#include "base/xlsx_library.h"
#include "framework/browsers/quy_grid.h"
#include "framework/models/data_set_model.h"
#include "framework/models/grouping_model.h"

#include <QDate>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>

namespace {

// The workbook owns these formats, so the pointers are valid only until workbookClose.
struct Formats
{
    lxw_format* caption = nullptr;
    lxw_format* date = nullptr;
    lxw_format* dateTime = nullptr;
    lxw_format* money = nullptr;
};

// The view's column number is used directly as the field's column in the grid's data model, so the
// two must agree. A column without a field is not money.
bool isMoneyColumn(const QuyGrid& grid, int sourceColumn)
{
    const fb::Field* field = grid.model()->field(sourceColumn);
    return field &&
           (field->type() == fb::FieldType::Currency || field->type() == fb::FieldType::Bcd);
}

// Numbers and dates keep their type, so the sheet can calculate with them and sort them. In a
// money column 1234.5 appears with two decimals and a thousands separator.
void writeNative(const XlsxLibrary& xlsx, lxw_worksheet* sheet, lxw_row_t row, lxw_col_t col,
                 const QModelIndex& index, const Formats& formats, bool money)
{
    const QVariant value = index.data(DataSetModel::ValueRole);
    switch (value.typeId()) {
    case QMetaType::LongLong:
    case QMetaType::Int:
    case QMetaType::Double:
        xlsx.worksheetWriteNumber(sheet, row, col, value.toDouble(),
                                  money ? formats.money : nullptr);
        return;
    case QMetaType::QDate:
    case QMetaType::QDateTime: {
        // A plain date becomes midnight of that day, and its format below leaves the time out.
        const QDateTime moment =
            value.typeId() == QMetaType::QDate ? value.toDate().startOfDay() : value.toDateTime();
        lxw_datetime cell{moment.date().year(),   moment.date().month(),
                          moment.date().day(),    moment.time().hour(),
                          moment.time().minute(), double(moment.time().second())};
        xlsx.worksheetWriteDatetime(sheet, row, col, &cell,
                                    value.typeId() == QMetaType::QDate ? formats.date
                                                                       : formats.dateTime);
        return;
    }
    default:
        break;
    }
    // Other types, and values without a type, fall back to the displayed text; an empty one leaves
    // the cell unwritten.
    const QString text = index.data(Qt::DisplayRole).toString();
    if (!text.isEmpty())
        xlsx.worksheetWriteString(sheet, row, col, text.toUtf8().constData(), nullptr);
}

bool writeWorkbook(const XlsxLibrary& xlsx, const QString& fileName, QuyGrid& grid, bool native)
{
    lxw_workbook* book = xlsx.workbookNew(QFile::encodeName(fileName).constData());
    if (!book)
        return false;
    lxw_worksheet* sheet = xlsx.workbookAddWorksheet(book, nullptr);
    Formats formats;
    formats.caption = xlsx.workbookAddFormat(book);
    xlsx.formatSetBold(formats.caption);
    formats.date = xlsx.workbookAddFormat(book);
    xlsx.formatSetNumFormat(formats.date, "dd.mm.yyyy");
    formats.dateTime = xlsx.workbookAddFormat(book);
    xlsx.formatSetNumFormat(formats.dateTime, "dd.mm.yyyy hh:mm");
    formats.money = xlsx.workbookAddFormat(book);
    xlsx.formatSetNumFormat(formats.money, "#,##0.00");

    const QAbstractItemModel* model = grid.view()->model();
    const QHeaderView* header = grid.view()->horizontalHeader();
    lxw_col_t col = 0;
    // Columns go out in the order seen on screen. If column 1 of 0, 1, 2 is hidden and 2 has been
    // dragged to the front, the sheet gets 2 and then 0, without a gap, because col advances only
    // for written columns.
    for (int visual = 0; visual < header->count(); ++visual) {
        const int column = header->logicalIndex(visual);
        if (header->isSectionHidden(column))
            continue;
        const QString caption = model->headerData(column, Qt::Horizontal).toString();
        xlsx.worksheetWriteString(sheet, 0, col, caption.toUtf8().constData(), formats.caption);
        const bool money = isMoneyColumn(grid, column);
        for (int row = 0; row < model->rowCount(); ++row) {
            const QModelIndex index = model->index(row, column);
            if (native) {
                // Sheet row 0 holds the captions, so model row 0 lands in sheet row 1.
                writeNative(xlsx, sheet, lxw_row_t(row + 1), col, index, formats, money);
            } else {
                const QString text = index.data(Qt::DisplayRole).toString();
                if (!text.isEmpty())
                    xlsx.worksheetWriteString(sheet, lxw_row_t(row + 1), col,
                                              text.toUtf8().constData(), nullptr);
            }
        }
        ++col;
    }
    // The library puts the file together only on closing, so this result decides whether the
    // export worked. The workbook is freed here and must not be used afterwards.
    return xlsx.workbookClose(book) == LXW_NO_ERROR;
}

bool exportGrid(const QString& fileName, QuyGrid* grid, bool native)
{
    const QString target = QuyXlsxFileName(fileName);
    // Every record goes out: the rows not yet read are read, a grouped grid opens all its
    // groups first.
    if (grid)
        grid->fetchAll();
    if (grid && grid->groupingModel())
        grid->groupingModel()->expandAll();
    QString loadError;
    const XlsxLibrary* xlsx = LoadXlsxLibrary(&loadError);
    // An old file has to go first, so that the existence check below can only find the new one. If
    // it cannot be deleted, perhaps because another program holds it open, the export fails.
    // Without the library the old file is left alone.
    const bool removed = xlsx && (!QFileInfo::exists(target) || QFile::remove(target));
    // The order matters: removed is true only when xlsx is set, so the pointer can be dereferenced
    // after that test.
    if (grid && removed && writeWorkbook(*xlsx, target, *grid, native) && QFileInfo::exists(target))
        return true;
    QString message = QStringLiteral("Datei %1 konnte nicht erzeugt werden.").arg(target);
    // The loader's own text is added only when the library itself was the obstacle.
    if (!xlsx)
        message += u'\r' + loadError;
    QuyErrorBox(message);
    return false;
}

} // namespace

// "Liste" becomes "Liste.xlsx" and "Liste.xls" gains an x, while "Liste.XLSX" stays as it is.
// Another ending is kept, so "Liste.csv" becomes "Liste.csv.xlsx".
QString QuyXlsxFileName(const QString& fileName)
{
    if (fileName.endsWith(QLatin1String(".xlsx"), Qt::CaseInsensitive))
        return fileName;
    if (fileName.endsWith(QLatin1String(".xls"), Qt::CaseInsensitive))
        return fileName + QLatin1Char('x');
    return fileName + QLatin1String(".xlsx");
}

// Numbers and dates arrive as text, exactly as the grid shows them.
bool QuyCxExportXLS(const QString& fileName, QuyGrid* grid)
{
    return exportGrid(fileName, grid, false);
}

bool QuyCxExportXLSNative(const QString& fileName, QuyGrid* grid)
{
    return exportGrid(fileName, grid, true);
}
