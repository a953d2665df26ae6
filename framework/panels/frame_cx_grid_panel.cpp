/*
 * Builds a grid between two bars and ties it to the frame's own data set, with four actions shared
 * by the popup menu and the export button. Opening dt runs dtBeforeOpen and dtAfterOpen, which
 * with auto columns clear the footer and fit the widths. Refreshing, the file name and the print
 * title go through virtual methods, so a descendant mainly supplies LoadData. Without auto columns
 * it also has to attach dt to the grid and set up the view.
 */
#include "framework/panels/frame_cx_grid_panel.h"

#include "base/db/db_transactions.h"
#include "base/message_boxes.h"
#include "base/ui/qt_edge.h"
#include "framework/browsers/grid_export.h"
#include "framework/browsers/grid_tools.h"
#include "framework/browsers/quy_grid.h"
#include "framework/forms/form_database.h"
#include "framework/forms/form_parts.h"
#include "framework/gridprint/dm_fast_report.h"
#include "framework/panels/export_folder.h"
#include "framework/panels/quy_browser_cx_grid_frame.h"
#include "framework/recordview/interne_datensatzanzeige.h"

#include <QAction>
#include <QHBoxLayout>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// The category groups the actions of this panel under one name for code that reads the property.
QAction* newAction(QWidget* owner, const char* name, const QString& caption)
{
    QAction* action = QuyNewFormAction(owner, name, caption);
    action->setProperty("category", QStringLiteral("cxGrid"));
    return action;
}

} // namespace

// The initializers rely on the order of declaration: bb_XLS needs pa_Bottom as its parent, and dt
// and qu take the address of Tr.
Td_FrameCxGridPanel::Td_FrameCxGridPanel(QWidget* parent, bool autoColumns, bool readOnly)
    : TZymFrame(parent), pa_Top(new QWidget(this)), pa_Bottom(new QWidget(this)),
      bb_XLS(new QPushButton(pa_Bottom)), gr(new QuyGrid(this)), Tr(), dt(&Tr), qu(&Tr),
      pu(new QMenu(this)), autoColumns_(autoColumns)
{
    setObjectName(QStringLiteral("d_FrameCxGridPanel"));
    pa_Top->setObjectName(QStringLiteral("pa_Top"));
    pa_Bottom->setObjectName(QStringLiteral("pa_Bottom"));
    bb_XLS->setObjectName(QStringLiteral("bb_XLS"));
    gr->setObjectName(QStringLiteral("gr"));
    pu->setObjectName(QStringLiteral("pu"));
    dt.setObjectName(QStringLiteral("dt"));
    qu.setObjectName(QStringLiteral("qu"));
    if (QuyFormDatabase())
        QuySetDatabaseAndTransaction(this, &Tr, QuyFormDatabase(), 99);

    ax_Anzeige = newAction(this, "ax_Anzeige", QStringLiteral("Interne Datensatzanzeige"));
    ax_Refresh = newAction(this, "ax_Refresh", QStringLiteral("Anzeige erneuern"));
    ax_XLSExport = newAction(this, "ax_XLSExport", QStringLiteral("XLS-Export"));
    ax_AnsichtDrucken = newAction(this, "ax_AnsichtDrucken", QStringLiteral("Ansicht drucken"));
    connect(ax_Anzeige, &QAction::triggered, this,
            QuyGuard([this] { am_InterneDatensatzanzeige()->Anzeigen(dt); }));
    connect(ax_Refresh, &QAction::triggered, this, QuyGuard([this] { ax_RefreshExecute(); }));
    connect(ax_XLSExport, &QAction::triggered, this, QuyGuard([this] { ax_XLSExportExecute(); }));
    connect(ax_AnsichtDrucken, &QAction::triggered, this,
            QuyGuard([this] { ax_AnsichtDruckenExecute(); }));
    pu->addActions({ax_AnsichtDrucken, ax_XLSExport, ax_Anzeige, ax_Refresh});
    bb_XLS->setText(ax_XLSExport->text());
    // The button triggers the action instead of exporting itself, so both ways run the same
    // guarded code.
    connect(bb_XLS, &QPushButton::clicked, ax_XLSExport, &QAction::trigger);

    auto* bottom = new QHBoxLayout(pa_Bottom);
    bottom->setContentsMargins(2, 2, 2, 2);
    bottom->addWidget(bb_XLS);
    bottom->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(pa_Top);
    // The stretch of 1 gives the grid the spare height; the bars have none.
    layout->addWidget(gr, 1);
    layout->addWidget(pa_Bottom);
    if (parent && parent->layout())
        parent->layout()->addWidget(this);

    // The view emits customContextMenuRequested only under this policy.
    gr->view()->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(gr->view(), &QWidget::customContextMenuRequested, this,
            [this](const QPoint& pos) { pu->popup(gr->view()->mapToGlobal(pos)); });
    // readOnly has an effect only here; without auto columns it is ignored.
    if (autoColumns_) {
        QuyCxSetViewOptions(gr, readOnly);
        gr->setDataSet(&dt);
    }
    // Set in both modes, after the view options, so whole rows are selected whatever those options
    // chose.
    gr->view()->setSelectionBehavior(QAbstractItemView::SelectRows);
    // The lambdas call virtual methods, so an override in a descendant is reached on every open
    // after construction.
    dt.beforeOpen = [this](fb::AbstractDataSet&) { dtBeforeOpen(); };
    dt.afterOpen = [this](fb::AbstractDataSet&) { dtAfterOpen(); };
}

Td_FrameCxGridPanel::~Td_FrameCxGridPanel()
{
    // dt dies as a member before the base destructor deletes the child gr, so the grid gives it up
    // first. The handlers are emptied so that nothing calls into a half-destroyed frame.
    dt.beforeOpen = dt.afterOpen = nullptr;
    gr->setDataSet(nullptr);
}

QString Td_FrameCxGridPanel::GetXLSFileName()
{
    return QuyExportFolder() + QStringLiteral("Export.xls");
}

void Td_FrameCxGridPanel::FontSizeChanged()
{
    // The bars lay out their buttons by their captions; they only need to measure again.
    for (QWidget* bar : {pa_Top, pa_Bottom})
        bar->updateGeometry();
}

QString Td_FrameCxGridPanel::GetPrintTitle()
{
    // Empty unless a window title was set or a descendant overrides this.
    return windowTitle();
}

void Td_FrameCxGridPanel::SetFilterHandlers(int column)
{
    // The setting belongs to the grid, so the column passed makes no difference.
    Q_UNUSED(column);
    gr->setFilterValuesShown(false);
}

void Td_FrameCxGridPanel::dtBeforeOpen()
{
    // Footer items are tied to column numbers, and the next open may bring other fields.
    if (autoColumns_)
        gr->footer()->clearItems();
}

void Td_FrameCxGridPanel::dtAfterOpen()
{
    // Fitting has to wait until the open has supplied the columns and their contents.
    if (autoColumns_)
        gr->bestFit();
}

void Td_FrameCxGridPanel::ax_RefreshExecute()
{
    LoadData();
}

void Td_FrameCxGridPanel::ax_XLSExportExecute()
{
    // The dialog gets the name by reference and can change it, so the export uses what the user
    // chose. Cancelling skips the export, and a failed export gives no message here.
    QString fileName = GetXLSFileName();
    if (TQuyBrowserCxGridFrame::RunSaveDialog(QStringLiteral("speichern als XLS-Datei"), fileName,
                                              QStringLiteral("*.xls"))) {
        if (QuyCxExportXLS(fileName, gr))
            QuyFileCreatedMsg(QuyXlsxFileName(fileName));
    }
    // Reached after success, failure and cancelling alike, so the keyboard returns to the grid.
    gr->view()->setFocus();
}

void Td_FrameCxGridPanel::ax_AnsichtDruckenExecute()
{
    dmFastReport()->PrintGrid(gr, GetPrintTitle(), 0);
}
