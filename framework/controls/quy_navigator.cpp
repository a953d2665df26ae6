/*
 * Draws a bar of navigation buttons, fits it to the buttons shown, holds it at a side of its
 * parent and ties it to a dataset. A click runs the lambda stored by AddButton, which calls a
 * virtual click method; that fires the event assigned by the form, and for the four movement
 * buttons the dataset then takes its step. Signals of the dataset travel the other way and end in
 * UpdateButtons, which sets the enabled states. For the layout, ArrangeButtons computes the needed
 * size and ApplyAlign applies it; ArrangeButtons does nothing until CreateWnd has ended the
 * creation phase.
 */
#include "framework/controls/quy_navigator.h"

#include "base/errors.h"
#include "base/fb/abstract_data_set.h"
#include "base/message_boxes.h"
#include "base/ui/qt_edge.h"
#include "framework/forms/component_tag.h"

#include <QEvent>
#include <QPainter>
#include <QPainterPath>
#include <QToolButton>

namespace {

constexpr int kButtonSize = 24;

// The navigator's own glyphs, drawn on 16 x 16.
enum class Glyph
{
    First,
    Prior,
    Next,
    Last,
    Insert,
    Delete,
    Edit,
    Post,
    Cancel,
    Refresh
};

QIcon drawGlyph(Glyph glyph)
{
    QPixmap pixmap(16, 16);
    // A new pixmap has undefined content, so it is made transparent before the painter begins.
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor ink(0x20, 0x30, 0x60);
    p.setPen(QPen(ink, 2));
    p.setBrush(ink);
    // With left set the tip lies at x, otherwise at x + 6. For Prior, triangle(true, 5) puts the
    // tip at (5, 8) and the base at x = 11, from y = 3 to y = 13.
    const auto triangle = [&p](bool left, int x) {
        QPainterPath path;
        path.moveTo(left ? x + 6 : x, 3);
        path.lineTo(left ? x : x + 6, 8);
        path.lineTo(left ? x + 6 : x, 13);
        path.closeSubpath();
        p.drawPath(path);
    };
    switch (glyph) {
    case Glyph::First:
        p.drawLine(4, 3, 4, 13);
        triangle(true, 6);
        break;
    case Glyph::Prior:
        triangle(true, 5);
        break;
    case Glyph::Next:
        triangle(false, 5);
        break;
    case Glyph::Last:
        triangle(false, 4);
        p.drawLine(12, 3, 12, 13);
        break;
    case Glyph::Insert:
        p.drawLine(8, 3, 8, 13);
        p.drawLine(3, 8, 13, 8);
        break;
    case Glyph::Delete:
        p.drawLine(3, 8, 13, 8);
        break;
    case Glyph::Edit:
        p.drawLine(4, 12, 12, 4);
        p.drawLine(3, 13, 5, 13);
        break;
    case Glyph::Post:
        p.setPen(QPen(QColor(0x10, 0x80, 0x20), 2));
        p.drawLine(3, 8, 7, 12);
        p.drawLine(7, 12, 13, 4);
        break;
    case Glyph::Cancel:
        p.setPen(QPen(QColor(0xA0, 0x10, 0x10), 2));
        p.drawLine(4, 4, 12, 12);
        p.drawLine(12, 4, 4, 12);
        break;
    case Glyph::Refresh:
        p.setBrush(Qt::NoBrush);
        // Qt counts arc angles in sixteenths of a degree, counterclockwise from three o'clock. The
        // arc starts at the top and runs 270 degrees, which leaves the upper right quarter open
        // for the arrow head.
        p.drawArc(QRect(3, 3, 10, 10), 90 * 16, 270 * 16);
        p.setBrush(ink);
        p.drawPolygon(QPolygon({QPoint(8, 1), QPoint(11, 3), QPoint(8, 5)}));
        break;
    }
    return QIcon(pixmap);
}

} // namespace

TQuyNavigatorPanel::TQuyNavigatorPanel(QWidget* parent) : QWidget(parent)
{
    // The filter lets the bar see the parent's resizes, which move the right and bottom edges it
    // may be aligned to.
    if (parent)
        parent->installEventFilter(this);
}

void TQuyNavigatorPanel::CreateWnd()
{
    // Must come first, because ArrangeButtons returns at once while creating_ is set.
    creating_ = false;
    resize(width(), kButtonSize);
    ArrangeButtons();
}

QToolButton* TQuyNavigatorPanel::AddButton(const QString& hint, const QIcon& glyph, int rowTag,
                                           std::function<void()> onClick)
{
    auto* button = new QToolButton(this);
    button->setToolTip(hint);
    button->setIcon(glyph);
    button->setAutoRaise(flat_);
    button->setFixedSize(kButtonSize, kButtonSize);
    // ArrangeButtons reads this tag back to choose the row.
    QuySetTag(button, rowTag);
    // A QuyAbort ends the click silently, and a QuyException is shown with its message. Other
    // exceptions leave the inner lambda and reach the QuyGuard wrapper.
    connect(button, &QToolButton::clicked, this, QuyGuard([onClick = std::move(onClick)] {
                try {
                    onClick();
                } catch (const QuyAbort&) {
                } catch (const QuyException& error) {
                    QuyErrorBox(error.message());
                }
            }));
    // The order of this list is the order from left to right within each row.
    buttons_.append(button);
    return button;
}

void TQuyNavigatorPanel::SetFlat(bool flat)
{
    // Kept as well as applied, since AddButton gives the value to buttons added later.
    flat_ = flat;
    for (QToolButton* button : std::as_const(buttons_))
        button->setAutoRaise(flat);
}

void TQuyNavigatorPanel::SetButtonEnabled(bool enabled)
{
    if (enabled == buttonEnabled_)
        return;
    buttonEnabled_ = enabled;
    for (QToolButton* button : std::as_const(buttons_))
        button->setEnabled(enabled);
}

void TQuyNavigatorPanel::SetButtonAlign(TAlign align)
{
    if (align == buttonAlign_)
        return;
    buttonAlign_ = align;
    ApplyAlign();
}

void TQuyNavigatorPanel::SetEinzeilig(bool singleRow)
{
    einzeilig_ = singleRow;
    ArrangeButtons();
}

// Places the buttons from left to right with a running x position per row, then derives the size
// of the bar from the wider row and the lower edge. Call it after any change to the visible
// buttons or the row mode.
void TQuyNavigatorPanel::ArrangeButtons()
{
    if (creating_ || buttons_.isEmpty())
        return;
    int left[2] = {0, 0};
    int rowWidth[2] = {0, 0};
    int rowHeight[2] = {0, 0};
    for (QToolButton* button : std::as_const(buttons_)) {
        // isHidden reports the button's own state, so shown buttons are counted even while the bar
        // or its window is not on screen yet. Hidden ones leave no gap.
        if (button->isHidden())
            continue;
        // In single-row mode the tag is ignored and the buttons line up in the order they were
        // added.
        const bool second = !einzeilig_ && QuyTag(button) == 2;
        const int row = second ? 1 : 0;
        button->move(left[row], second ? button->height() : 0);
        left[row] += button->width();
        rowWidth[row] += button->width();
        // The second row counts its offset too, so its value is the lower edge of the bar: 48 for
        // buttons 24 high.
        rowHeight[row] = second ? 2 * button->height() : button->height();
    }
    // With all ten buttons of TQuyNavigatorX shown, one row gives 240 x 24; two rows hold five
    // buttons each and give 120 x 48.
    const QSize computed(qMax(rowWidth[0], rowWidth[1]), qMax(rowHeight[0], rowHeight[1]));
    const bool changed = computed != computed_;
    computed_ = computed;
    // Also applied when the needed size is unchanged but the widget was given another one from
    // outside.
    if (changed || computed_ != size())
        ApplyAlign();
}

// Changes only the coordinate that belongs to the chosen side and keeps the other from the current
// position. For the remaining alignments, or without a parent, the position stays and just the
// size is set.
void TQuyNavigatorPanel::ApplyAlign()
{
    // With every button hidden the width is 0, and the bar keeps its present geometry.
    if (computed_.width() == 0)
        return;
    QWidget* parent = parentWidget();
    QPoint position = pos();
    if (parent) {
        const QRect client = parent->contentsRect();
        switch (buttonAlign_) {
        case TAlign::alTop:
            position.setY(0);
            break;
        case TAlign::alBottom:
            // The height it is about to get, so that a bar growing to two rows stays inside.
            position.setY(client.height() - computed_.height());
            break;
        case TAlign::alLeft:
            position.setX(0);
            break;
        case TAlign::alRight:
            // In a parent 500 wide, a bar of 120 starts at x = 380.
            position.setX(client.width() - computed_.width());
            break;
        default:
            break;
        }
    }
    setGeometry(QRect(position, computed_));
}

void TQuyNavigatorPanel::resizeEvent(QResizeEvent* event)
try {
    QWidget::resizeEvent(event);
    // Forces a foreign size back to the computed one. The comparison also ends the recursion:
    // ApplyAlign resizes the widget, and the event that follows finds both sizes equal.
    if (!creating_ && size() != computed_)
        ApplyAlign();
} catch (...) {
    QuyShowCaught();
}

bool TQuyNavigatorPanel::eventFilter(QObject* watched, QEvent* event)
try {
    // The bar only realigns here; the event itself goes on to the parent.
    if (watched == parentWidget() && event->type() == QEvent::Resize && !creating_)
        ApplyAlign();
    return QWidget::eventFilter(watched, event);
} catch (...) {
    QuyShowCaught();
    // After an exception the event counts as handled and does not reach the watched parent.
    return true;
}

TQuyNavigatorX::TQuyNavigatorX(QWidget* parent) : TQuyNavigatorPanel(parent)
{
    struct Spec
    {
        const char* hint;
        Glyph glyph;
        int row;
        void (TQuyNavigatorX::*click)();
    };
    // The rows must follow the order of TQuyNavigateBtn, because Button and SetVisibleButtons use
    // the enum value as the index. The third value is the row tag for the two-row layout.
    static const Spec specs[] = {
        {"Zum ersten Eintrag", Glyph::First, 1, &TQuyNavigatorX::FirstClick},
        {"Einen Eintrag zurück", Glyph::Prior, 1, &TQuyNavigatorX::PriorClick},
        {"Einen Eintrag vor", Glyph::Next, 1, &TQuyNavigatorX::NextClick},
        {"Zum letzten Eintrag", Glyph::Last, 1, &TQuyNavigatorX::LastClick},
        {"Neuen Eintrag anlegen", Glyph::Insert, 2, &TQuyNavigatorX::NewClick},
        {"Angezeigten Eintrag löschen", Glyph::Delete, 2, &TQuyNavigatorX::DelClick},
        {"Angezeigten Eintrag bearbeiten", Glyph::Edit, 2, &TQuyNavigatorX::EditClick},
        {"Bearbeitung speichern", Glyph::Post, 2, &TQuyNavigatorX::PostClick},
        {"Bearbeitung abbrechen", Glyph::Cancel, 2, &TQuyNavigatorX::CancelClick},
        {"Anzeige aktualisieren", Glyph::Refresh, 1, &TQuyNavigatorX::RefreshClick},
    };
    // This buttons_ is the fixed array of this class and hides the panel's private list of the
    // same name; AddButton fills that list as well, for the layout.
    for (size_t i = 0; i < buttons_.size(); ++i) {
        const Spec& spec = specs[i];
        // The virtual call dispatches to the most derived class at click time.
        buttons_[i] = AddButton(QString::fromUtf8(spec.hint), drawGlyph(spec.glyph), spec.row,
                                [this, click = spec.click] { (this->*click)(); });
    }
    // Creation is still under way here, so this call only sets the visibility, and CreateWnd does
    // the first layout.
    SetVisibleButtons({TQuyNavigateBtn::nbFirst, TQuyNavigateBtn::nbPrior, TQuyNavigateBtn::nbNext,
                       TQuyNavigateBtn::nbLast, TQuyNavigateBtn::nbRefresh});
    CreateWnd();
}

void TQuyNavigatorX::SetVisibleButtons(const TQuyButtonSet& buttons)
{
    visible_ = buttons;
    for (size_t i = 0; i < buttons_.size(); ++i)
        buttons_[i]->setVisible(visible_.count(TQuyNavigateBtn(i)) > 0);
    ArrangeButtons();
}

// Works on a copy of the visible set and leaves buttons outside the range as they are. It relies
// on the enum being contiguous: First to Last covers 0 to 3, Insert to Cancel 4 to 8.
void TQuyNavigatorX::setRange(TQuyNavigateBtn from, TQuyNavigateBtn to, bool visible)
{
    TQuyButtonSet buttons = visible_;
    for (int i = int(from); i <= int(to); ++i) {
        if (visible)
            buttons.insert(TQuyNavigateBtn(i));
        else
            buttons.erase(TQuyNavigateBtn(i));
    }
    SetVisibleButtons(buttons);
}

void TQuyNavigatorX::SetMoveButtonsVisible(bool visible)
{
    moveVisible_ = visible;
    setRange(TQuyNavigateBtn::nbFirst, TQuyNavigateBtn::nbLast, visible);
}

void TQuyNavigatorX::SetEditButtonsVisible(bool visible)
{
    editVisible_ = visible;
    setRange(TQuyNavigateBtn::nbInsert, TQuyNavigateBtn::nbCancel, visible);
}

void TQuyNavigatorX::SetRefreshButtonVisible(bool visible)
{
    refreshVisible_ = visible;
    setRange(TQuyNavigateBtn::nbRefresh, TQuyNavigateBtn::nbRefresh, visible);
}

void TQuyNavigatorX::fire(const TNotifyEvent& event, TQuyNavigateBtn which)
{
    // An event without a handler is skipped, as calling an empty std::function would throw.
    if (event)
        event(Button(which));
}

void TQuyNavigatorX::FirstClick()
{
    fire(OnFirstClick, TQuyNavigateBtn::nbFirst);
}

void TQuyNavigatorX::PriorClick()
{
    fire(OnPriorClick, TQuyNavigateBtn::nbPrior);
}

void TQuyNavigatorX::NextClick()
{
    fire(OnNextClick, TQuyNavigateBtn::nbNext);
}

void TQuyNavigatorX::LastClick()
{
    fire(OnLastClick, TQuyNavigateBtn::nbLast);
}

void TQuyNavigatorX::NewClick()
{
    fire(OnNewClick, TQuyNavigateBtn::nbInsert);
}

void TQuyNavigatorX::EditClick()
{
    fire(OnEditClick, TQuyNavigateBtn::nbEdit);
}

void TQuyNavigatorX::DelClick()
{
    fire(OnDelClick, TQuyNavigateBtn::nbDelete);
}

void TQuyNavigatorX::PostClick()
{
    fire(OnPostClick, TQuyNavigateBtn::nbPost);
}

void TQuyNavigatorX::CancelClick()
{
    fire(OnCancelClick, TQuyNavigateBtn::nbCancel);
}

void TQuyNavigatorX::RefreshClick()
{
    fire(OnRefreshClick, TQuyNavigateBtn::nbRefresh);
}

TQuyNavigator::TQuyNavigator(QWidget* parent) : TQuyNavigatorX(parent)
{
    // No dataset is set yet, so this disables all buttons but Refresh.
    UpdateButtons();
}

void TQuyNavigator::SetDataSource(fb::AbstractDataSet* dataSet)
{
    if (dataSet == dataSource_)
        return;
    // Cuts just the connections made here; others may still listen to the old dataset.
    for (const auto& link : links_)
        disconnect(link);
    links_.clear();
    dataSource_ = dataSet;
    if (dataSet) {
        const auto update = QuyGuard([this] { UpdateButtons(); });
        // State, position and row count all affect the buttons. On destroyed the QPointer is
        // already null, so UpdateButtons treats the bar as unbound.
        links_ = {
            connect(dataSet, &fb::AbstractDataSet::stateChanged, this, update),
            connect(dataSet, &fb::AbstractDataSet::reset, this, update),
            connect(dataSet, &fb::AbstractDataSet::currentChanged, this, update),
            connect(dataSet, &fb::AbstractDataSet::rowInserted, this, update),
            connect(dataSet, &fb::AbstractDataSet::rowRemoved, this, update),
            connect(dataSet, &QObject::destroyed, this, update),
        };
    }
    UpdateButtons();
}

void TQuyNavigator::changeEvent(QEvent* event)
try {
    TQuyNavigatorX::changeEvent(event);
    // UpdateButtons takes the bar's own enabled state into account, so it has to run again when
    // that changes.
    if (event->type() == QEvent::EnabledChange)
        UpdateButtons();
} catch (...) {
    QuyShowCaught();
}

// Editing and browsing exclude each other, and both need an active dataset and an enabled bar.
// While editing, just Post and Cancel are enabled; while browsing, the movement buttons also
// depend on bof and eof. Without a dataset the short-circuit conditions keep ds from being
// dereferenced.
void TQuyNavigator::UpdateButtons()
{
    using B = TQuyNavigateBtn;
    const fb::AbstractDataSet* ds = dataSource_;
    const bool linked = ds && isEnabled();
    const bool active = linked && ds->active();
    const bool editing = active && ds->editing();
    const bool browsing = active && !editing;
    const auto set = [this](std::initializer_list<B> buttons, bool enabled) {
        for (B b : buttons)
            Button(b)->setEnabled(enabled);
    };
    set({B::nbFirst, B::nbPrior}, browsing && !ds->bof());
    set({B::nbNext, B::nbLast}, browsing && !ds->eof());
    set({B::nbInsert, B::nbEdit, B::nbDelete}, browsing);
    set({B::nbPost, B::nbCancel}, editing);
    set({B::nbRefresh}, !editing);
}

// Within this class the name hides QWidget::move.
void TQuyNavigator::move(const std::function<void(fb::AbstractDataSet&)>& step)
{
    // Tested here, after the event has run, since a handler may have unbound or destroyed the
    // dataset.
    if (dataSource_)
        step(*dataSource_);
    UpdateButtons();
}

void TQuyNavigator::FirstClick()
{
    // The event comes first, so its handler still sees the dataset before the step. The other
    // three movement methods keep the same order.
    TQuyNavigatorX::FirstClick();
    move([](fb::AbstractDataSet& ds) { ds.first(); });
}

void TQuyNavigator::PriorClick()
{
    TQuyNavigatorX::PriorClick();
    move([](fb::AbstractDataSet& ds) { ds.prior(); });
}

void TQuyNavigator::NextClick()
{
    TQuyNavigatorX::NextClick();
    move([](fb::AbstractDataSet& ds) { ds.next(); });
}

void TQuyNavigator::LastClick()
{
    TQuyNavigatorX::LastClick();
    move([](fb::AbstractDataSet& ds) { ds.last(); });
}
