/*
 * Wires a browser panel to the frame's own data set and routes its buttons and popup actions to
 * the frame's methods. Refresh goes to the virtual LoadData and each record move to the virtual
 * RecordChanged, so descendants supply the data and react to it without touching the wiring. The
 * destructor undoes the links between panel, data set and frame before the members go.
 */
#include "framework/panels/frame_browser_cx_panel.h"

#include "base/clipboard.h"
#include "base/db/db_transactions.h"
#include "base/text/string_charsets.h"
#include "base/ui/qt_edge.h"
#include "database/datenbank.h"
#include "framework/forms/form_database.h"
#include "framework/gridprint/dm_fast_report.h"
#include "framework/panels/export_folder.h"
#include "framework/panels/quy_browser_cx_panel.h"
#include "framework/recordview/interne_datensatzanzeige.h"
#include "services/dm_recht.h"

#include <QAction>
#include <QApplication>
#include <QFileInfo>
#include <QLayout>
#include <QVBoxLayout>

// Tr is declared before dt and qu, which take its address, and is therefore also destroyed after
// them.
Td_FrameBrowserCxPanel::Td_FrameBrowserCxPanel(QWidget* sheet)
    : TZymFrame(sheet), bp(new TQuyBrowserCxPanel(this)), Tr(), dt(&Tr), qu(&Tr)
{
    setObjectName(QStringLiteral("d_FrameBrowserCxPanel"));
    bp->setObjectName(QStringLiteral("bp"));
    dt.setObjectName(QStringLiteral("dt"));
    qu.setObjectName(QStringLiteral("qu"));
    // Without a form database the panel is still built, but nothing is bound to a database here.
    if (QuyFormDatabase())
        QuySetDatabaseAndTransaction(this, &Tr, QuyFormDatabase(), 99);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(bp);
    // Without a layout on the sheet, the frame is only its child and the caller has to place it.
    if (sheet && sheet->layout())
        sheet->layout()->addWidget(this);

    bp->SetBrowserPanelModus(bp_RowSelect);
    bp->SetButtonAlignment(TAlign::alLeft);
    bp->SetColorGrid(palette().color(QPalette::Button));
    bp->SetColorSelected(Qt::white);
    bp->SetColorReadOnly(palette().color(QPalette::ToolTipBase));
    bp->SetDataSource(&dt);
    bp->SetFlat(false);
    bp->SetQuyOwnerVisible(true);
    bp->SetQuyReadOnly(false);
    bp->SetQuyAutoRefresh(false);
    bp->OnRefreshClick = [this](QObject*) { LoadData(); };
    bp->OnXLSClick = [this](QObject*) { bpXLSClick(); };
    bp->SetOnAnzeigeClick([this](QObject*) { am_InterneDatensatzanzeige()->Anzeigen(dt); });

    ax_SQLToClipboard = new QAction(QStringLiteral("SQLToClipboard"), this);
    ax_SQLToClipboard->setObjectName(QStringLiteral("ax_SQLToClipboard"));
    ax_SQLToClipboard->setToolTip(QStringLiteral("SQL-Anweisung ins Clipboard kopieren"));
    ax_AnsichtDrucken = new QAction(QStringLiteral("Ansicht drucken"), this);
    ax_AnsichtDrucken->setObjectName(QStringLiteral("ax_AnsichtDrucken"));
    connect(ax_SQLToClipboard, &QAction::triggered, this,
            QuyGuard([this] { ax_SQLToClipboardExecute(); }));
    connect(ax_AnsichtDrucken, &QAction::triggered, this,
            QuyGuard([this] { ax_AnsichtDruckenExecute(); }));
    bp->AddPopupAction(ax_AnsichtDrucken);
    bp->AddPopupAction(ax_SQLToClipboard);

    // The flag is read on each move, so SetScrollNotification takes effect at once and the handler
    // stays installed.
    dt.afterScroll = [this](fb::AbstractDataSet&) {
        if (scrollNotification_)
            RecordChanged();
    };
}

Td_FrameBrowserCxPanel::~Td_FrameBrowserCxPanel()
{
    // dt is destroyed right after this body, but bp is a child widget that the base destructor
    // deletes later, so it must let go of dt here. The handler goes too, as the descendant's
    // RecordChanged no longer exists by now.
    dt.afterScroll = nullptr;
    bp->SetDataSource(nullptr);
}

void Td_FrameBrowserCxPanel::LoadData()
{
    // The database is tested first, so the rights are not asked for without one. An override has
    // to call this version to keep the action's visibility up to date.
    ax_SQLToClipboard->setVisible(Datenbank() && dmRecht()->Admin);
}

void Td_FrameBrowserCxPanel::bpXLSClick()
{
    // Only the last suffix is cut before ".xls" is added: "liste.v2.xls" gives the base
    // "liste.v2", and the default "export_liste" stays whole.
    const QString fileName = QuyExportFolder() +
                             QuyToSafeName(QFileInfo(GetXLSBaseName()).completeBaseName()) +
                             QStringLiteral(".xls");
    bp->ExportXLS(fileName, true, false, true);
}

void Td_FrameBrowserCxPanel::ax_AnsichtDruckenExecute()
{
    dmFastReport()->PrintGrid(bp->GetView(), GetPrintTitle(), 0);
}

void Td_FrameBrowserCxPanel::ax_SQLToClipboardExecute()
{
    QuySqlToClipboard(dt.selectSql());
    // The beep is the only sign to the user that the text was copied.
    QApplication::beep();
}
