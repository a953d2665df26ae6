/*
 * Turns what a grid shows into a list report and opens it in the preview. PrintGrid sets page and
 * memos, then gives the report a callback that fills its table; Prepare runs that callback before
 * it draws. The drawn document reaches the preview through a temporary file, which is removed when
 * the preview returns or an exception passes. The title stays in the object because the preview's
 * callbacks read it later.
 */
#include "framework/gridprint/dm_fast_report.h"

#include "base/text/string_charsets.h"
#include "database/datenbank.h"
#include "framework/browsers/grid_tools.h"
#include "framework/browsers/quy_grid.h"
#include "framework/gridprint/list_report.h"
#include "framework/panels/export_folder.h"
#include "framework/report/preview_mail.h"
#include "framework/report/report_canvas.h"
#include "framework/report/report_file.h"
#include "framework/report/vorschau_dlg.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileDialog>
#include <QHeaderView>

namespace {

constexpr int kWideLimit = 500;
const QString kPage = QStringLiteral("Page1");

TdmFastReport* instance = nullptr;

} // namespace

TdmFastReport* dmFastReport()
{
    if (!instance)
        instance = new TdmFastReport(QCoreApplication::instance());
    return instance;
}

TdmFastReport::TdmFastReport(QObject* owner)
    : QObject(owner), frxReport_Liste(new TQuyListReport(this)), RP(new ReportCanvas(this)),
      Vorschau(new TVorschauDlg(this))
{
    setObjectName(QStringLiteral("dmFastReport"));
    RP->setObjectName(QStringLiteral("RP"));
    // Both callbacks read title_ when they run, so they suggest the title of the latest PrintGrid
    // call.
    Vorschau->OnInitSaveDlg = [this](QObject*, QFileDialog* save) {
        save->selectFile(QuyExportFolder() + QuyToSafeName(title_) + QStringLiteral(".pdf"));
    };
    Vorschau->OnInitEMail = [this](QObject*, QString&, QString&, QString& subject, QString&,
                                   QString& dateiName) {
        subject = title_;
        dateiName = QuyToSafeName(title_);
    };
    QuyUsePreviewMailSender(Vorschau);
}

TdmFastReport::~TdmFastReport()
{
    // Only the shared instance clears the pointer; the next dmFastReport() call then builds a new
    // one.
    if (instance == this)
        instance = nullptr;
}

bool TdmFastReport::IsWide(const QuyGrid* view)
{
    // Hidden columns add nothing. The view must not be null, which is why PrintGrid tests it
    // before calling.
    int width = 0;
    for (int column = 0; column < view->view()->model()->columnCount(); ++column) {
        if (!view->view()->isColumnHidden(column))
            width += view->view()->columnWidth(column);
    }
    return width > kWideLimit;
}

void TdmFastReport::PrintGrid(QuyGrid* view, const QString& title, int orientation)
{
    // An orientation other than 1 and 2 is decided by width: visible columns of 200, 200 and 150
    // pixels make 550 and turn the page, exactly 500 stays portrait, and so does a missing grid.
    const bool landscape = orientation == 2 || (orientation != 1 && view && IsWide(view));
    PrepareListReport(landscape, title);
    view_ = view;
    frxReport_Liste->onBeforePrint = [this](TQuyListReport& report) {
        // view_ is a guarded pointer, so a null or already destroyed grid leads to the sample
        // table.
        view_ ? FillCrossFromGrid(report) : FillCrossSample(report);
    };
    const QString reportFile = QuyNewReportFileName();
    try {
        frxReport_Liste->Prepare(RP);
        QuySaveReportFile(RP->document(), reportFile);
        Vorschau->FileName = reportFile;
        Vorschau->Execute();
    } catch (...) {
        QFile::remove(reportFile);
        view_ = nullptr;
        throw;
    }
    QFile::remove(reportFile);
    view_ = nullptr;
}

void TdmFastReport::PrepareListReport(bool landscape, const QString& title)
{
    title_ = title;
    if (landscape)
        SetLandscape(frxReport_Liste, kPage);
    else
        SetPortrait(frxReport_Liste, kPage);
    SetMemoText(frxReport_Liste, QStringLiteral("MemoKopf"), title);
    SetMemoText(frxReport_Liste, QStringLiteral("MemoFussMitte"),
                Datenbank() ? Datenbank()->GetProgNameVersionBuild() : QString());
}

void TdmFastReport::FillCrossFromGrid(TQuyListReport& report)
{
    view_->fetchAll();
    const QTableView* table = view_->view();
    const QHeaderView* header = table->horizontalHeader();
    QList<int> columns;
    // Goes by visual position, so columns the user has dragged print in the order seen on screen:
    // with column 2 of three moved to the front, 2, 0, 1.
    for (int visual = 0; visual < header->count(); ++visual) {
        const int column = header->logicalIndex(visual);
        if (!table->isColumnHidden(column))
            columns.append(column);
    }
    const QAbstractItemModel* model = table->model();
    for (int column : columns) {
        report.Columns.append(model->headerData(column, Qt::Horizontal).toString());
        report.ColumnWidths.append(table->columnWidth(column));
    }
    for (int row = 0; row < model->rowCount(); ++row) {
        QStringList cells;
        for (int column : columns)
            cells.append(model->index(row, column).data(Qt::DisplayRole).toString());
        report.Rows.append(cells);
    }
    // Appended even when the grid has no rows, because the report draws whatever row comes last as
    // the sum row.
    QStringList sums;
    for (int column : columns)
        sums.append(QuyCxGetFooterText(view_, column));
    report.Rows.append(sums);
}

void TdmFastReport::FillCrossSample(TQuyListReport& report)
{
    // Leaves ColumnWidths empty, which gives the six columns equal widths.
    for (int column = 0; column <= 5; ++column)
        report.Columns.append(QStringLiteral("Spalte_%1").arg(column));
    for (int row = 0; row <= 9; ++row) {
        QStringList cells;
        for (int column = 0; column <= 5; ++column)
            cells.append(QStringLiteral("Zelle: %1,%2").arg(column).arg(row));
        report.Rows.append(cells);
    }
    QStringList sums;
    for (int column = 0; column <= 5; ++column)
        sums.append(QStringLiteral("Summe: %1").arg(column));
    report.Rows.append(sums);
}
