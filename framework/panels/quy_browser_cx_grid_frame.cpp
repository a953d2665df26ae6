/*
 * Wraps a grid with styles, a footer, column focus and Excel export for a data set that the caller
 * supplies. SetDataSource leads to RecreateColumns, which drops all settings made per column, so
 * footers and read-only columns have to be set after it. SetColumnReadOnly then keeps the model,
 * the focus and the column's style in step. The grid asks contentStyle for each cell's look, which
 * combines the caller's handler with those column styles. The save dialog is shared by all frames
 * and can be replaced.
 */
#include "framework/panels/quy_browser_cx_grid_frame.h"

#include "base/fb/abstract_data_set.h"
#include "base/file_utils.h"
#include "base/folder_utils.h"
#include "base/message_boxes.h"
#include "base/text/string_charsets.h"
#include "base/ui/qt_edge.h"
#include "base/ui/ui_file_dialogs.h"
#include "base/ui/ui_shell.h"
#include "framework/browsers/grid_export.h"
#include "framework/browsers/grid_tools.h"
#include "framework/browsers/quy_grid.h"
#include "framework/models/data_set_model.h"
#include "framework/panels/column_focus.h"

#include <QApplication>
#include <QFileInfo>
#include <QHeaderView>
#include <QVBoxLayout>

namespace {

// A static inside the function exists from the first call on, whatever the order of start-up. It
// is returned by reference so that SetSaveDialog can assign to it; it stays empty until then.
TQuyBrowserCxGridFrame::SaveDialog& saveDialog()
{
    static TQuyBrowserCxGridFrame::SaveDialog dialog;
    return dialog;
}

// A colour left out stays unset in the style. The frame keeps the returned pointers, so the
// repository's entries must stay at their addresses.
TcxStyle* addStyle(TcxStyleRepository& repository, const char* name,
                   std::optional<QColor> color = {}, std::optional<QColor> textColor = {})
{
    TcxStyle style;
    style.Name = QLatin1String(name);
    style.Color = color;
    style.TextColor = textColor;
    return repository.Add(std::move(style));
}

} // namespace

TQuyBrowserCxGridFrame::TQuyBrowserCxGridFrame(QWidget* parent)
    : TZymFrame(parent), gr_(new QuyGrid(this))
{
    setObjectName(QStringLiteral("QuyBrowserCxGridFrame"));
    gr_->setObjectName(QStringLiteral("gr"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(gr_);

    const QPalette palette = QApplication::palette();
    const QColor info = palette.color(QPalette::ToolTipBase);
    cxStyle_ContentEven =
        addStyle(cxStyleRepository, "cxStyle_ContentEven", palette.color(QPalette::Base));
    cxStyle_ContentOdd = addStyle(cxStyleRepository, "cxStyle_ContentOdd", info);
    cxStyle_Normal = addStyle(cxStyleRepository, "cxStyle_Normal");
    cxStyle_ReadOnly = addStyle(cxStyleRepository, "cxStyle_ReadOnly", info);
    cxStyle_Info =
        addStyle(cxStyleRepository, "cxStyle_Info", info, palette.color(QPalette::ToolTipText));
    cxStyle_Courier = addStyle(cxStyleRepository, "cxStyle_Courier");
    // addStyle takes colours only, so the font is set through the pointer afterwards.
    cxStyle_Courier->Font = QFont(QStringLiteral("Courier New"), 8);
    cxStyle_Minus = addStyle(cxStyleRepository, "cxStyle_Minus");
    cxStyle_Plus = addStyle(cxStyleRepository, "cxStyle_Plus");
    cxStyle_Fehler =
        addStyle(cxStyleRepository, "cxStyle_Fehler", QColor(Qt::red), QColor(Qt::white));

    QuyGrid::Options options;
    // Editing starts switched off and is turned on by the first column made writable in
    // SetColumnReadOnly.
    options.appending = options.deleting = options.editing = options.inserting = false;
    options.cancelOnExit = true;
    options.confirmDelete = true;
    gr_->setOptions(options);
    gr_->setFooterVisible(false);
    // The styles are looked up at each request, so later changes to columnStyles_ or the handler
    // need no new registration.
    gr_->model()->setContentStyle(
        [this](int row, int column) { return contentStyle(row, column); });
    // QuyColumnFocus connects to the view's selection model when it is created, so the view must
    // have its model by now.
    focus_ = new QuyColumnFocus(gr_->view());
    connect(gr_->view(), &QAbstractItemView::doubleClicked, this, QuyGuard([this] {
                // Tested at the click, so the handler may be set or removed at any time after
                // construction.
                if (onDblClick_)
                    onDblClick_();
            }));
}

TQuyBrowserCxGridFrame::~TQuyBrowserCxGridFrame()
{
    // The base destructor deletes the child grid only after this class's members are gone, so the
    // data set is taken away while the styles still exist.
    gr_->setDataSet(nullptr);
}

void TQuyBrowserCxGridFrame::SetSaveDialog(SaveDialog dialog)
{
    saveDialog() = std::move(dialog);
}

bool TQuyBrowserCxGridFrame::RunSaveDialog(const QString& title, QString& fileName,
                                           const QString& mask)
{
    // A replaced dialog gets the same arguments as the standard one and must likewise return false
    // on cancelling, as callers then stop.
    return saveDialog() ? saveDialog()(title, fileName, mask)
                        : QuySaveFileDialog(title, fileName, mask);
}

const TcxStyle* TQuyBrowserCxGridFrame::contentStyle(int row, int column) const
{
    // The handler has the first say and returns null to pass. If it returns cxStyle_Fehler for row
    // 5 only and column 2 is read-only, cell (5, 2) shows the error style and the rest of column 2
    // the read-only one.
    if (onContentStyle_) {
        if (const TcxStyle* style = onContentStyle_(row, column))
            return style;
    }
    const auto it = columnStyles_.find(column);
    return it == columnStyles_.end() ? nullptr : it->second;
}

void TQuyBrowserCxGridFrame::SetDataSource(fb::AbstractDataSet* dataSet)
{
    // The same data set may have new fields, so its columns are built again even though the
    // pointer has not changed.
    if (dataSet == gr_->dataSet())
        return RecreateColumns();
    gr_->setDataSet(dataSet);
    RecreateColumns();
}

fb::AbstractDataSet* TQuyBrowserCxGridFrame::GetDataSource() const
{
    return gr_->dataSet();
}

void TQuyBrowserCxGridFrame::RecreateColumns()
{
    // Footer items, styles and skipped columns are all kept by column number and would land on the
    // wrong fields in a new layout.
    gr_->footer()->clearItems();
    columnStyles_.clear();
    focus_->clear();
    // A new model layout: every column from the fields again, with the fields' defaults.
    fb::AbstractDataSet* dataSet = gr_->dataSet();
    // The pointer was read out before, as the grid gives it up here. Without a data set both calls
    // pass null.
    gr_->setDataSet(nullptr);
    gr_->setDataSet(dataSet);
}

namespace {

// A negative result means that no column shows the field; the footer methods then do nothing.
int columnOfField(const QuyGrid* grid, const QString& fieldName)
{
    return grid->model()->columnOf(fieldName);
}

} // namespace

void TQuyBrowserCxGridFrame::AddFooterCount(const QString& fieldName)
{
    if (const int column = columnOfField(gr_, fieldName); column >= 0)
        QuyCxAddFooterCount(gr_, column);
}

void TQuyBrowserCxGridFrame::AddFooterCountFirstVisible()
{
    const QHeaderView* header = gr_->view()->horizontalHeader();
    // Walks in the order on screen: with columns 3, 0, 1 from the left and 3 hidden, the count
    // goes under column 0. If all are hidden, none is added.
    for (int visual = 0; visual < header->count(); ++visual) {
        const int column = header->logicalIndex(visual);
        if (!gr_->view()->isColumnHidden(column))
            return QuyCxAddFooterCount(gr_, column);
    }
}

void TQuyBrowserCxGridFrame::AddFooterSum(const QString& fieldName)
{
    if (const int column = columnOfField(gr_, fieldName); column >= 0)
        QuyCxAddFooterSumDB(gr_, column);
}

void TQuyBrowserCxGridFrame::ApplyBestFit()
{
    gr_->bestFit();
}

bool TQuyBrowserCxGridFrame::ExportXLS(const QString& fileName, bool report, bool native, bool open)
{
    QString name = fileName;
    // A name passed in is used without asking; only a blank one leads to the dialog.
    if (name.trimmed().isEmpty()) {
        // The workbook is written as ".xlsx", so that is the name that must be free.
        const QString folder = QuyPersonalFolder();
        const QString base =
            QStringLiteral("Export_") +
            QuyToSafeName(QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName());
        name = folder + QuyUniqueFileName(folder, base, QStringLiteral(".xlsx")) +
               QStringLiteral(".xls");
        if (!RunSaveDialog(QStringLiteral("Speichern als XLS-Datei"), name, QStringLiteral(".xls")))
            return false;
    }
    const bool written = native ? QuyCxExportXLSNative(name, gr_) : QuyCxExportXLS(name, gr_);
    // report governs both kinds of feedback: with report and open the file is started, with report
    // alone a message appears, and open without report has no effect.
    if (written && report) {
        const QString file = QuyXlsxFileName(name);
        if (open)
            QuyStartFile(file, true);
        else
            QuyFileCreatedMsg(file);
    }
    return written;
}

void TQuyBrowserCxGridFrame::SetColumnsReadOnly(bool readOnly)
{
    // Columns without a field are left as they are by SetColumnReadOnly.
    for (int column = gr_->model()->columnCount() - 1; column >= 0; --column)
        SetColumnReadOnly(column, readOnly);
}

void TQuyBrowserCxGridFrame::SetColumnReadOnly(int column, bool readOnly)
{
    DataSetModel* model = gr_->model();
    const fb::Field* field = model->field(column);
    if (!field)
        return;
    // Editing is an option of the whole grid, so one writable column switches it on. Making
    // columns read-only again leaves it on; the difference per column lies in the model's flag.
    if (!readOnly) {
        QuyGrid::Options options = gr_->options();
        options.editing = true;
        gr_->setOptions(options);
    }
    model->setColumnReadOnly(column, readOnly);
    // The current cell passes over read-only columns, so moving through a row stops only at
    // writable ones.
    focus_->setFocusable(column, !readOnly);
    columnStyles_[column] = readOnly ? cxStyle_ReadOnly : cxStyle_Normal;
    // Depends on the field type alone: text headers stand left, all others right, whatever
    // readOnly says.
    model->setColumnHeaderAlignment(column, fb::isStringType(field->type()) ? Qt::AlignLeft
                                                                            : Qt::AlignRight);
}

void TQuyBrowserCxGridFrame::SetFocus()
{
    gr_->view()->setFocus();
}
