/*
 * Builds the shared frame of the browser panels: a top bar with caption and navigator, the
 * subclass's grid, a bottom bar with buttons, and a popup menu. The constructor makes the widgets,
 * and the subclass calls Build once its grid exists. Mode, read-only flag and the owner's handlers
 * decide through ApplyMode and updateEventButtons which controls show. New, edit and delete run
 * the same methods from button and menu: the owner's handler, then AutoRefresh, then the focus
 * back to the grid. Dataset state changes arrive in stateChanged, which switches OK and cancel and
 * then informs the subclass.
 */
#include "framework/panels/quy_browser_panel_base.h"

#include "base/fb/data_set.h"
#include "base/ui/qt_edge.h"
#include "framework/browsers/quy_grid.h"
#include "framework/forms/component_tag.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

constexpr int kBarHeight = 24;
constexpr int kButtonWidth = 80;
constexpr int kButtonHeight = 20;
// Two buttons with the margins and the gap of buttonRow: 5 + 80 + 5 + 80 + 5 = 175.
constexpr int kOkCancelWidth = 175;
// Menu actions with this tag disappear while the panel is read-only; see SetQuyReadOnly.
constexpr int kReadOnlyMenuTag = 100;

QFrame* newBar(QWidget* parent, const char* name)
{
    auto* bar = new QFrame(parent);
    bar->setObjectName(QLatin1String(name));
    bar->setFixedHeight(kBarHeight);
    return bar;
}

QHBoxLayout* buttonRow(QWidget* bar)
{
    auto* row = new QHBoxLayout(bar);
    // Margins of 2 above and below leave 24 - 4 = 20 pixels of the bar, the height of a button.
    row->setContentsMargins(5, 2, 5, 2);
    row->setSpacing(5);
    return row;
}

} // namespace

QuyBrowserPanelBase::QuyBrowserPanelBase(QWidget* parent)
    : QFrame(parent), top_(newBar(this, "pa_Top")), caption_(new QLabel(top_)),
      nav_(new TQuyNavigator(top_)), bottom_(newBar(this, "pa_Bottom")),
      okCancel_(new QFrame(bottom_)), popup_(new QMenu(this))
{
    setFrameShape(QFrame::NoFrame);
    caption_->setObjectName(QStringLiteral("lb_Caption"));
    caption_->move(4, 4);
    nav_->setObjectName(QStringLiteral("nav"));
    nav_->SetVisibleButtons({TQuyNavigateBtn::nbRefresh});
    nav_->OnRefreshClick = [this](QToolButton*) {
        if (OnRefreshClick)
            OnRefreshClick(this);
    };
    auto* topRow = new QHBoxLayout(top_);
    topRow->setContentsMargins(4, 0, 0, 0);
    topRow->addWidget(caption_);
    topRow->addStretch(1);
    topRow->addWidget(nav_);

    okCancel_->setObjectName(QStringLiteral("pa_OkCancel"));
    okCancel_->setFixedWidth(kOkCancelWidth);
    new_ = newButton(bottom_, "bb_Neu", QStringLiteral("Neu..."),
                     QStringLiteral("Neuen Eintrag anlegen"), [this] { NewClick(); });
    edit_ = newButton(bottom_, "bb_Bearbeiten", QStringLiteral("Bearbeiten..."),
                      QStringLiteral("Angezeigten Eintrag bearbeiten"), [this] { EditClick(); });
    delete_ = newButton(bottom_, "bb_Loeschen", QStringLiteral("Löschen"),
                        QStringLiteral("Angezeigten Eintrag löschen"), [this] { DeleteClick(); });
    ok_ = newButton(okCancel_, "bb_Speichern", QStringLiteral("Speichern"),
                    QStringLiteral("Geänderten Eintrag speichern"), [this] {
                        if (OnOKClick)
                            OnOKClick(this);
                    });
    cancel_ = newButton(okCancel_, "bb_Abbruch", QStringLiteral("Abbruch"),
                        QStringLiteral("Änderung verwerfen"), [this] {
                            if (OnCancelClick)
                                OnCancelClick(this);
                        });
    // Both stay off until stateChanged finds the dataset in an editing state.
    ok_->setEnabled(false);
    cancel_->setEnabled(false);
    auto* bottomRow = buttonRow(bottom_);
    bottomRow->setContentsMargins(0, 0, 0, 0);
    auto* left = new QWidget(bottom_);
    auto* leftRow = buttonRow(left);
    for (QToolButton* button : {new_, edit_, delete_})
        leftRow->addWidget(button);
    leftRow->addStretch(1);
    auto* rightRow = buttonRow(okCancel_);
    rightRow->addWidget(ok_);
    rightRow->addWidget(cancel_);
    bottomRow->addWidget(left, 1);
    bottomRow->addWidget(okCancel_);

    popup_->setObjectName(QStringLiteral("pu"));
    miNew_ = AddPopupItem("mi_Neu", QStringLiteral("Neuer Eintrag"), QKeySequence(Qt::Key_Insert),
                          [this] { NewClick(); });
    miDelete_ = AddPopupItem("mi_Loeschen", QStringLiteral("Eintrag löschen"),
                             QKeySequence(Qt::Key_Delete), [this] { DeleteClick(); });
    miEdit_ = AddPopupItem("mi_Bearbeiten", QStringLiteral("Eintrag bearbeiten"),
                           QKeySequence(Qt::Key_F2), [this] { EditClick(); });
    // AddPopupItem inserts before this item, so the items of subclasses land above it, while
    // AddPopupAction appends below it.
    miAnzeige_ =
        AddPopupItem("mi_Anzeige", QStringLiteral("Anzeige"), {}, [this] { AnzeigeClick(); });
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& pos) { popup_->popup(mapToGlobal(pos)); });

    SetPanelButtonVisible(false);
    updateEventButtons();
}

// Has to be called from the subclass's constructor or later, since the overrides of Grid() and
// ApplyGridMode() cannot be reached from the base constructor. The grid parameter is the widget
// for the layout, which may be a frame around the grid that Grid() returns.
void QuyBrowserPanelBase::Build(QWidget* grid)
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(top_);
    column->addWidget(grid, 1);
    column->addWidget(bottom_);
    // The outer widget leaves a context menu request to its parent, and the view inside sends its
    // own signal, so both end in the same popup.
    grid->setContextMenuPolicy(Qt::NoContextMenu);
    Grid()->view()->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(
        Grid()->view(), &QWidget::customContextMenuRequested, this,
        QuyGuard([this](const QPoint& pos) { popup_->popup(Grid()->view()->mapToGlobal(pos)); }));
    connect(Grid()->view(), &QAbstractItemView::doubleClicked, this, QuyGuard([this] {
                // Read at the time of the click, so the owner can set or change the handler after
                // Build.
                if (OnDblClick)
                    OnDblClick(this);
            }));
    ApplyMode();
}

QToolButton* QuyBrowserPanelBase::newButton(QWidget* parent, const char* name,
                                            const QString& caption, const QString& hint,
                                            std::function<void()> onClick)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setText(caption);
    button->setToolTip(hint);
    button->setFixedSize(kButtonWidth, kButtonHeight);
    // A click leaves the focus where it is, so the grid keeps it while a button is used.
    button->setFocusPolicy(Qt::NoFocus);
    connect(button, &QToolButton::clicked, this, QuyGuard(std::move(onClick)));
    return button;
}

QAction* QuyBrowserPanelBase::AddPopupItem(const char* name, const QString& caption,
                                           const QKeySequence& shortCut,
                                           std::function<void()> onClick)
{
    auto* action = new QAction(caption, popup_);
    action->setObjectName(QLatin1String(name));
    action->setShortcut(shortCut);
    // The shortcut works while the focus is in the panel or one of its children. This needs the
    // action on the panel as well as in the menu, hence addAction below.
    action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    connect(action, &QAction::triggered, this, QuyGuard(std::move(onClick)));
    popup_->insertAction(miAnzeige_, action);
    addAction(action);
    return action;
}

// Grows the buttons, the bottom bar and the OK/cancel frame with the button font, but never below
// the standard sizes. With a font 20 pixels high a button becomes 20 + 6 = 26 high and the bar 26
// + 4 = 30. The 4 and the 15 are the margins and the gap set in buttonRow.
void QuyBrowserPanelBase::FitButtonsToFont()
{
    int height = kButtonHeight;
    for (QToolButton* button : {new_, edit_, delete_, ok_, cancel_}) {
        const QFontMetrics metrics(button->font());
        height = qMax(height, metrics.height() + 6);
        button->setFixedSize(qMax(kButtonWidth, metrics.horizontalAdvance(button->text()) + 12),
                             qMax(kButtonHeight, metrics.height() + 6));
    }
    bottom_->setFixedHeight(qMax(kBarHeight, height + 4));
    okCancel_->setFixedWidth(qMax(kOkCancelWidth, ok_->width() + cancel_->width() + 15));
}

QToolButton* QuyBrowserPanelBase::Button(const char* name) const
{
    return findChild<QToolButton*>(QLatin1String(name));
}

QString QuyBrowserPanelBase::Caption() const
{
    return caption_->text();
}

void QuyBrowserPanelBase::SetCaption(const QString& text)
{
    caption_->setText(text);
}

bool QuyBrowserPanelBase::PanelTopVisible() const
{
    // isHidden() tells what was asked for; isVisible() would be false as long as the panel itself
    // is not shown.
    return !top_->isHidden();
}

void QuyBrowserPanelBase::SetPanelTopVisible(bool visible)
{
    top_->setVisible(visible);
}

bool QuyBrowserPanelBase::PanelButtonVisible() const
{
    // The value last set, not whether the bar shows: updateEventButtons also shows the bar for a
    // handled button.
    return buttonBar_;
}

void QuyBrowserPanelBase::SetPanelButtonVisible(bool visible)
{
    buttonBar_ = visible;
    updateEventButtons();
    if (visible) {
        nav_->SetVisibleButtons({TQuyNavigateBtn::nbFirst, TQuyNavigateBtn::nbPrior,
                                 TQuyNavigateBtn::nbNext, TQuyNavigateBtn::nbLast,
                                 TQuyNavigateBtn::nbRefresh});
        // Five buttons, each given the height of the bar as its width: 5 * 24 = 120 pixels.
        nav_->setFixedWidth(5 * kBarHeight);
    }
}

void QuyBrowserPanelBase::SetColorGrid(const QColor& color)
{
    colorGrid_ = color;
    QPalette palette = Grid()->view()->palette();
    palette.setColor(QPalette::Base, color);
    Grid()->view()->setPalette(palette);
}

void QuyBrowserPanelBase::SetFlat(bool flat)
{
    flat_ = flat;
    for (QToolButton* button : {new_, edit_, delete_, ok_, cancel_})
        button->setAutoRaise(flat);
    nav_->SetFlat(flat);
}

void QuyBrowserPanelBase::SetDataSource(fb::AbstractDataSet* dataSet)
{
    // The old link goes first, or the previous dataset would still switch the buttons of this
    // panel.
    disconnect(stateLink_);
    dataSource_ = dataSet;
    nav_->SetDataSource(dataSet);
    if (dataSet) {
        stateLink_ = connect(dataSet, &fb::AbstractDataSet::stateChanged, this,
                             &QuyBrowserPanelBase::stateChanged);
    }
}

void QuyBrowserPanelBase::stateChanged()
{
    const bool editing = dataSource_ && dataSource_->editing();
    // Outside TransactionMode() the buttons follow the edit state: on while editing, off after the
    // post. In it the end of an edit is skipped here, so buttons once enabled stay enabled after
    // the post.
    if (!TransactionMode() || editing) {
        ok_->setEnabled(editing);
        cancel_->setEnabled(editing);
    }
    DataStateChanged();
}

void QuyBrowserPanelBase::SetBrowserPanelModus(TQuyBrowserPanelModus modus)
{
    modus_ = modus;
    ApplyMode();
}

void QuyBrowserPanelBase::ApplyMode()
{
    ApplyGridMode();
    // OK and cancel need a mode other than selection, while new, edit and delete need selection,
    // so the two groups never show together; read-only hides both.
    const bool okCancel = !SelectionMode() && !readOnly_;
    for (QWidget* control : std::initializer_list<QWidget*>{okCancel_, ok_, cancel_})
        control->setVisible(okCancel);
    updateEventButtons();
}

void QuyBrowserPanelBase::SetQuyReadOnly(bool readOnly)
{
    readOnly_ = readOnly;
    for (QAction* action : popup_->actions()) {
        if (QuyTag(action) == kReadOnlyMenuTag)
            action->setVisible(!readOnly);
    }
    ApplyMode();
}

void QuyBrowserPanelBase::updateEventButtons()
{
    const auto show = [this](QToolButton* button, QAction* item, const TNotifyEvent& event) {
        // A hidden action's shortcut is off as well, so Insert, F2 and Delete are left to the grid
        // while their items are not shown.
        const bool visible = SelectionMode() && !readOnly_ && bool(event);
        button->setVisible(visible);
        item->setVisible(visible);
    };
    show(new_, miNew_, onNew_);
    show(edit_, miEdit_, onEdit_);
    show(delete_, miDelete_, onDelete_);
    // Depends on its handler alone and so stays available in read-only mode too.
    miAnzeige_->setVisible(bool(onAnzeige_));
    // A button the owner handles is never left on a hidden bar.
    const bool handled = !new_->isHidden() || !edit_->isHidden() || !delete_->isHidden();
    // Outside selection mode no button counts as handled, and the bar follows buttonBar_ alone.
    bottom_->setVisible(buttonBar_ || handled);
}

// Whether a handler is set decides if the button shows, so each of these setters updates the
// visibility; an empty function hides button and menu item again.
void QuyBrowserPanelBase::SetOnNewClick(TNotifyEvent event)
{
    onNew_ = std::move(event);
    updateEventButtons();
}

void QuyBrowserPanelBase::SetOnEditClick(TNotifyEvent event)
{
    onEdit_ = std::move(event);
    updateEventButtons();
}

void QuyBrowserPanelBase::SetOnDeleteClick(TNotifyEvent event)
{
    onDelete_ = std::move(event);
    updateEventButtons();
}

void QuyBrowserPanelBase::SetOnAnzeigeClick(TNotifyEvent event)
{
    onAnzeige_ = std::move(event);
    updateEventButtons();
}

bool QuyBrowserPanelBase::hasRows() const
{
    return dataSource_ && !dataSource_->isEmpty();
}

void QuyBrowserPanelBase::NewClick()
{
    if (onNew_)
        onNew_(this);
    AutoRefresh();
    SetFocus();
}

// On an empty dataset this acts as NewClick, and without a dataset it does nothing. The focus
// returns to the grid only while ownerVisible_ is set, unlike in the other click methods.
void QuyBrowserPanelBase::EditClick()
{
    if (!dataSource_)
        return;
    if (!hasRows())
        return NewClick();
    if (onEdit_)
        onEdit_(this);
    AutoRefresh();
    if (ownerVisible_)
        SetFocus();
}

void QuyBrowserPanelBase::DeleteClick()
{
    // The owner's delete handler is called only when the dataset has a row.
    if (!hasRows())
        return;
    if (onDelete_)
        onDelete_(this);
    AutoRefresh();
    SetFocus();
}

void QuyBrowserPanelBase::AnzeigeClick()
{
    if (onAnzeige_)
        onAnzeige_(this);
    AutoRefresh();
    SetFocus();
}

// Called after the owner's handler, even when none was set. It rereads only if autoRefresh_ is on,
// the dataset is open and the subclass agrees through RefreshesAfterAction.
void QuyBrowserPanelBase::AutoRefresh()
{
    if (autoRefresh_ && dataSource_ && dataSource_->active() &&
        RefreshesAfterAction(*dataSource_)) {
        // A memory table holds nothing to read again.
        if (auto* query = qobject_cast<fb::DataSet*>(dataSource_.data()))
            query->fullRefresh();
    }
}

// The action keeps its own shortcut context, which AddMenuItem sets before it comes here.
void QuyBrowserPanelBase::AddPopupAction(QAction* action)
{
    popup_->addAction(action);
    addAction(action);
}

QAction* QuyBrowserPanelBase::AddMenuItem(const QString& caption, const QString& shortCut,
                                          const std::function<void()>& onClick)
{
    auto* action = new QAction(caption, popup_);
    action->setShortcut(QKeySequence(shortCut));
    action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    connect(action, &QAction::triggered, this, QuyGuard(onClick));
    AddPopupAction(action);
    return action;
}

void QuyBrowserPanelBase::SetFocus()
{
    // The view handles the keys, so it gets the focus rather than the widget around it.
    Grid()->view()->setFocus();
}
