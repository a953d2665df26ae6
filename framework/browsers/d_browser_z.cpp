/*
 * Runs a list window that is searched by typing. A key in the grid goes to grKeyPress, which
 * changes suchText_, shows it and calls OpenData, where a descendant loads dt. Opening dt updates
 * the record count through afterOpen, and each afterScroll starts a short timer that leads to
 * RecordChanged. ZymFormCreate has to run before ZymFormAfterCreate, which has the settings loaded
 * and then fills the list for the first time through Refresh.
 */
#include "framework/browsers/d_browser_z.h"

#include "base/clipboard.h"
#include "base/db/db_transactions.h"
#include "base/ui/qt_edge.h"
#include "database/datenbank.h"
#include "framework/browsers/split_browser_frame.h"
#include "framework/controls/zym_box.h"
#include "framework/forms/form_database.h"
#include "framework/forms/form_parts.h"
#include "framework/forms/mdi_main.h"
#include "framework/forms/quy_parameter.h"
#include "framework/forms/window_message.h"
#include "framework/panels/quy_browser_panel.h"
#include "framework/tools/tools_toolbar.h"
#include "services/dm_recht.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QSplitter>
#include <QStatusBar>
#include <QVBoxLayout>
#include <algorithm>

// dt and qu take the address of Tr, so Tr has to stay declared ahead of them in the class to be
// constructed first and destroyed last.
Td_BrowserZ::Td_BrowserZ(QWidget* owner) : Td_MDIChild(owner), Tr(), dt(&Tr), qu(&Tr)
{
    setObjectName(QStringLiteral("d_BrowserZ"));
    dt.setObjectName(QStringLiteral("dt"));
    qu.setObjectName(QStringLiteral("qu"));
    BrowserSkipTimer.setObjectName(QStringLiteral("BrowserSkipTimer"));
    BrowserSkipTimer.setSingleShot(true);
    connect(&BrowserSkipTimer, &QTimer::timeout, this, QuyGuard([this] {
        BrowserSkipTimer.stop();
        RecordChanged();
    }));
    sl_Kopie = new TStringListBox(this);
    sl_Kopie->setObjectName(QStringLiteral("sl_Kopie"));

    PAR->SetTagInclusive(99);
    PAR->SetFormPosSizeSave(false);
    // The lambdas call the virtual methods when the signal arrives, so a descendant's override
    // runs even though the connection is made in this constructor.
    connect(PAR, &TQuyParameter::laden, this, QuyGuard([this] { PARLaden(); }));
    connect(PAR, &TQuyParameter::speichern, this, QuyGuard([this] { PARSpeichern(); }));

    // The actions come first because buildLayout puts two of them into the grid's popup menu.
    buildActions();
    buildLayout();

    // The hooks are set last: UpdateRecordCount writes to a status panel and an action that exist
    // only after the two build calls.
    dt.afterOpen = [this](fb::AbstractDataSet&) { UpdateRecordCount(); };
    dt.afterScroll = [this](fb::AbstractDataSet&) { StartRecordTimer(); };
}

Td_BrowserZ::~Td_BrowserZ()
{
    BrowserSkipTimer.stop();
    // dt outlives this body and BrowserSkipTimer is destroyed before it, so a hook left in place
    // could reach a timer that is already gone.
    dt.afterOpen = dt.afterScroll = nullptr;
}

void Td_BrowserZ::buildActions()
{
    ax_Zurueck->setToolTip(QStringLiteral("Zurück zum Startbildschirm"));
    ax_InterneAnzeige =
        QuyNewFormAction(this, "ax_InterneAnzeige", QStringLiteral("Interne Datensatzanzeige"));
    // The record view comes with its own window; until then the entry stays hidden.
    ax_InterneAnzeige->setVisible(false);
    ax_SQLToClipboard =
        QuyNewFormAction(this, "ax_SQLToClipboard", QStringLiteral("SQLToClipboard"));
    ax_SQLToClipboard->setToolTip(QStringLiteral("SQL-Anweisung ins Clipboard kopieren"));
    ax_Neu = QuyNewFormAction(this, "ax_Neu", QStringLiteral("Neu"));
    ax_Edit = QuyNewFormAction(this, "ax_Edit", QStringLiteral("Bearbeiten"));
    ax_Kopie = QuyNewFormAction(this, "ax_Kopie", QStringLiteral("Kopie"));
    ax_Del = QuyNewFormAction(this, "ax_Del", QStringLiteral("Löschen"));
    // The edit actions are the descendant's to show and handle.
    for (QAction* edit : {ax_Neu, ax_Edit, ax_Kopie, ax_Del})
        edit->setVisible(false);
    connect(ax_SQLToClipboard, &QAction::triggered, this,
            QuyGuard([this] { ax_SQLToClipboardExecute(); }));
}

void Td_BrowserZ::buildLayout()
{
    const SplitBrowserFrame frame = QuyBuildSplitBrowserFrame(ClientArea());
    Splitter1 = frame.splitter;
    sb = frame.statusBar;
    // panels_ has room for three labels, so the frame must not supply more. Index 0 shows the
    // search text and index 1 the record count.
    std::copy(std::begin(frame.panels), std::end(frame.panels), panels_);
    pa_Left = frame.left;
    QVBoxLayout* left = frame.leftLayout;
    pa_Nav = QuyNewPanel(pa_Left, "pa_Nav");
    left->addWidget(pa_Nav);
    gr = new TQuyBrowserPanel(pa_Left);
    gr->setObjectName(QStringLiteral("gr"));
    gr->SetBrowserPanelModus(bp_RowSelect);
    gr->SetButtonAlignment(TAlign::alLeft);
    gr->SetColorGrid(palette().color(QPalette::Base));
    gr->SetColorSelected(Qt::white);
    gr->SetQuyAutoRefresh(true);
    gr->SetQuyOwnerVisible(true);
    gr->SetQuyReadOnly(false);
    gr->SetDataSource(&dt);
    gr->OnRefreshClick = [this](QObject*) { grRefreshClick(); };
    // Only a key that grKeyPress has used up is accepted here; for others the event is left as it
    // came.
    gr->OnKeyPress = [this](QObject*, QKeyEvent* event) {
        if (grKeyPress(event))
            event->accept();
    };
    left->addWidget(gr, 1);
    pugr = gr->PopupMenu();
    pugr->addSeparator();
    pugr->addActions({ax_InterneAnzeige, ax_SQLToClipboard});

    pa_Right = QuyNewPanel(Splitter1, "pa_Right");
    // The order of these two calls makes the left pane index 0 and the right pane index 1, which
    // the stretch factor, PARLaden and PARSpeichern rely on.
    Splitter1->addWidget(pa_Left);
    Splitter1->addWidget(pa_Right);
    Splitter1->setStretchFactor(0, 1);
}

// The index counts from 0 and is not checked, so it has to be between 0 and 2.
QString Td_BrowserZ::PanelText(int panel) const
{
    return panels_[panel]->text();
}

void Td_BrowserZ::ZymFormCreate()
{
    Td_MDIChild::ZymFormCreate();
    // Stays true until ZymFormAfterCreate has loaded the settings, just before the first Refresh.
    IsUpdating = true;
    timersOn_ = true;
    BrowserSkipTimer.setInterval(100);
    SetToolBarGradient(tb);
    // A transaction that already has a database keeps it, and without a form database nothing is
    // assigned.
    if (!Tr.defaultDatabase() && QuyFormDatabase())
        QuySetDatabaseAndTransaction(this, &Tr, QuyFormDatabase(), 99);
}

void Td_BrowserZ::ZymFormAfterCreate()
{
    PAR->Laden();
    FontSizeChanged();
    gr->SetFocus();
    IsUpdating = false;
    Refresh();
}

bool Td_BrowserZ::grKeyPress(QKeyEvent* event)
{
    if (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier))
        return false;
    // Typing "a" and "b" gives "AB" with one reload for each key; Backspace then gives "A" and
    // reloads again. On an empty text Backspace is used up without a reload.
    if (event->key() == Qt::Key_Backspace) {
        if (suchText_.isEmpty())
            return true;
        suchText_.chop(1);
    } else {
        const QString text = event->text();
        // Arrow keys, Enter and function keys yield no single printable character, so they are
        // left to the grid.
        if (text.size() != 1 || !text.at(0).isPrint())
            return false;
        // A space neither searches nor reaches the grid.
        if (text.at(0).unicode() <= 32)
            return true;
        // Descendants get the search text in upper case and have to compare accordingly in
        // OpenData.
        suchText_ += text.at(0).toUpper();
    }
    panels_[0]->setText(suchText_);
    OpenData();
    return true;
}

void Td_BrowserZ::FontSizeChanged()
{
    // The navigation panel's buttons follow the font through its layout.
    pa_Nav->updateGeometry();
}

bool Td_BrowserZ::RefreshAndLoad()
{
    Refresh();
    OpenData();
    return true;
}

void Td_BrowserZ::Refresh()
{
    // The database is tested first, so dmRecht is asked only when there is one. The right is read
    // again on each refresh.
    const bool admin = Datenbank() && dmRecht()->Admin;
    ax_SQLToClipboard->setVisible(admin);
    OpenData();
}

void Td_BrowserZ::Reposition(int id)
{
    if (!dt.active())
        return;
    // Runs the select that dt already holds, without going through OpenData. The result of locate
    // is not passed on, so the caller does not learn whether the id was found.
    dt.close();
    dt.open();
    dt.locate(QStringLiteral("ID"), fb::Value(id));
}

void Td_BrowserZ::UpdateRecordCount()
{
    // The dataset holds every row of the select, so its count is the server's count.
    const int count = dt.active() ? dt.recordCount() : 0;
    panels_[1]->setText(QString::number(count));
    ax_InterneAnzeige->setEnabled(count > 0);
}

void Td_BrowserZ::StartRecordTimer()
{
    // A running timer is not restarted, so scrolling on cannot put off RecordChanged. With scrolls
    // at 0, 40 and 90 ms it runs once, at about 100 ms, and sees the row that is current then; a
    // scroll at 130 ms starts a new wait.
    if (!timersOn_ || BrowserSkipTimer.isActive())
        return;
    BrowserSkipTimer.start(100);
}

void Td_BrowserZ::grRefreshClick()
{
    Refresh();
}

void Td_BrowserZ::ax_SQLToClipboardExecute()
{
    QuySqlToClipboard(dt.selectSql());
    QApplication::beep();
}

void Td_BrowserZ::PARLaden()
{
    // The present widths serve as defaults, so a pane without a stored value keeps its size.
    const QList<int> sizes = Splitter1->sizes();
    Splitter1->setSizes({PAR->ReadInteger(QStringLiteral("pa_Left"), sizes.value(0)),
                         PAR->ReadInteger(QStringLiteral("pa_Right"), sizes.value(1))});
}

void Td_BrowserZ::PARSpeichern()
{
    // The two names must match those read in PARLaden, or the stored widths are not found again.
    PAR->WriteInteger(QStringLiteral("pa_Left"), Splitter1->sizes().value(0));
    PAR->WriteInteger(QStringLiteral("pa_Right"), Splitter1->sizes().value(1));
}
