/*
 * Runs a browser window: a grid over the data set dt with type-to-search, a navigator, detail
 * pages and stored settings. ZymFormCreate sets the start values; ZymFormAfterCreate loads the
 * settings and calls Refresh, which builds the SQL and then opens the data through Load.
 * IsUpdating keeps Load shut while the SQL is being built. Two single-shot timers delay the reload
 * after typing and the reaction to a new current row. The longest run measured so far decides
 * whether a wait message is shown.
 */
#include "framework/browsers/cx_browser_y.h"

#include "base/clipboard.h"
#include "base/dates/date_format.h"
#include "base/db/db_records.h"
#include "base/db/db_transactions.h"
#include "base/message_boxes.h"
#include "base/text/string_charsets.h"
#include "base/ui/qt_edge.h"
#include "base/ui/ui_file_dialogs.h"
#include "database/datenbank.h"
#include "framework/browsers/grid_export.h"
#include "framework/browsers/grid_tools.h"
#include "framework/browsers/liste_editor.h"
#include "framework/browsers/page_control.h"
#include "framework/browsers/quy_grid.h"
#include "framework/columns/cx_column_lists.h"
#include "framework/controls/quy_navigator.h"
#include "framework/controls/zym_box.h"
#include "framework/fontsize/button_rows.h"
#include "framework/fontsize/font_sizing.h"
#include "framework/forms/am_eingabe_key_combo_box.h"
#include "framework/forms/component_tag.h"
#include "framework/forms/form_database.h"
#include "framework/forms/form_parts.h"
#include "framework/forms/mdi_main.h"
#include "framework/forms/modal_form.h"
#include "framework/forms/quy_parameter.h"
#include "framework/forms/quy_tacho.h"
#include "framework/forms/window_message.h"
#include "framework/gridprint/dm_fast_report.h"
#include "framework/models/data_set_model.h"
#include "framework/panels/export_folder.h"
#include "framework/recordview/interne_datensatzanzeige.h"
#include "services/dm_recht.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QSplitter>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableView>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <array>

// Shared by all browser windows: 1 puts the navigator bar above the grid, 2 below it, and 0 means
// the stored setting has not been read yet.
int Td_cxBrowserY::NavPosition = 0;

namespace {

// Once a run has taken longer than this, later ones show the wait message.
constexpr qint64 kSlowLoadMs = 1000;
// A page carrying this tag always shows the edit buttons.
constexpr int kTagButtonPanel = 77;
const QString kWaitText = QStringLiteral("Bitte warten. Die Daten werden vom Server geholt.");
// SuchBedingung writes this parameter into the SQL and dtBeforeOpen fills it; both must use the
// same name.
const QString kSuchParam = QStringLiteral("QUY_SUCH");

// The settings key of a grid column: its field's name.
QString columnKey(const QuyGrid* grid, int column)
{
    // A column without a field is stored under its index, so its settings belong to the position
    // and not to the content.
    const fb::Field* field = grid->model()->field(column);
    return field ? field->name() : QString::number(column);
}

} // namespace

Td_cxBrowserY::Td_cxBrowserY(QWidget* owner) : Td_MDIChild(owner), Tr(), dt(&Tr), qu(&Tr)
{
    setObjectName(QStringLiteral("d_cxBrowserY"));
    dt.setObjectName(QStringLiteral("dt"));
    qu.setObjectName(QStringLiteral("qu"));
    BrowserSkipTimer.setObjectName(QStringLiteral("BrowserSkipTimer"));
    BrowserSkipTimer.setSingleShot(true);
    SuchStringTimer.setObjectName(QStringLiteral("SuchStringTimer"));
    SuchStringTimer.setSingleShot(true);
    connect(&BrowserSkipTimer, &QTimer::timeout, this,
            QuyGuard([this] { BrowserSkipTimerTimer(); }));
    connect(&SuchStringTimer, &QTimer::timeout, this, QuyGuard([this] { SuchStringTimerTimer(); }));

    tacho = new TQuyTacho(this);
    tacho->setObjectName(QStringLiteral("tacho"));
    sl_Kopie = new TStringListBox(this);
    sl_Kopie->setObjectName(QStringLiteral("sl_Kopie"));
    mpc.setObjectName(QStringLiteral("mpc"));
    // In-memory table with one row per page of pc: FillTabTable fills it, PARLaden puts the stored
    // visibility into it and ApplyTabTable transfers that to the tabs.
    mpc.addField({.name = "Name", .size = 60});
    mpc.addField({.name = "Visible", .type = fb::FieldType::Boolean});
    mpc.addField({.name = "Konfigurierbar", .type = fb::FieldType::Boolean});
    mpc.open();
    ma.setObjectName(QStringLiteral("ma"));
    ma.addField({.name = "ID", .type = fb::FieldType::Integer});
    ma.addField({.name = "KURZ", .size = 30});
    ma.open();

    PAR->SetTagInclusive(99);
    PAR->SetTagExclusive(0);
    PAR->SetFormPosSizeSave(false);
    connect(PAR, &TQuyParameter::beforeLaden, this, QuyGuard([this] { PARBeforeLaden(); }));
    connect(PAR, &TQuyParameter::laden, this, QuyGuard([this] { PARLaden(); }));
    connect(PAR, &TQuyParameter::speichern, this, QuyGuard([this] { PARSpeichern(); }));

    // The actions have to exist first, since the layout attaches buttons and menus to them. The
    // grid is created by the layout, so it is connected to the data set and the column lists only
    // afterwards.
    buildActions();
    buildLayout();
    gr->setDataSet(&dt);
    cxListenContainer->SetGridView(gr);

    dt.beforeOpen = [this](fb::AbstractDataSet&) { dtBeforeOpen(); };
    dt.afterOpen = [this](fb::AbstractDataSet&) { dtAfterOpen(); };
    // A change of row does not load the details at once but starts the short timer that leads to
    // RecordChanged.
    dt.afterScroll = [this](fb::AbstractDataSet&) { StartRecordTimer(); };
    dt.afterDelete = [this](fb::AbstractDataSet&) {
        UpdateRecordCount();
        StartRecordTimer();
    };
    connect(&dt, &fb::AbstractDataSet::stateChanged, this,
            QuyGuard([this] { UpdateButtonPanel(); }));
}

Td_cxBrowserY::~Td_cxBrowserY()
{
    BrowserSkipTimer.stop();
    SuchStringTimer.stop();
    // The callbacks capture this and use the grid, labels and timers, so they are removed before
    // the members are destroyed and dt can no longer call into a half-destroyed window.
    dt.beforeOpen = dt.afterOpen = dt.afterScroll = dt.afterDelete = nullptr;
}

void Td_cxBrowserY::buildActions()
{
    ax_Zurueck->setToolTip(QStringLiteral("Zurück zum Startbildschirm"));
    ax_InterneAnzeige =
        QuyNewFormAction(this, "ax_InterneAnzeige", QStringLiteral("Interne Datensatzanzeige"),
                         QKeySequence("Ctrl+I"));
    ax_SQLToClipboard =
        QuyNewFormAction(this, "ax_SQLToClipboard", QStringLiteral("SQLToClipboard"));
    ax_SQLToClipboard->setToolTip(QStringLiteral("SQL-Anweisung ins Clipboard kopieren"));
    ax_Neu = QuyNewFormAction(this, "ax_Neu", QStringLiteral("Neu"), QKeySequence(Qt::Key_Insert));
    ax_Edit =
        QuyNewFormAction(this, "ax_Edit", QStringLiteral("Bearbeiten"), QKeySequence(Qt::Key_F4));
    ax_Kopie = QuyNewFormAction(this, "ax_Kopie", QStringLiteral("Kopie"));
    ax_Del = QuyNewFormAction(this, "ax_Del", QStringLiteral("Löschen"));
    // The edit actions start hidden. A window that offers one makes it visible, and the buttons,
    // the button panel and the double click follow that state.
    for (QAction* edit : {ax_Neu, ax_Edit, ax_Kopie, ax_Del})
        edit->setVisible(false);
    ax_AnsichtDrucken =
        QuyNewFormAction(this, "ax_AnsichtDrucken", QStringLiteral("Ansicht drucken"));
    ax_AnsichtNavOben =
        QuyNewFormAction(this, "ax_AnsichtNavOben", QStringLiteral("Ansicht- Navigation oben"));
    ax_AnsichtNavOben->setCheckable(true);
    ax_AnsichtNavOben->setChecked(true);
    ax_XLSExport = QuyNewFormAction(this, "ax_XLSExport", QStringLiteral("XLS-Export"));
    ax_Suchmodus = QuyNewFormAction(this, "ax_Suchmodus", QStringLiteral("Suchmodus einstellen"));
    ax_SpaltenAnzeige =
        QuyNewFormAction(this, "ax_SpaltenAnzeige", QStringLiteral("Spaltenanzeige einstellen"));
    ax_FilterAnzeigeEinAus = QuyNewFormAction(this, "ax_FilterAnzeigeEinAus", QString());
    ax_FilterAnzeigeEinAus->setToolTip(QStringLiteral("Filteranzeige ein/aus"));
    ax_RefreshAll = QuyNewFormAction(this, "ax_RefreshAll", QStringLiteral("Refresh der Anzeige"),
                                     QKeySequence(Qt::Key_F5));
    ax_PCeinstellen =
        QuyNewFormAction(this, "ax_PCeinstellen", QStringLiteral("Karteikarten einstellen"));

    // The column lists show without AutoColumns, the record view to administrators.
    ax_InterneAnzeige->setVisible(false);
    ax_SpaltenAnzeige->setVisible(false);

    connect(ax_SQLToClipboard, &QAction::triggered, this,
            QuyGuard([this] { ax_SQLToClipboardExecute(); }));
    connect(ax_AnsichtNavOben, &QAction::triggered, this,
            QuyGuard([this] { ax_AnsichtNavObenExecute(); }));
    connect(ax_XLSExport, &QAction::triggered, this, QuyGuard([this] { ax_XLSExportExecute(); }));
    connect(ax_AnsichtDrucken, &QAction::triggered, this,
            QuyGuard([this] { ax_AnsichtDruckenExecute(); }));
    connect(ax_Suchmodus, &QAction::triggered, this, QuyGuard([this] { ax_SuchmodusExecute(); }));
    connect(ax_FilterAnzeigeEinAus, &QAction::triggered, this,
            QuyGuard([this] { ax_FilterAnzeigeEinAusExecute(); }));
    connect(ax_RefreshAll, &QAction::triggered, this, QuyGuard([this] { ax_RefreshAllExecute(); }));
    connect(ax_PCeinstellen, &QAction::triggered, this,
            QuyGuard([this] { ax_PCeinstellenExecute(); }));
    connect(ax_SpaltenAnzeige, &QAction::triggered, this,
            QuyGuard([this] { ax_SpaltenAnzeigeExecute(); }));
    connect(ax_InterneAnzeige, &QAction::triggered, this,
            QuyGuard([this] { am_InterneDatensatzanzeige()->Anzeigen(dt); }));

    cxListenContainer = new TcxListenContainer(this);
    cxListenContainer->setObjectName(QStringLiteral("cxListenContainer"));
    TZymListeItem* standard = cxListenContainer->AddItem();
    standard->Caption = QStringLiteral("Standardanzeige");
    standard->SetStandard(true);
    // Switched on only in cxListenContainerAfterLoad, after the default state of this entry has
    // been saved; stored settings must not get into that default.
    standard->UseIni = false;
    connect(cxListenContainer, &TZymCustomListenContainer::OnAfterLoad, this,
            QuyGuard([this] { cxListenContainerAfterLoad(); }));

    pugr = new QMenu(this);
    pugr->setObjectName(QStringLiteral("pugr"));
    pugr->addSeparator();
    QMenu* settings = pugr->addMenu(QStringLiteral("Einstellungen"));
    settings->addActions({ax_AnsichtNavOben, ax_Suchmodus, ax_SpaltenAnzeige, ax_PCeinstellen});
    pugr->addActions({ax_AnsichtDrucken, ax_XLSExport});
    pugr->addSeparator();
    pugr->addActions({ax_InterneAnzeige, ax_SQLToClipboard});
}

// The filter strip lies on top; below it a splitter holds navigator, grid and status bar on the
// left, and the pages with the edit buttons on the right.
void Td_cxBrowserY::buildLayout()
{
    auto* client = new QVBoxLayout(ClientArea());
    client->setContentsMargins(0, 0, 0, 0);
    client->setSpacing(0);

    pa_FilterGrund = QuyNewPanel(ClientArea(), "pa_FilterGrund");
    pa_FilterGrund->setFixedHeight(58);
    auto* filterLayout = new QHBoxLayout(pa_FilterGrund);
    filterLayout->setContentsMargins(0, 0, 0, 0);
    SplitterFilter = new QSplitter(Qt::Horizontal, pa_FilterGrund);
    SplitterFilter->setObjectName(QStringLiteral("SplitterFilter"));
    pa_Filter = QuyNewPanel(SplitterFilter, "pa_Filter");
    pa_FilterRechts = QuyNewPanel(SplitterFilter, "pa_FilterRechts");
    SplitterFilter->addWidget(pa_Filter);
    SplitterFilter->addWidget(pa_FilterRechts);
    SplitterFilter->setStretchFactor(0, 1);
    SplitterFilter->setSizes({1000, 20});
    filterLayout->addWidget(SplitterFilter);
    client->addWidget(pa_FilterGrund);

    Splitter1 = new QSplitter(Qt::Horizontal, ClientArea());
    Splitter1->setObjectName(QStringLiteral("Splitter1"));
    client->addWidget(Splitter1, 1);

    pa_Left = QuyNewPanel(Splitter1, "pa_Left");
    auto* left = new QVBoxLayout(pa_Left);
    left->setContentsMargins(0, 0, 0, 0);
    left->setSpacing(0);
    pa_Nav = QuyNewPanel(pa_Left, "pa_Nav");
    pa_Nav->setFixedHeight(24);
    pa_Nav->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(pa_Nav, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { pugr->popup(pa_Nav->mapToGlobal(at)); });
    auto* navLayout = new QHBoxLayout(pa_Nav);
    navLayout->setContentsMargins(5, 0, 0, 0);
    bb_FilterVisible = new QToolButton(pa_Nav);
    bb_FilterVisible->setObjectName(QStringLiteral("bb_FilterVisible"));
    bb_FilterVisible->setDefaultAction(ax_FilterAnzeigeEinAus);
    bb_FilterVisible->setIcon(style()->standardIcon(QStyle::SP_DialogCancelButton));
    bb_FilterVisible->setCheckable(false);
    navLayout->addWidget(bb_FilterVisible);
    navLayout->addStretch(1);
    pa_NavR = QuyNewPanel(pa_Nav, "pa_NavR");
    auto* navR = new QHBoxLayout(pa_NavR);
    navR->setContentsMargins(0, 0, 0, 0);
    nav = new TQuyNavigator(pa_NavR);
    nav->setObjectName(QStringLiteral("nav"));
    nav->SetDataSource(&dt);
    nav->SetEditButtonsVisible(false);
    nav->OnRefreshClick = [this](QToolButton*) { navRefreshClick(); };
    navR->addWidget(nav);
    pa_NavR->setFixedWidth(5 * 24 + 10);
    navLayout->addWidget(pa_NavR);
    left->addWidget(pa_Nav);

    pa_LeftGrSB = QuyNewPanel(pa_Left, "pa_LeftGrSB");
    auto* grid = new QVBoxLayout(pa_LeftGrSB);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(0);
    gr = new QuyGrid(pa_LeftGrSB);
    gr->setObjectName(QStringLiteral("gr"));
    gr->view()->setObjectName(QStringLiteral("gv"));
    gr->setDataSet(&dt);
    // Lets eventFilter see the keys before the grid does, so typing feeds the search text and not
    // the grid's own keyboard handling.
    gr->view()->installEventFilter(this);
    gr->view()->setContextMenuPolicy(Qt::CustomContextMenu);
    // A scrolling view reports the menu position in viewport coordinates, so it is the viewport
    // that maps it to the screen.
    connect(gr->view(), &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { pugr->popup(gr->view()->viewport()->mapToGlobal(at)); });
    // A double click on a row opens it, as "Bearbeiten" would.
    connect(gr->view(), &QAbstractItemView::doubleClicked, this, QuyGuard([this] {
                // In a read-only window SetReadOnly has disabled the action, so a double click
                // does nothing there.
                if (ax_Edit->isVisible() && ax_Edit->isEnabled())
                    ax_Edit->trigger();
            }));
    grid->addWidget(gr, 1);
    sb = new QStatusBar(pa_LeftGrSB);
    sb->setObjectName(QStringLiteral("sb"));
    sb->setSizeGripEnabled(false);
    sb->setAutoFillBackground(true);
    // Panel 0 shows the search text and panel 1 the record count; panel 2 takes the remaining
    // width.
    const int widths[3] = {100, 100, 592};
    for (int i = 0; i < 3; ++i) {
        panels_[i] = new QLabel(sb);
        panels_[i]->setObjectName(QStringLiteral("sb_Panel%1").arg(i));
        panels_[i]->setMinimumWidth(widths[i]);
        sb->addWidget(panels_[i], i == 2 ? 1 : 0);
    }
    grid->addWidget(sb);
    left->addWidget(pa_LeftGrSB, 1);

    pa_Right = QuyNewPanel(Splitter1, "pa_Right");
    auto* right = new QVBoxLayout(pa_Right);
    right->setContentsMargins(0, 0, 0, 0);
    pc = new TQuyPageControl(pa_Right);
    pc->setObjectName(QStringLiteral("pc"));
    pc->OnDrawTab = [this](QPainter& painter, int index, const QRect& rect, bool active) {
        pcDrawTab(painter, index, rect, active);
    };
    // Whether the edit buttons are shown depends on the current page, so each change of page
    // decides anew.
    connect(pc, &QTabWidget::currentChanged, this, QuyGuard([this] { UpdateButtonPanel(); }));
    right->addWidget(pc, 1);
    pa_Button = QuyNewPanel(pa_Right, "pa_Button");
    pa_Button->setFixedHeight(25);
    pa_Button->hide();
    auto* buttons = new QHBoxLayout(pa_Button);
    buttons->setContentsMargins(0, 0, 0, 0);
    for (QAction* action : {ax_Edit, ax_Neu, ax_Kopie, ax_Del}) {
        auto* button = new QPushButton(action->text(), pa_Button);
        // Replaces the three characters "ax_" of the action's name: ax_Edit gives bb_Edit.
        button->setObjectName(QStringLiteral("bb_") + action->objectName().mid(3));
        connect(button, &QPushButton::clicked, action, &QAction::trigger);
        // The button copies the action's state on each change. Since the signal reports only later
        // changes, the present state is copied once by hand below.
        connect(action, &QAction::changed, button, [button, action] {
            button->setEnabled(action->isEnabled());
            button->setVisible(action->isVisible());
        });
        button->setEnabled(action->isEnabled());
        button->setVisible(action->isVisible());
        connect(action, &QAction::visibleChanged, this, QuyGuard([this] { UpdateButtonPanel(); }));
        buttons->addWidget(button);
    }
    right->addWidget(pa_Button);
    Splitter1->addWidget(pa_Left);
    Splitter1->addWidget(pa_Right);
    Splitter1->setStretchFactor(0, 1);
    Splitter1->setSizes({600, 424});
}

// panel has to be 0, 1 or 2; the index goes straight into the array.
QString Td_cxBrowserY::PanelText(int panel) const
{
    return panels_[panel]->text();
}

void Td_cxBrowserY::SetPanelText(int panel, const QString& text)
{
    panels_[panel]->setText(text);
}

void Td_cxBrowserY::ZymFormCreate()
{
    Td_MDIChild::ZymFormCreate();
    // Keeps Load from opening anything before the first Refresh; RefreshCore clears the flag once
    // the SQL has been built.
    IsUpdating = true;
    longestMs_ = 0;
    timersOn_ = true;
    // A transaction that already has a database keeps it; only an unassigned one is connected to
    // the form's database.
    if (!Tr.defaultDatabase() && QuyFormDatabase())
        QuySetDatabaseAndTransaction(this, &Tr, QuyFormDatabase(), 99);
    SetReadOnly(false);
    BrowserSkipTimer.setInterval(100);
    SuchStringTimer.setInterval(600);
    if (pc->count() > 0)
        pc->setCurrentIndex(0);
    QuyCxSetBandedViewOptions(gr, true);
    // A window with configurable tabs has to switch this on after this call and before
    // ZymFormAfterCreate loads the settings.
    SetTabConfig(false);
}

void Td_cxBrowserY::ZymFormAfterCreate()
{
    // The settings come first, so the search mode, the navigator position and the tab visibility
    // are in place when Refresh at the end builds the SQL and opens the data.
    PAR->Laden();
    UpdateButtonPanel();
    // With automatic columns the column lists must not act on the grid; dtAfterOpen then sets up
    // the columns itself.
    if (AutoColumns())
        cxListenContainer->SetGridView(nullptr);
    ax_SpaltenAnzeige->setVisible(!AutoColumns());
    gr->setBandCaption(GetBandCaption());
    if (FontSizingEnabled())
        AdaptFontSize();
    Refresh();
}

bool Td_cxBrowserY::event(QEvent* event)
try {
    if (event->type() == QEvent::WindowActivate || event->type() == QEvent::Show) {
        // NavPosition is shared, so another window may have moved the bar in the meantime; this
        // window catches up when it is shown or activated.
        ApplyNavPosition(true);
    }
    return Td_MDIChild::event(event);
} catch (...) {
    // Exceptions must not pass through Qt's event handling, so they are shown here and the event
    // counts as handled.
    QuyShowCaught();
    return true;
}

bool Td_cxBrowserY::eventFilter(QObject* watched, QEvent* event)
try {
    // True swallows the key as search input; false lets the grid handle it, as with the arrow
    // keys.
    if (watched == gr->view() && event->type() == QEvent::KeyPress)
        return grKeyPress(static_cast<QKeyEvent*>(event));
    return Td_MDIChild::eventFilter(watched, event);
} catch (...) {
    QuyShowCaught();
    return true;
}

void Td_cxBrowserY::keyPressEvent(QKeyEvent* event)
try {
    // Keys that reach the window itself, with the focus outside the grid, extend the search text
    // in the same way.
    if (!grKeyPress(event))
        Td_MDIChild::keyPressEvent(event);
} catch (...) {
    QuyShowCaught();
}

// Maintains the search text and returns true when the key was used. Typing "m" and "e" gives "ME",
// and Backspace then leaves "M"; each change restarts the search timer. Upper case is needed
// because SuchBedingung compares with UPPER of the column. Combinations with Ctrl or Alt are
// passed on, so shortcuts keep working.
bool Td_cxBrowserY::grKeyPress(QKeyEvent* event)
{
    if (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier))
        return false;
    if (event->key() == Qt::Key_Backspace) {
        if (!suchText_.isEmpty()) {
            suchText_.chop(1);
            SetPanelText(0, suchText_);
            StartSearchTimer();
        }
        // Backspace is consumed even when the search text is already empty, but then nothing is
        // reloaded.
        return true;
    }
    // Space goes to its own handler and never becomes part of the search text.
    if (event->key() == Qt::Key_Space) {
        SpaceKey();
        return true;
    }
    const QString text = event->text();
    // Arrow and function keys carry no text and fall out here, as do control characters (code 32
    // and below).
    if (text.size() != 1 || text.at(0).unicode() <= 32 || !text.at(0).isPrint())
        return false;
    suchText_ += text.at(0).toUpper();
    SetPanelText(0, suchText_);
    StartSearchTimer();
    return true;
}

// Starts the wait afresh on each key, so the reload comes 600 ms after the last one and not once
// per character.
void Td_cxBrowserY::StartSearchTimer()
{
    if (!timersOn_)
        return;
    // Stopped before the pending events are processed, or it could fire in the middle of them;
    // processing them lets the status bar show the new text at once.
    SuchStringTimer.stop();
    QCoreApplication::processEvents();
    SuchStringTimer.start(600);
}

// Colours the status bar red while the search loads. The local Restore object resets the palette
// on leaving, also when Load throws.
void Td_cxBrowserY::SuchStringTimerTimer()
{
    const QPalette before = sb->palette();
    QPalette red = before;
    red.setColor(QPalette::Window, Qt::red);
    sb->setPalette(red);
    SuchStringTimer.stop();
    struct Restore
    {
        QStatusBar* bar;
        QPalette palette;
        ~Restore() { bar->setPalette(palette); }
    } restore{sb, before};
    Load();
}

// In contrast to the search timer, a running timer is not restarted: scrolling quickly through
// several rows within 100 ms leads to one RecordChanged, and during longer scrolling the pages are
// still updated from time to time.
void Td_cxBrowserY::StartRecordTimer()
{
    if (!timersOn_ || BrowserSkipTimer.isActive())
        return;
    BrowserSkipTimer.start(100);
}

void Td_cxBrowserY::BrowserSkipTimerTimer()
{
    BrowserSkipTimer.stop();
    RecordChanged();
}

// Builds the search condition for one SQL expression. In mode 1, KURZ gives "UPPER(KURZ) STARTING
// WITH :QUY_SUCH "; mode 0 searches anywhere in the text. Without search text, or in another mode,
// the result is empty, so the caller has to cope with having no condition. The search text itself
// is bound as a parameter and does not appear in the SQL.
QString Td_cxBrowserY::SuchBedingung(const QString& expression) const
{
    if (suchText_.isEmpty())
        return {};
    switch (suchModus_) {
    case 0:
        return QStringLiteral("UPPER(%1) CONTAINING :%2 ").arg(expression, kSuchParam);
    case 1:
        return QStringLiteral("UPPER(%1) STARTING WITH :%2 ").arg(expression, kSuchParam);
    default:
        return {};
    }
}

// Runs the operation and remembers the longest duration. The choice rests on earlier runs: the
// first slow one still shows no message, but after a run of 1500 ms all later ones do, since the
// maximum only falls when ZymFormCreate resets it. Exactly 1000 ms does not count as slow.
void Td_cxBrowserY::timed(const QString& waitText, const std::function<void()>& operation)
{
    QElapsedTimer clock;
    clock.start();
    struct Measure
    {
        QElapsedTimer& clock;
        qint64& longest;
        // Measured in the destructor so that a run ending in an exception counts too.
        ~Measure() { longest = std::max(longest, clock.elapsed()); }
    } measure{clock, longestMs_};
    if (longestMs_ <= kSlowLoadMs)
        operation();
    else
        QuyBitteWarten(waitText, operation);
}

void Td_cxBrowserY::Refresh()
{
    // RefreshCore calls Load, which goes through timed again. The outer measurement therefore
    // covers both building the SQL and loading, and the wait message can be entered twice, one
    // inside the other.
    timed(kWaitText, [this] { RefreshCore(); });
}

void Td_cxBrowserY::RefreshCore()
{
    IsUpdating = true;
    // The rights are asked for only when there is a database; without one the window treats the
    // user as no administrator.
    const bool admin = Datenbank() && dmRecht()->Admin;
    ax_SQLToClipboard->setVisible(admin);
    ax_InterneAnzeige->setVisible(admin);
    ax_XLSExport->setVisible(true);
    {
        // The block ends before Load is called, so the flag is already cleared there; otherwise
        // Load would return at once. The destructor also clears it when BuildSQL throws, so the
        // window can load again later.
        struct Done
        {
            bool& flag;
            ~Done() { flag = false; }
        } done{IsUpdating};
        BuildSQL();
    }
    Load();
}

void Td_cxBrowserY::Load()
{
    // Changes to controls made while BuildSQL runs may ask for a reload; they are ignored because
    // RefreshCore loads afterwards anyway.
    if (IsUpdating)
        return;
    // The message also names the longest duration so far, formatted as a time, to tell the user
    // how long to expect.
    const QString text =
        kWaitText + QLatin1Char(' ') + QuyTimeToStr(TDateTime::fromMSecsOfDay(longestMs_));
    timed(text, [this] { OpenData(); });
}

void Td_cxBrowserY::dtBeforeOpen()
{
    TDatenbank::SetDisplayFormats(dt);
    // The parameter exists only if the SQL contains a search condition, so a query without one is
    // opened unchanged. Setting it here covers each way of opening dt.
    if (fb::Param* search = dt.findParam(kSuchParam))
        search->setAsString(suchText_);
}

// Prepares the grid after each opening. The column lists are loaded on the first opening only,
// when the fields are known; later openings just apply entry 0 again. With automatic columns the
// grid instead fits its widths to the content and shows the record count under the first visible
// column.
void Td_cxBrowserY::dtAfterOpen()
{
    if (!AutoColumns() && !listsLoaded_) {
        listsLoaded_ = true;
        cxListenContainer->Loaded();
    } else if (!AutoColumns()) {
        cxListenContainer->SelectItem(gr, 0);
    }
    if (AutoColumns()) {
        gr->applyColumnVisibility();
        gr->bestFit();
        for (int column = 0; column < gr->model()->columnCount(); ++column) {
            if (!gr->view()->isColumnHidden(column)) {
                QuyCxAddFooterCountBanded(gr, column);
                break;
            }
        }
    }
    UpdateRecordCount();
    // Opening makes a row current without scrolling to it; its pages follow all the same.
    StartRecordTimer();
}

void Td_cxBrowserY::UpdateRecordCount()
{
    const int count = RecordCount();
    SetPanelText(1, QString::number(count));
    // Without a record the record view would have nothing to show.
    ax_InterneAnzeige->setEnabled(count > 0);
}

// Refreshes and returns to the same record. The button stays disabled meanwhile, and its guard
// enables it again even after an exception.
void Td_cxBrowserY::navRefreshClick()
{
    QToolButton* button = nav->Button(TQuyNavigateBtn::nbRefresh);
    button->setEnabled(false);
    struct Enable
    {
        QToolButton* button;
        ~Enable() { button->setEnabled(true); }
    } enable{button};
    // Reset before Refresh, so that BuildSQL already sees 0.
    SingleId = 0;
    // The ID is read before the data set is reopened, because the current row is lost then. If it
    // is 0, or the data set is not open afterwards, the position is left alone.
    const int id = QuyIdOfSafe(&dt);
    Refresh();
    if (id > 0 && dt.active())
        dt.locate(QStringLiteral("ID"), fb::Value(id));
}

void Td_cxBrowserY::ax_RefreshAllExecute()
{
    tacho->StartMarquee(QString());
    struct Hide
    {
        TQuyTacho* tacho;
        // Takes the progress display away even when the refresh throws.
        ~Hide() { tacho->Hide(); }
    } hide{tacho};
    navRefreshClick();
}

// Reopens dt with the SQL unchanged and goes to the given record. With id 0 it returns to the one
// that was current before; if there was none either, only the record timer is started. A closed
// data set stays closed.
void Td_cxBrowserY::Reposition(int id)
{
    if (!dt.active())
        return;
    const int current = QuyIdOf(&dt);
    dt.close();
    dt.open();
    if (id != 0)
        dt.locate(QStringLiteral("ID"), fb::Value(id));
    else if (current != 0)
        dt.locate(QStringLiteral("ID"), fb::Value(current));
    else
        StartRecordTimer();
}

void Td_cxBrowserY::RefreshAndCheck()
{
    Refresh();
    QuyCheckNoTStringFields(objectName(), dt);
}

// Changes only whether the actions are enabled, not whether they are visible. Passing false
// enables all four, so a window that disables a single one has to do so afterwards.
void Td_cxBrowserY::SetReadOnly(bool flag)
{
    readOnly_ = flag;
    for (QAction* edit : {ax_Neu, ax_Edit, ax_Kopie, ax_Del})
        edit->setEnabled(!flag);
}

// Shows the edit buttons while a record is being edited or inserted, when there are no pages at
// all, on pages with the tag 77, and on an untagged first page if at least one edit action is
// visible. An untagged second page hides them unless editing is in progress.
void Td_cxBrowserY::UpdateButtonPanel()
{
    const bool editing =
        dt.state() == fb::DataSetState::Edit || dt.state() == fb::DataSetState::Insert;
    const int tag = pc->currentWidget() ? QuyTag(pc->currentWidget()) : 0;
    // The first sheet is the current row's own page: a window that offers its edit actions
    // shows their buttons there without tagging it.
    const bool offered = std::ranges::any_of(std::array{ax_Neu, ax_Edit, ax_Kopie, ax_Del},
                                             [](const QAction* edit) { return edit->isVisible(); });
    const bool recordPage = pc->currentIndex() == 0 && tag == 0 && offered;
    pa_Button->setVisible(editing || pc->count() == 0 || tag == kTagButtonPanel || recordPage);
}

// Draws a tab in white when active, light blue when highlighted and in the button colour
// otherwise, with the caption centred. An inner width of 80 and a caption of 50 leave 15 pixels on
// the left. Active wins over highlighted.
void Td_cxBrowserY::pcDrawTab(QPainter& painter, int index, const QRect& rect, bool active)
{
    const QColor skyBlue(166, 202, 240);
    const QColor fill = active                      ? QColor(Qt::white)
                        : pc->TabHighlighted(index) ? skyBlue
                                                    : palette().color(QPalette::Button);
    const QRect inner = rect.adjusted(1, 1, -1, -1);
    painter.fillRect(inner, fill);
    painter.setPen(palette().color(QPalette::WindowText));
    const QFontMetrics metrics(painter.font());
    const QString caption = pc->tabText(index);
    const int x = inner.left() + (inner.width() - metrics.horizontalAdvance(caption)) / 2;
    const int y = inner.top() + (inner.height() - metrics.height()) / 2;
    // drawText expects the baseline and not the top edge, so the ascent is added to the centred
    // top position.
    painter.drawText(x, y + metrics.ascent(), caption);
}

void Td_cxBrowserY::setNavAlign(int position)
{
    auto* layout = static_cast<QVBoxLayout*>(pa_Left->layout());
    layout->removeWidget(pa_Nav);
    // Because the bar has been taken out first, count() is now the position behind the last
    // remaining widget, which puts the bar below the grid. Position 1 inserts it at the top.
    layout->insertWidget(position == 1 ? 0 : layout->count(), pa_Nav);
}

void Td_cxBrowserY::ax_AnsichtNavObenExecute()
{
    // Stored in the shared variable, so other browser windows adopt the choice when they are next
    // activated.
    NavPosition = ax_AnsichtNavOben->isChecked() ? 1 : 2;
    setNavAlign(NavPosition);
}

void Td_cxBrowserY::ApplyNavPosition(bool sync)
{
    if (NavPosition == 0)
        return;
    // setChecked does not emit triggered, so matching the check mark does not run
    // ax_AnsichtNavObenExecute again.
    if (sync)
        ax_AnsichtNavOben->setChecked(NavPosition == 1);
    setNavAlign(NavPosition);
}

void Td_cxBrowserY::ax_FilterAnzeigeEinAusExecute()
{
    pa_FilterGrund->setVisible(pa_FilterGrund->isHidden());
}

void Td_cxBrowserY::ax_SuchmodusExecute()
{
    // The dialog works on a copy, so cancelling leaves the current mode as it was.
    int mode = suchModus_;
    if (!am_EingabeKeyComboBox()->SelectSuchArt(mode))
        return;
    suchModus_ = mode;
    // Without search text the mode has no effect on the result, so nothing is reloaded.
    if (!suchText_.isEmpty())
        Load();
}

void Td_cxBrowserY::ax_SQLToClipboardExecute()
{
    QuySqlToClipboard(dt.selectSql());
    QApplication::beep();
}

QString Td_cxBrowserY::GetXLSFileName()
{
    // The window title goes through QuyToSafeName because it may contain characters that a file
    // name must not have.
    return QuyExportFolder() + QStringLiteral("Export_") + QuyToSafeName(windowTitle()) +
           QStringLiteral(".xls");
}

void Td_cxBrowserY::ax_XLSExportExecute()
{
    // Only a suggestion: the dialog may replace the name before the export uses it. The message
    // appears only after a successful export, while the focus returns to the grid in either case.
    QString fileName = GetXLSFileName();
    if (QuySaveFileDialog(QStringLiteral("speichern als XLS-Datei"), fileName,
                          QStringLiteral("*.xls"))) {
        if (QuyCxExportXLS(fileName, gr))
            QuyFileCreatedMsg(fileName);
    }
    gr->view()->setFocus();
}

void Td_cxBrowserY::ax_AnsichtDruckenExecute()
{
    dmFastReport()->PrintGrid(gr, GetPrintTitle(), 0);
}

void Td_cxBrowserY::SetFilterHandlers(int column)
{
    Q_UNUSED(column);
    gr->setFilterValuesShown(false);
}

// Besides the menu entry, this switch controls whether PARBeforeLaden, PARLaden and PARSpeichern
// deal with the tab visibility at all.
void Td_cxBrowserY::SetTabConfig(bool on)
{
    tabConfig_ = on;
    ax_PCeinstellen->setVisible(on);
    ax_PCeinstellen->setEnabled(on);
}

// Prepares the standard entry after the column lists have been loaded. The default is saved before
// UseIni is switched on, so resetting leads back to the built-in state. The settings group
// includes the window's name, which keeps the columns of different windows apart.
void Td_cxBrowserY::cxListenContainerAfterLoad()
{
    cxListenContainer->IniGroup = objectName() + QLatin1Char('_') + cxListenContainer->objectName();
    TZymListeItem* first = cxListenContainer->Item(0);
    first->SaveDefault();
    first->UseIni = true;
    first->IniItem.clear();
    if (!first->VisibleFields.isEmpty())
        return;
    // Without a given field list the grid's own state is taken: visible columns go into the
    // entry's VisibleFields, hidden ones into the container's DisableFields.
    DataSetModel* model = gr->model();
    for (int column = 0; column < model->columnCount(); ++column) {
        const QString name = model->field(column)->name();
        (model->columnVisible(column) ? first->VisibleFields : cxListenContainer->DisableFields)
            .append(name);
    }
}

void Td_cxBrowserY::ax_SpaltenAnzeigeExecute()
{
    // Only a confirmed change is applied to the grid; otherwise the columns stay as they are.
    if (cxListenContainer->EditCurrent())
        cxListenContainer->SelectItem(gr, 0);
}

void Td_cxBrowserY::ax_PCeinstellenExecute()
{
    ShowTabEditor(pc, &mpc);
}

// Writes one row per page, at first all visible and configurable. The object name is the key for
// both the lookup and the stored settings, so each page needs a distinct one.
void Td_cxBrowserY::FillTabTable()
{
    mpc.close();
    mpc.open();
    for (int i = 0; i < pc->count(); ++i) {
        mpc.append();
        mpc.fieldByName(QStringLiteral("Name")).setAsString(pc->widget(i)->objectName());
        mpc.fieldByName(QStringLiteral("Visible")).setValue(true);
        mpc.fieldByName(QStringLiteral("Konfigurierbar")).setValue(true);
        mpc.post();
    }
}

void Td_cxBrowserY::ApplyTabTable()
{
    // Starts at 1 because the first page is never hidden. Pages without a row in the table, or
    // marked as not configurable, keep their present visibility.
    for (int i = 1; i < pc->count(); ++i) {
        if (mpc.locate(QStringLiteral("Name"), fb::Value(pc->widget(i)->objectName())) &&
            mpc.fieldByName(QStringLiteral("Konfigurierbar")).asBoolean())
            pc->setTabVisible(i, mpc.fieldByName(QStringLiteral("Visible")).asBoolean());
    }
}

void Td_cxBrowserY::FontSizeChanged()
{
    for (QWidget* panel : {pa_Nav, pa_Button, pa_Filter})
        QuyResizeButtonsAfterFontSizeChanging(panel);
}

void Td_cxBrowserY::AdaptFontSize()
{
    QuyApplyMainFormFontSize(this);
    FontSizeChanged();
}

void Td_cxBrowserY::PARBeforeLaden()
{
    // Has to happen before PARLaden, which goes through the rows of the table and looks up the
    // stored value for each.
    if (tabConfig_)
        FillTabTable();
}

// Uses the present state as the default for nearly every value, so a window without stored
// settings keeps the layout it was built with.
void Td_cxBrowserY::PARLaden()
{
    const QList<int> filter = SplitterFilter->sizes();
    const QList<int> main = Splitter1->sizes();
    const int filterRechts = PAR->ReadInteger(QStringLiteral("pa_FilterRechts"), filter.value(1));
    // The left part gets what remains of the total: sizes 900 and 124 with a stored 200 give 824
    // and 200. If the stored width exceeds the total, the left part becomes 0 and not negative.
    SplitterFilter->setSizes(
        {std::max(0, filter.value(0) + filter.value(1) - filterRechts), filterRechts});
    const int leftWidth = PAR->ReadInteger(QStringLiteral("pa_Left"), main.value(0));
    const int rightWidth = PAR->ReadInteger(QStringLiteral("pa_Right"), main.value(1));
    Splitter1->setSizes({leftWidth, rightWidth});

    // Only the first window reads the position; the others find it already set in the shared
    // variable. It lies in a section common to all browser windows, and the default 1 means above
    // the grid.
    if (NavPosition == 0) {
        NavPosition = PAR->ReadSectionInteger(QStringLiteral("dcxBrowser"),
                                              ax_AnsichtNavOben->objectName(), 1);
        ApplyNavPosition(true);
    }

    QHeaderView* header = gr->view()->horizontalHeader();
    for (int column = 0; column < gr->model()->columnCount(); ++column) {
        const QString key = columnKey(gr, column);
        const int position =
            PAR->ReadInteger(key + QStringLiteral("ColumnPosItem"), header->visualIndex(column));
        // moveSection expects visual positions, whereas resizeSection takes the logical column.
        // The visual index is asked for anew each time because every move can shift the other
        // columns.
        header->moveSection(header->visualIndex(column), position);
        header->resizeSection(column, PAR->ReadInteger(key + QStringLiteral("ColumnWeiteItem"),
                                                       header->sectionSize(column)));
    }

    pa_Filter->setVisible(
        PAR->ReadBool(QStringLiteral("ax_FilterAnzeigeEinAus"), !pa_Filter->isHidden()));
    // Mode 1, searching from the start of the text, applies until the user has chosen another.
    suchModus_ = PAR->ReadInteger(QStringLiteral("ax_Suchmodus"), 1);

    if (tabConfig_) {
        // The tabs are set only after this loop: ApplyTabTable positions the same table with
        // locate and would disturb the pass through its rows.
        for (mpc.first(); !mpc.eof(); mpc.next()) {
            const QString key = QStringLiteral("mpc_") + mpc.fieldByName("Name").asString();
            const bool visible = PAR->ReadBool(key, mpc.fieldByName("Visible").asBoolean());
            mpc.edit();
            mpc.fieldByName(QStringLiteral("Visible")).setValue(visible);
            mpc.post();
        }
        ApplyTabTable();
    }
}

// Counterpart of PARLaden: both must use the same keys, or a setting is written and never found
// again.
void Td_cxBrowserY::PARSpeichern()
{
    PAR->WriteInteger(QStringLiteral("pa_FilterRechts"), SplitterFilter->sizes().value(1));
    PAR->WriteInteger(QStringLiteral("pa_Left"), Splitter1->sizes().value(0));
    PAR->WriteInteger(QStringLiteral("pa_Right"), Splitter1->sizes().value(1));
    if (NavPosition != 0) {
        PAR->WriteSectionInteger(QStringLiteral("dcxBrowser"), ax_AnsichtNavOben->objectName(),
                                 NavPosition);
        // Back to "not read", so the next window to load its settings fetches the position just
        // stored. Further windows that save in the meantime skip this block and do not write a 0.
        NavPosition = 0;
    }
    QHeaderView* header = gr->view()->horizontalHeader();
    for (int column = 0; column < gr->model()->columnCount(); ++column) {
        const QString key = columnKey(gr, column);
        PAR->WriteInteger(key + QStringLiteral("ColumnPosItem"), header->visualIndex(column));
        PAR->WriteInteger(key + QStringLiteral("ColumnWeiteItem"), header->sectionSize(column));
    }
    PAR->WriteBool(QStringLiteral("ax_FilterAnzeigeEinAus"), !pa_Filter->isHidden());
    PAR->WriteInteger(QStringLiteral("ax_Suchmodus"), suchModus_);
    if (tabConfig_) {
        // The table is saved and not the tabs, so it has to contain what the user last chose for
        // each page.
        for (mpc.first(); !mpc.eof(); mpc.next())
            PAR->WriteBool(QStringLiteral("mpc_") + mpc.fieldByName("Name").asString(),
                           mpc.fieldByName("Visible").asBoolean());
    }
}
