/*
 * Runs an editable list window: a grid on the dataset dt with a navigator above it, detail tabs
 * and edit buttons to the right, and a status bar with typed text and row count. The constructor
 * builds actions, then layout, then hooks the dataset events; ZymFormCreate supplies the database,
 * and ZymFormAfterCreate restores settings and triggers the first load. Key presses, a new search
 * term and refreshes end in OpenData, while menu, navigator and buttons trigger the same shared
 * actions. Dataset state changes pass through dsStateChange, which enables the actions. Opening
 * and scrolling start TimerSkip, which delays RecordChanged so that quick movement through the
 * rows causes fewer detail updates.
 */
#include "framework/browsers/d_browser.h"

#include "base/clipboard.h"
#include "base/db/db_transactions.h"
#include "base/errors.h"
#include "base/message_boxes.h"
#include "base/ui/contrast_color.h"
#include "base/ui/qt_edge.h"
#include "database/datenbank.h"
#include "framework/browsers/grid_tools.h"
#include "framework/browsers/quy_grid.h"
#include "framework/browsers/split_browser_frame.h"
#include "framework/controls/quy_navigator.h"
#include "framework/controls/zym_box.h"
#include "framework/forms/component_tag.h"
#include "framework/forms/form_database.h"
#include "framework/forms/form_parts.h"
#include "framework/forms/mdi_main.h"
#include "framework/forms/quy_parameter.h"
#include "framework/forms/window_message.h"
#include "framework/tools/tools_toolbar.h"
#include "services/cache/dm_fast.h"
#include "services/dm_recht.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSplitter>
#include <QStatusBar>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// A tab page carrying this tag keeps the button panel visible even while no record is being
// edited; see UpdateButtonPanel.
constexpr int kTagButtonPanel = 77;
constexpr int kContrastThreshold = 159;

// Unselected cells on the window's cell colour with a readable text colour; the selected row on
// grey while the grid is not the active control.
class CellColorDelegate : public QStyledItemDelegate
{
public:
    // The view becomes the Qt parent, so the delegate is deleted with it and view_ stays valid for
    // the delegate's life.
    CellColorDelegate(QTableView* view, std::function<QColor(const QModelIndex&)> color)
        : QStyledItemDelegate(view), view_(view), color_(std::move(color))
    {
    }

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override
    {
        // Must run first: it fills state, palette and text from the index and would overwrite
        // colours set earlier.
        QStyledItemDelegate::initStyleOption(option, index);
        if (option->state & QStyle::State_Selected) {
            if (!view_->hasFocus()) {
                // With the selected flag removed the style paints backgroundBrush instead of the
                // highlight colour, so the row stays recognisable but looks inactive.
                option->state &= ~QStyle::State_Selected;
                option->backgroundBrush = QColor(Qt::gray);
            }
            // Selected cells skip the colour function, so a cell colour from GetCellColor shows
            // only on unselected rows.
            return;
        }
        const QColor background = color_(index);
        option->backgroundBrush = background;
        option->palette.setColor(QPalette::Text, QuyContrastColor(background, kContrastThreshold));
    }

private:
    QTableView* view_;
    std::function<QColor(const QModelIndex&)> color_;
};

} // namespace

Td_Browser::Td_Browser(QWidget* owner) : Td_MDIChild(owner), Tr(), dt(&Tr)
{
    setObjectName(QStringLiteral("d_Browser"));
    dt.setObjectName(QStringLiteral("dt"));
    TimerSkip.setObjectName(QStringLiteral("TimerSkip"));
    TimerSkip.setSingleShot(true);
    connect(&TimerSkip, &QTimer::timeout, this, QuyGuard([this] {
        TimerSkip.stop();
        RecordChanged();
    }));
    sl_Kopie = new TStringListBox(this);
    sl_Kopie->setObjectName(QStringLiteral("sl_Kopie"));

    PAR->SetTagInclusive(99);
    PAR->SetFormPosSizeSave(false);
    connect(PAR, &TQuyParameter::laden, this, QuyGuard([this] { PARLaden(); }));
    connect(PAR, &TQuyParameter::speichern, this, QuyGuard([this] { PARSpeichern(); }));

    // The actions must exist before the layout, because buildLayout reads their texts and states
    // while creating the buttons.
    buildActions();
    buildLayout();

    // A read-only window refuses every change of dt without a word.
    const fb::AbstractDataSet::Event refuseWhenReadOnly = [this](fb::AbstractDataSet&) {
        // The exception leaves through the calling append, edit or remove, so the statements after
        // that call, such as the commit in ax_DelExecute, are not reached.
        if (readOnly_)
            throw QuyAbort();
    };
    dt.beforeEdit = dt.beforeInsert = dt.beforeDelete = refuseWhenReadOnly;
    dt.beforePost = [this](fb::AbstractDataSet&) { posting_ = true; };
    dt.afterPost = [this](fb::AbstractDataSet&) { dtAfterPost(); };
    dt.afterCancel = [this](fb::AbstractDataSet&) { gr->view()->setFocus(); };
    dt.afterOpen = [this](fb::AbstractDataSet&) {
        // The grid's columns are made anew at every open; the own layout goes onto them.
        if (ax_GridLayoutSpeichern->isChecked())
            LoadGridLayout();
        UpdateRecordCount();
        // Opening also starts the timer, so the details follow the first row without the user
        // having to scroll.
        StartRecordTimer();
    };
    dt.afterScroll = [this](fb::AbstractDataSet&) { StartRecordTimer(); };
    dt.afterDelete = [this](fb::AbstractDataSet&) { UpdateRecordCount(); };
    connect(&dt, &fb::AbstractDataSet::stateChanged, this, QuyGuard([this] { dsStateChange(); }));
}

// The handlers capture this and touch the grid and panels. They are removed before the members are
// destroyed, so that a dataset closing during destruction cannot call back into a window that is
// partly gone.
Td_Browser::~Td_Browser()
{
    TimerSkip.stop();
    dt.beforeEdit = dt.beforeInsert = dt.beforeDelete = dt.beforePost = nullptr;
    dt.afterPost = dt.afterCancel = dt.afterOpen = dt.afterScroll = dt.afterDelete = nullptr;
}

void Td_Browser::buildActions()
{
    ax_Zurueck->setToolTip(QStringLiteral("Zurück zum Startbildschirm"));
    ax_Neu = QuyNewFormAction(this, "ax_Neu", QStringLiteral("Neu"), QKeySequence("Ctrl+N"));
    ax_OK = QuyNewFormAction(this, "ax_OK", QStringLiteral("Speichern"), QKeySequence(Qt::Key_F2));
    ax_Cancel = QuyNewFormAction(this, "ax_Cancel", QStringLiteral("Abbruch"),
                                 QKeySequence(Qt::Key_Escape));
    ax_Kopie = QuyNewFormAction(this, "ax_Kopie", QStringLiteral("Kopie"), QKeySequence("Ctrl+K"));
    // dsStateChange enables this action again as soon as the dataset is browsing, so it is the
    // visibility that keeps it out of the menu and the button row.
    ax_Kopie->setVisible(false);
    ax_Kopie->setEnabled(false);
    ax_Del = QuyNewFormAction(this, "ax_Del", QStringLiteral("Löschen"), QKeySequence("Ctrl+D"));
    ax_InterneAnzeige =
        QuyNewFormAction(this, "ax_InterneAnzeige", QStringLiteral("Interne Datensatzanzeige"));
    // The record view comes with its own window; until then the entry stays hidden.
    ax_InterneAnzeige->setVisible(false);
    ax_SQLToClipboard =
        QuyNewFormAction(this, "ax_SQLToClipboard", QStringLiteral("SQLToClipboard"));
    ax_SQLToClipboard->setToolTip(QStringLiteral("SQL-Anweisung ins Clipboard kopieren"));
    ax_GridLayoutSpeichern = QuyNewFormAction(this, "ax_GridLayoutSpeichern",
                                              QStringLiteral("Eigenes Gridlayout verwenden"));
    ax_GridLayoutSpeichern->setCheckable(true);

    connect(ax_Neu, &QAction::triggered, this, QuyGuard([this] { ax_NeuExecute(); }));
    connect(ax_OK, &QAction::triggered, this, QuyGuard([this] { ax_OKExecute(); }));
    connect(ax_Cancel, &QAction::triggered, this, QuyGuard([this] { ax_CancelExecute(); }));
    connect(ax_Kopie, &QAction::triggered, this, QuyGuard([this] { ax_KopieExecute(); }));
    connect(ax_Del, &QAction::triggered, this, QuyGuard([this] { ax_DelExecute(); }));
    connect(ax_SQLToClipboard, &QAction::triggered, this,
            QuyGuard([this] { ax_SQLToClipboardExecute(); }));
    connect(ax_GridLayoutSpeichern, &QAction::triggered, this,
            QuyGuard([this] { ax_GridLayoutSpeichernExecute(); }));

    pugr = new QMenu(this);
    pugr->setObjectName(QStringLiteral("pugr"));
    // The menu holds the same action objects as the buttons, so entries grey out together with
    // them and need no update of their own.
    pugr->addActions({ax_Kopie, ax_Cancel, ax_Neu, ax_OK});
    pugr->addSeparator();
    pugr->addActions({ax_GridLayoutSpeichern, ax_InterneAnzeige, ax_SQLToClipboard});
}

void Td_Browser::buildLayout()
{
    const SplitBrowserFrame frame = QuyBuildSplitBrowserFrame(ClientArea());
    Splitter1 = frame.splitter;
    sb = frame.statusBar;
    std::copy(std::begin(frame.panels), std::end(frame.panels), panels_);
    pa_Left = frame.left;
    QVBoxLayout* left = frame.leftLayout;
    pa_Nav = QuyNewPanel(pa_Left, "pa_Nav");
    auto* navLayout = new QHBoxLayout(pa_Nav);
    navLayout->setContentsMargins(5, 0, 0, 0);
    la_Suchbegriff = new QLabel(pa_Nav);
    la_Suchbegriff->setObjectName(QStringLiteral("la_Suchbegriff"));
    la_Suchbegriff->hide();
    navLayout->addWidget(la_Suchbegriff);
    pa_Filter = QuyNewPanel(pa_Nav, "pa_Filter");
    navLayout->addWidget(pa_Filter, 1);
    pa_NavR = QuyNewPanel(pa_Nav, "pa_NavR");
    auto* navR = new QHBoxLayout(pa_NavR);
    navR->setContentsMargins(0, 0, 0, 0);
    nav = new TQuyNavigator(pa_NavR);
    nav->setObjectName(QStringLiteral("nav"));
    nav->SetDataSource(&dt);
    // The navigator goes through the actions instead of calling the methods. Triggering a disabled
    // action does nothing, so the rules set in dsStateChange hold here as well.
    nav->OnNewClick = [this](QToolButton*) { ax_Neu->trigger(); };
    nav->OnDelClick = [this](QToolButton*) { ax_Del->trigger(); };
    nav->OnPostClick = [this](QToolButton*) { ax_OK->trigger(); };
    nav->OnCancelClick = [this](QToolButton*) { ax_Cancel->trigger(); };
    nav->OnRefreshClick = [this](QToolButton*) { navRefreshClick(); };
    navR->addWidget(nav);
    navLayout->addWidget(pa_NavR);
    left->addWidget(pa_Nav);

    gr = new QuyGrid(pa_Left);
    gr->setObjectName(QStringLiteral("pa_Grid"));
    // The layout file is named after the grid.
    gr->view()->setObjectName(QStringLiteral("gr"));
    gr->setDataSet(&dt);
    gr->setFooterVisible(false);
    QuyCxSetViewOptions(gr, true);
    QTableView* view = gr->view();
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    // The filter sees key presses before the table view does; otherwise the view's own keyboard
    // search would take the typed letters.
    view->installEventFilter(this);
    // The view's row is translated to the dataset's row first, so GetCellColor overrides receive a
    // dataset row but a view column.
    view->setItemDelegate(new CellColorDelegate(view, [this](const QModelIndex& index) {
        return GetCellColor(gr->dataSetRow(index), index.column());
    }));
    view->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(view, &QWidget::customContextMenuRequested, this,
            [this, view](const QPoint& at) { pugr->popup(view->viewport()->mapToGlobal(at)); });
    left->addWidget(gr, 1);

    pa_Right = QuyNewPanel(Splitter1, "pa_Right");
    auto* right = new QVBoxLayout(pa_Right);
    right->setContentsMargins(0, 0, 0, 0);
    pc = new QTabWidget(pa_Right);
    pc->setObjectName(QStringLiteral("pc"));
    connect(pc, &QTabWidget::currentChanged, this, QuyGuard([this] { UpdateButtonPanel(); }));
    right->addWidget(pc, 1);
    pa_Button = QuyNewPanel(pa_Right, "pa_Button");
    auto* buttons = new QHBoxLayout(pa_Button);
    buttons->setContentsMargins(0, 0, 0, 0);
    auto addButton = [this, buttons](QAction* action) {
        auto* button = new QPushButton(action->text(), pa_Button);
        // Dropping the first three characters turns the action name into the button name: "ax_Del"
        // gives "Del" and then "bb_Del".
        button->setObjectName(QStringLiteral("bb_") + action->objectName().mid(3));
        connect(button, &QPushButton::clicked, action, &QAction::trigger);
        // A QPushButton does not track a QAction by itself, so this copies enabled and visible on
        // each change. The direct call below sets the initial state, since the signal only reports
        // later changes.
        auto follow = [button, action] {
            button->setEnabled(action->isEnabled());
            button->setVisible(action->isVisible());
        };
        connect(action, &QAction::changed, button, follow);
        follow();
        buttons->addWidget(button);
    };
    for (QAction* action : {ax_Del, ax_Kopie, ax_Neu})
        addButton(action);
    buttons->addStretch(1);
    for (QAction* action : {ax_OK, ax_Cancel})
        addButton(action);
    right->addWidget(pa_Button);
    Splitter1->addWidget(pa_Left);
    Splitter1->addWidget(pa_Right);
    // Only the left side has a stretch factor, so extra window width goes to the grid and the
    // detail side keeps its size.
    Splitter1->setStretchFactor(0, 1);
}

QString Td_Browser::PanelText(int panel) const
{
    return panels_[panel]->text();
}

void Td_Browser::ZymFormCreate()
{
    Td_MDIChild::ZymFormCreate();
    // A transaction that already has a database is left alone, so one assigned earlier wins over
    // the form's default.
    if (!Tr.defaultDatabase() && QuyFormDatabase())
        QuySetDatabaseAndTransaction(this, &Tr, QuyFormDatabase(), 99);
    SetReadOnly(false);
    SetToolBarGradient(tb);
    if (pc->count() > 0)
        pc->setCurrentIndex(0);
    dsStateChange();
}

// The order matters: settings are restored first, then IsUpdating is cleared, and only then come
// SetSuchbegriff and Refresh, which both reach OpenData.
void Td_Browser::ZymFormAfterCreate()
{
    PAR->Laden();
    FontSizeChanged();
    IsUpdating = false;
    SetSuchbegriff(QString());
    gr->view()->setFocus();
    Refresh();
}

// The try block spans the whole function because exceptions must not travel through Qt's event
// dispatch. After an error is shown, the event counts as handled and goes no further.
bool Td_Browser::eventFilter(QObject* watched, QEvent* event)
try {
    if (watched == gr->view() && event->type() == QEvent::KeyPress)
        return grKeyPress(static_cast<QKeyEvent*>(event));
    return Td_MDIChild::eventFilter(watched, event);
} catch (...) {
    QuyShowCaught();
    return true;
}

// Collects the type-ahead text and reloads at once for each accepted key. Typing "a" and "b" gives
// "A" and then "AB", and Backspace returns to "A", with three loads in total. Returning false
// hands the key on to the grid.
bool Td_Browser::grKeyPress(QKeyEvent* event)
{
    // Ctrl and Alt combinations are passed on so that shortcuts such as Ctrl+N keep working.
    if (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier))
        return false;
    if (event->key() == Qt::Key_Backspace) {
        // Backspace on an empty text is swallowed without a reload, since the list would not
        // change.
        if (suchText_.isEmpty())
            return true;
        suchText_.chop(1);
    } else {
        const QString text = event->text();
        // Arrow and function keys carry no text, and Enter and Escape give codes below 32, so all
        // of these stay with the grid. A space is code 32 and is collected.
        if (text.size() != 1 || text.at(0).unicode() < 32 || !text.at(0).isPrint())
            return false;
        suchText_ += text.at(0).toUpper();
    }
    panels_[0]->setText(suchText_);
    OpenData();
    return true;
}

// The search term and the filter panel exclude each other: a term hides the panel and shows the
// label, an empty one does the reverse. The list is reloaded in both cases, even when the term is
// unchanged.
void Td_Browser::SetSuchbegriff(const QString& text)
{
    suchbegriff_ = text;
    pa_Filter->setVisible(text.isEmpty());
    la_Suchbegriff->setVisible(!text.isEmpty());
    if (!text.isEmpty())
        la_Suchbegriff->setText(QStringLiteral("Suchbegriff: ") + text);
    OpenData();
}

void Td_Browser::Refresh()
{
    // The database is tested first, so the rights are only consulted when there is one.
    ax_SQLToClipboard->setVisible(Datenbank() && dmRecht()->Admin);
    OpenData();
}

QColor Td_Browser::GetCellColor(int row, int column)
{
    Q_UNUSED(row);
    Q_UNUSED(column);
    return palette().color(QPalette::Base);
}

void Td_Browser::FontSizeChanged()
{
    // The filter panel's buttons follow the font through its layout.
    pa_Filter->updateGeometry();
}

void Td_Browser::SetReadOnly(bool flag)
{
    readOnly_ = flag;
    // Resetting to the default palette first makes repeated calls start from the same colours and
    // undoes an earlier read-only tint.
    gr->view()->setPalette(QPalette());
    if (flag) {
        QPalette info = gr->view()->palette();
        info.setColor(QPalette::Base, info.color(QPalette::ToolTipBase));
        gr->view()->setPalette(info);
    }
    // UpdateButtonPanel returns early for a read-only window, so the panel has to be hidden here.
    // For a writable one, dsStateChange below decides again by tab and edit state.
    pa_Button->setVisible(!flag);
    dsStateChange();
}

void Td_Browser::dsStateChange()
{
    const bool editing = dt.editing();
    ax_Neu->setEnabled(!readOnly_ && !editing);
    ax_Kopie->setEnabled(!readOnly_ && !editing);
    ax_Del->setEnabled(!readOnly_ && !editing);
    ax_OK->setEnabled(editing && !readOnly_);
    // Cancel ignores readOnly_, so an edit begun before the window became read-only can still be
    // abandoned.
    ax_Cancel->setEnabled(editing);
    UpdateButtonPanel();
}

void Td_Browser::UpdateButtonPanel()
{
    if (readOnly_)
        return;
    const bool tagged = pc->currentWidget() && QuyTag(pc->currentWidget()) == kTagButtonPanel;
    // The panel shows during an edit on whichever tab is open. Otherwise it needs a tagged page,
    // or a window without tabs.
    pa_Button->setVisible(dt.editing() || pc->count() == 0 || tagged);
}

void Td_Browser::ax_NeuExecute()
{
    dt.append();
}

void Td_Browser::ax_OKExecute()
{
    if (!dt.editing())
        return;
    // dtAfterPost runs inside this call, so the list is already reopened and repositioned before
    // the commit. That works because dt reads in the same transaction and sees its own uncommitted
    // row.
    dt.post();
    // The retaining commit makes the change permanent but keeps the transaction context, so the
    // list need not be opened again.
    Tr.commitRetaining();
    if (Datenbank())
        Datenbank()->PostDataChanged(0);
    StartRecordTimer();
}

void Td_Browser::ax_CancelExecute()
{
    if (!dt.editing())
        return;
    dt.cancel();
    // Undoes everything in this transaction since the last commit, including statements a
    // descendant ran on Tr during the edit.
    Tr.rollbackRetaining();
}

void Td_Browser::ax_DelExecute()
{
    if (!QuyAskYesNo(QStringLiteral("Soll der Datensatz gelöscht werden ?")))
        return;
    dt.remove();
    Tr.commitRetaining();
    if (Datenbank())
        Datenbank()->PostDataChanged(0);
}

void Td_Browser::ax_KopieExecute()
{
    QuyNameList buffer;
    // The record must be read before append, which moves dt to a new, empty row.
    QuyRecordToList(dt, buffer, true);
    dt.append();
    QuyListToRecord(&dt, &buffer);
    // The copy must not carry the identifier of its source; tables without this field are copied
    // as they are.
    if (fb::Field* guid = dt.findField(QStringLiteral("GUID")))
        guid->clear();
}

void Td_Browser::dtAfterPost()
{
    // The id is taken before closing, because the close loses the current row. After posting the
    // row with ID 42, the list is reopened and located on 42 again; with id 0 it stays where the
    // open left it.
    const int id = QuyIdOfSafe(&dt);
    dt.close();
    dt.open();
    if (id != 0)
        dt.locate(QStringLiteral("ID"), fb::Value(id));
    gr->view()->setFocus();
    UpdateRecordCount();
    // Cleared last, so posting_ is still set during the events fired by the reopen and the locate.
    posting_ = false;
}

void Td_Browser::UpdateRecordCount()
{
    // The dataset holds every row of the select, so its count is the server's count.
    const int count = dt.active() ? dt.recordCount() : 0;
    panels_[1]->setText(QString::number(count));
    ax_InterneAnzeige->setEnabled(count > 0);
}

// A running timer is not restarted, so RecordChanged follows the first movement, not the last.
// Scrolls at 0, 20 and 40 ms lead to one call at about 50 ms, for the row current by then.
// Processing events lets a due timer fire even inside a long scrolling loop, but other handlers
// can run during this call too.
void Td_Browser::StartRecordTimer()
{
    if (TimerSkip.isActive())
        QCoreApplication::processEvents();
    else
        TimerSkip.start(50);
}

void Td_Browser::navRefreshClick()
{
    SingleId = 0;
    suchbegriff_.clear();
    // Read before Refresh, because reopening the list loses the current row. The reset of SingleId
    // and the search term also comes first, so the reload runs without them; the typed suchText_
    // is kept.
    const int id = QuyIdOfSafe(&dt);
    LoadFastCache();
    Refresh();
    // OpenData may leave the dataset closed, and locating needs an open one.
    if (id > 0 && dt.active())
        dt.locate(QStringLiteral("ID"), fb::Value(id));
}

void Td_Browser::ax_ZurueckExecute()
{
    if (Datenbank())
        Datenbank()->PostStartPage();
}

void Td_Browser::ax_SQLToClipboardExecute()
{
    QuySqlToClipboard(dt.selectSql());
    QApplication::beep();
}

void Td_Browser::LoadGridLayout()
{
    PAR->LoadGridLayout(QString(), gr->view());
}

void Td_Browser::SaveGridLayout()
{
    PAR->SaveGridLayout(QString(), gr->view());
}

void Td_Browser::ax_GridLayoutSpeichernExecute()
{
    // Qt toggles the check mark before triggered arrives, so this sees the new state: switching on
    // offers to load, switching off offers to save. Answering no leaves the new check state in
    // place.
    if (ax_GridLayoutSpeichern->isChecked()) {
        if (QuyAskYesNo(QStringLiteral("Wollen Sie das zuletzt gespeicherte Gridlayout laden?")))
            LoadGridLayout();
    } else if (QuyAskYesNo(QStringLiteral(
                   "Wollen Sie das aktuelle Layout als eigenes Gridlayout speichern?"))) {
        SaveGridLayout();
    }
}

void Td_Browser::PARLaden()
{
    const QList<int> sizes = Splitter1->sizes();
    // The current widths serve as defaults, so without stored values the splitter stays as it is.
    Splitter1->setSizes({PAR->ReadInteger(QStringLiteral("pa_Left"), sizes.value(0)),
                         PAR->ReadInteger(QStringLiteral("pa_Right"), sizes.value(1))});
    ax_GridLayoutSpeichern->setChecked(
        PAR->ReadBool(QStringLiteral("ax_GridLayoutSpeichern"), false));
    // setChecked does not emit triggered, so ax_GridLayoutSpeichernExecute and its question are
    // bypassed and the layout has to be loaded here.
    if (ax_GridLayoutSpeichern->isChecked())
        LoadGridLayout();
}

void Td_Browser::PARSpeichern()
{
    // The keys must match those read in PARLaden, or the widths would fall back to the defaults.
    PAR->WriteInteger(QStringLiteral("pa_Left"), Splitter1->sizes().value(0));
    PAR->WriteInteger(QStringLiteral("pa_Right"), Splitter1->sizes().value(1));
    PAR->WriteBool(QStringLiteral("ax_GridLayoutSpeichern"), ax_GridLayoutSpeichern->isChecked());
    // Without the check mark nothing is written, so a layout saved earlier is not overwritten by
    // the standard one.
    if (ax_GridLayoutSpeichern->isChecked())
        SaveGridLayout();
}
