/*
 * Draws and runs a scrolling bar of collapsible groups. Setters store a value and call
 * InvalidateAll, directly or through InvalidateGroup; this lays everything out with LayoutGroups
 * and asks Qt for a repaint. The rectangles stored in groups and items are the shared state:
 * painting and mouse handling read them and compute no positions of their own. The bar owns its
 * groups and a group owns its items, while items and groups point back with plain pointers.
 * Embedded frames and panes are real child widgets, so they are created, moved, shown and deleted
 * beside the painted parts.
 */
#include "framework/controls/jq_group_bar.h"

#include "base/ui/qt_edge.h"
#include "base/ui/windows_color.h"
#include "framework/controls/frame_registry.h"
#include "framework/controls/jq_group_bar_accessible.h"

#include <QFrame>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <cstdlib>

namespace {

constexpr int kArrowSize = 16;
constexpr int kFontColor = 12015407; // RGB 47, 87, 183

// Rectangles are kept as left, top, right and bottom with the right and bottom edges outside.
QRect ltrb(int left, int top, int right, int bottom)
{
    return QRect(left, top, right - left, bottom - top);
}

// QRect::right() gives the last column inside, one less than this. For ltrb(15, 15, 210, 40) this
// returns 210, while QRect::right() returns 209.
int rightOf(const QRect& r)
{
    return r.x() + r.width();
}

int bottomOf(const QRect& r)
{
    return r.y() + r.height();
}

QColor greyText()
{
    return QuyColorToQColor(int(0x80000011)); // clGrayText
}

} // namespace

// --- items -------------------------------------------------------------------------------

TJqGroupItem::~TJqGroupItem()
{
    // The pane is a child of another widget, not of the item, so it has to be deleted explicitly.
    freePane();
}

void TJqGroupItem::SetCaption(const QString& caption)
{
    caption_ = caption;
    group_->Bar()->InvalidateGroup(group_);
}

void TJqGroupItem::SetImageIndex(int index)
{
    imageIndex_ = index;
    group_->Bar()->InvalidateGroup(group_);
}

void TJqGroupItem::SetVisible(bool visible)
{
    visible_ = visible;
    group_->Bar()->InvalidateAll();
}

void TJqGroupItem::SetEnabled(bool enabled)
{
    if (enabled == enabled_)
        return;
    enabled_ = enabled;
    // mouseMoveEvent skips disabled items, so it could not clear the hot state later; it is
    // cleared here.
    if (!enabled) {
        group_->Bar()->setCursor(Qt::ArrowCursor);
        hot_ = false;
    }
    if (group_->Enabled())
        group_->Bar()->InvalidateGroup(group_);
    else
        group_->SetEnabled(true);
}

// The QPointer turns null when the pane's parent has already deleted it, so the delete then does
// nothing.
void TJqGroupItem::freePane()
{
    delete pane_.data();
    pane_ = nullptr;
}

void TJqGroupItem::SetPaneClass(const QString& name)
{
    paneClass_ = name;
    // The old pane must go first, since CreatePane returns early while one exists. An empty name
    // therefore just removes the pane.
    freePane();
    CreatePane();
}

void TJqGroupItem::SetPaneParent(QWidget* parent)
{
    paneParent_ = parent;
    // Qt hides a widget when its parent changes, so a moved pane needs another show call, such as
    // the one in ShowPane.
    if (pane_)
        pane_->setParent(parent);
}

// Does nothing when a pane exists or no class is set, so repeated calls are harmless. The pane
// starts hidden and takes its parent's contents size once, at this moment.
void TJqGroupItem::CreatePane()
{
    if (pane_ || paneClass_.isEmpty())
        return;
    QFrame* pane = QuyCreateFrame(paneClass_, paneParent_ ? paneParent_.data() : group_->Bar());
    pane->hide();
    if (pane->parentWidget())
        pane->setGeometry(pane->parentWidget()->contentsRect());
    // The object name is the class name plus the item's position in its group, counted from 0: the
    // third item gets the suffix 2. Another group's third item with the same class gets the same
    // name.
    int id = 0;
    while (id < group_->ItemCount() && group_->Item(id) != this)
        ++id;
    pane->setObjectName(paneClass_ + QString::number(id));
    pane_ = pane;
}

// Writes the fields directly, because the setters would lay out the bar after each one. The hot
// state and the owning group are not copied, and the caller has to refresh the bar afterwards, as
// TJqGroup::Assign does.
void TJqGroupItem::Assign(const TJqGroupItem& source)
{
    caption_ = source.caption_;
    Identifier = source.Identifier;
    enabled_ = source.enabled_;
    imageIndex_ = source.imageIndex_;
    visible_ = source.visible_;
    paneClass_ = source.paneClass_;
    paneParent_ = source.paneParent_;
    AutoCreatePane = source.AutoCreatePane;
    textRect_ = source.textRect_;
    imageRect_ = source.imageRect_;
    // Comes after the class and parent are copied, so that CreatePane builds the new pane from the
    // copied values.
    freePane();
    if (source.pane_)
        CreatePane();
}

void TJqGroupItem::ShowPane()
{
    // Without AutoCreatePane, only a pane that was created earlier can appear.
    if (AutoCreatePane)
        CreatePane();
    if (pane_) {
        pane_->show();
        // Panes with the same parent fill the same area and are not hidden when another is chosen,
        // so raising puts this one on top.
        pane_->raise();
    }
}

// --- groups ------------------------------------------------------------------------------

TJqGroup::~TJqGroup()
{
    items_.clear();
    // The frame is a child of the bar and would otherwise stay there after its group is gone.
    delete frame_.data();
}

void TJqGroup::SetCaption(const QString& caption)
{
    caption_ = caption;
    bar_->InvalidateGroup(this);
}

void TJqGroup::SetImageIndex(int index)
{
    imageIndex_ = index;
    bar_->InvalidateGroup(this);
}

void TJqGroup::SetVisible(bool visible)
{
    visible_ = visible;
    bar_->InvalidateAll();
}

void TJqGroup::SetOpened(bool opened)
{
    if (opened == opened_)
        return;
    // The frame has to exist before the layout below, because bodyHeight takes an opened frame
    // group's height from it.
    if (!FrameClass.isEmpty())
        CreateFrame();
    opened_ = opened;
    bar_->InvalidateAll();
    // The event comes last, so a handler already sees the new state and rectangles.
    if (opened)
        bar_->DoOpenGroup(this);
    else
        bar_->DoCloseGroup(this);
}

void TJqGroup::SetEnabled(bool enabled)
{
    if (enabled == enabled_)
        return;
    enabled_ = enabled;
    // Sets the field directly. The item's own SetEnabled, called while the group is disabled,
    // would switch the whole group on again.
    for (const auto& item : items_)
        item->enabled_ = enabled;
    bar_->InvalidateGroup(this);
}

TJqGroupItem* TJqGroup::AddItem()
{
    items_.push_back(std::make_unique<TJqGroupItem>(this));
    bar_->InvalidateGroup(this);
    // The pointer stays valid when more items are added, since the vector moves only the
    // unique_ptrs. It ends with ClearItems, Assign or the group itself.
    return items_.back().get();
}

void TJqGroup::ClearItems()
{
    items_.clear();
    bar_->InvalidateAll();
}

// The source must be another group, because the own items are cleared before anything is copied.
// The opened state is set directly, so no open or close event fires.
void TJqGroup::Assign(const TJqGroup& source)
{
    items_.clear();
    for (const auto& item : source.items_) {
        // The item joins the list before its Assign, since CreatePane looks up its position there
        // to name the pane.
        items_.push_back(std::make_unique<TJqGroupItem>(this));
        items_.back()->Assign(*item);
    }
    opened_ = source.opened_;
    groupRect_ = source.groupRect_;
    captionRect_ = source.captionRect_;
    captionTextRect_ = source.captionTextRect_;
    arrowRect_ = source.arrowRect_;
    bodyRect_ = source.bodyRect_;
    enabled_ = source.enabled_;
    imageIndex_ = source.imageIndex_;
    visible_ = source.visible_;
    caption_ = source.caption_;
    Contents = source.Contents;
    FrameClass = source.FrameClass;
    delete frame_.data();
    frame_ = nullptr;
    // CreateFrame reads Contents and FrameClass, so both must be copied by now, and the old frame
    // must be gone or it would return early.
    if (source.frame_)
        CreateFrame();
    bar_->InvalidateAll();
}

void TJqGroup::CreateFrame()
{
    if (Contents != TGroupContents::gcFrame || frame_ || FrameClass.isEmpty())
        return;
    QFrame* frame = QuyCreateFrame(FrameClass, bar_);
    frame->hide();
    // DrawGroupContents paints no body behind an existing frame, so the frame fills its own
    // background with the group colour.
    frame->setAutoFillBackground(true);
    QPalette palette = frame->palette();
    palette.setColor(QPalette::Window, QuyColorToQColor(bar_->GroupColor()));
    frame->setPalette(palette);
    frame_ = frame;
}

// --- bar ---------------------------------------------------------------------------------

TJqCustomGroupBar::TJqCustomGroupBar(QWidget* parent)
    : QWidget(parent), scrollBar_(new QScrollBar(Qt::Vertical, this))
{
    QuyInstallGroupBarAccessibility();
    // Without tracking, Qt sends move events only while a button is held, and items would not
    // react to hovering.
    setMouseTracking(true);
    captionFont_.setBold(true);
    scrollBar_->setRange(0, 0);
    scrollBar_->hide();
    // The scroll position is part of every laid-out rectangle, so a scroll needs a new layout and
    // not just a repaint.
    connect(scrollBar_, &QScrollBar::valueChanged, this, QuyGuard([this] { InvalidateAll(); }));
    resize(225, 450);
}

TJqCustomGroupBar::~TJqCustomGroupBar()
{
    // The groups delete their frames and panes here, before the QWidget destructor deletes the
    // remaining children.
    groups_.clear();
}

TJqGroup* TJqCustomGroupBar::AddGroup()
{
    groups_.push_back(std::make_unique<TJqGroup>(this));
    InvalidateAll();
    return groups_.back().get();
}

void TJqCustomGroupBar::ClearGroups()
{
    groups_.clear();
    InvalidateAll();
}

// The source must be another bar, because the own groups are cleared first. The scroll position is
// not copied.
void TJqCustomGroupBar::Assign(const TJqCustomGroupBar& source)
{
    groups_.clear();
    for (const auto& group : source.groups_) {
        groups_.push_back(std::make_unique<TJqGroup>(this));
        groups_.back()->Assign(*group);
    }
    color_ = source.color_;
    groupColor_ = source.groupColor_;
    captionColor_ = source.captionColor_;
    gutterWidth_ = source.gutterWidth_;
    captionFont_ = source.captionFont_;
    itemFont_ = source.itemFont_;
    itemHeight_ = source.itemHeight_;
    captionHeight_ = source.captionHeight_;
    GroupCaptionImages = source.GroupCaptionImages;
    GroupItemImages = source.GroupItemImages;
    GroupBackgroundImages = source.GroupBackgroundImages;
    hideEmptyGroups_ = source.hideEmptyGroups_;
    OnSelectGroupItem = source.OnSelectGroupItem;
    OnOpenGroup = source.OnOpenGroup;
    OnCloseGroup = source.OnCloseGroup;
    InvalidateAll();
}

void TJqCustomGroupBar::SetColor(int color)
{
    color_ = color;
    InvalidateAll();
}

void TJqCustomGroupBar::SetGroupColor(int color)
{
    groupColor_ = color;
    // Existing frames hold their own palette copy and must be updated one by one; frames created
    // later read the colour in CreateFrame.
    for (const auto& group : groups_) {
        if (group->frame_) {
            QPalette palette = group->frame_->palette();
            palette.setColor(QPalette::Window, QuyColorToQColor(color));
            group->frame_->setPalette(palette);
        }
    }
    InvalidateAll();
}

void TJqCustomGroupBar::SetGroupCaptionColour(int color)
{
    captionColor_ = color;
    InvalidateAll();
}

void TJqCustomGroupBar::SetGroupCaptionFont(const QFont& font)
{
    captionFont_ = font;
    InvalidateAll();
}

void TJqCustomGroupBar::SetGroupItemFont(const QFont& font)
{
    itemFont_ = font;
    // This replaces a height given through SetItemHeight, so a fixed height has to be set after
    // the font.
    computeItemHeight();
    InvalidateAll();
}

void TJqCustomGroupBar::SetGutterWidth(int width)
{
    gutterWidth_ = qBound(0, width, 50);
    InvalidateAll();
}

void TJqCustomGroupBar::SetGroupCaptionHeight(int height)
{
    // The lower limit leaves room for the 16 pixel arrow: at 20 it still has 2 pixels above and
    // below.
    captionHeight_ = qBound(20, height, 40);
    InvalidateAll();
}

void TJqCustomGroupBar::SetHideEmptyGroups(bool hide)
{
    hideEmptyGroups_ = hide;
    InvalidateAll();
}

void TJqCustomGroupBar::SetItemHeight(int height)
{
    // A height of 0 brings back the computed one, as the layout that follows fills it in from the
    // font.
    itemHeight_ = height;
    InvalidateAll();
}

void TJqCustomGroupBar::computeItemHeight()
{
    itemHeight_ = QFontMetrics(itemFont_).boundingRect(QStringLiteral("Gg")).height() + 2;
}

QRect TJqCustomGroupBar::DrawingArea() const
{
    // Tests isHidden rather than isVisible, because isVisible is also false while the window
    // itself is not yet shown.
    return QRect(0, 0, width() - (scrollBar_->isHidden() ? 0 : scrollBar_->width()), height());
}

bool TJqCustomGroupBar::IsGroupShown(const TJqGroup* group) const
{
    if (!group->Visible())
        return false;
    if (!hideEmptyGroups_)
        return true;
    // With empty groups hidden, a list whose items are all invisible still counts as filled, and
    // so does a frame group that has a class but no frame yet.
    return group->Contents == TGroupContents::gcList ? group->ItemCount() > 0
                                                     : !group->FrameClass.isEmpty();
}

int TJqCustomGroupBar::bodyHeight(const TJqGroup* group) const
{
    if (!group->Opened())
        return 0;
    if (group->Contents == TGroupContents::gcFrame)
        return group->frame_ ? group->frame_->height() : itemHeight_ + 20;
    int visible = 0;
    for (const auto& item : group->items_)
        visible += item->Visible() ? 1 : 0;
    // Ten pixels above and below the rows and five between them. Three rows of 18 give 54 + 15 +
    // 15 = 84. Without visible items there is room for one line of text with the same margins.
    return visible == 0 ? itemHeight_ + 20 : visible * itemHeight_ + visible * 5 + 15;
}

// Stacks the shown groups from top to bottom. Skipped groups keep their old rectangles, so callers
// must check IsGroupShown before using them. A closed, unscrolled first group in a 225 wide bar
// with gutter 15 and caption height 25 gets its caption at 15, 15, 210, 40, and the next group
// starts at 40.
void TJqCustomGroupBar::LayoutGroups(bool updateScrollBar)
{
    if (itemHeight_ == 0)
        computeItemHeight();
    // Starting above the widget by the scroll value puts all rectangles in widget coordinates, so
    // painting and hit tests need no shift.
    int y = -scrollBar_->value();
    const int arrowOffset = (captionHeight_ - kArrowSize) / 2;
    const int g = gutterWidth_;
    const int areaRight = rightOf(DrawingArea());
    const QFontMetrics itemMetrics(itemFont_);
    const TJqGroup* first = nullptr;
    const TJqGroup* last = nullptr;
    for (const auto& group : groups_) {
        if (!IsGroupShown(group.get()))
            continue;
        first = first ? first : group.get();
        last = group.get();
        const int body = bodyHeight(group.get());
        const QRect caption = ltrb(g, y + g, areaRight - g, y + g + captionHeight_);
        group->captionRect_ = caption;
        group->groupRect_ = ltrb(0, y, width(), y + g + captionHeight_ + body);
        y = bottomOf(group->groupRect_);
        // A caption picture ends 34 pixels from the caption's left edge, so the text then starts
        // at 10 + 27 = 37.
        const int textLeft =
            caption.x() + 10 + (!GroupCaptionImages.empty() && group->ImageIndex() != -1 ? 27 : 0);
        group->captionTextRect_ = ltrb(textLeft, caption.y() + 3, rightOf(caption) - kArrowSize - 6,
                                       bottomOf(caption) - 3);
        group->arrowRect_ = ltrb(rightOf(caption) - kArrowSize - 3, caption.y() + arrowOffset,
                                 rightOf(caption) - 3, caption.y() + arrowOffset + kArrowSize);
        group->bodyRect_ =
            ltrb(caption.x(), bottomOf(caption), rightOf(caption), bottomOf(caption) + body);
        const QRect& b = group->bodyRect_;
        // The frame keeps its own height and follows the body only in position and width;
        // bodyHeight has already used that height.
        if (group->Contents == TGroupContents::gcFrame && group->frame_)
            group->frame_->setGeometry(b.x(), b.y(), b.width(), group->frame_->height());
        int t = b.y() + 10;
        // Items of closed groups are laid out too, at places that may overlap the groups below, so
        // hit tests must check Opened first.
        for (const auto& item : group->items_) {
            if (!item->Visible())
                continue;
            const int w = itemMetrics.horizontalAdvance(item->Caption());
            QRect text;
            if (!GroupItemImages.empty()) {
                text = ltrb(b.x() + 28, t, b.x() + w + 33, t + itemHeight_);
                item->imageRect_ = ltrb(b.x() + 10, t, b.x() + 26, t + 16);
            } else {
                text = ltrb(b.x() + 5, t, b.x() + w + 10, t + itemHeight_);
                item->imageRect_ = QRect();
            }
            // Keeps the clickable area 5 pixels inside the body. With a body from 15 to 210, a
            // long caption without pictures covers 20 to 205.
            if (rightOf(text) > rightOf(b) - 5)
                text.setWidth(rightOf(b) - 5 - text.x());
            item->textRect_ = text;
            t += itemHeight_ + 5;
        }
    }
    // The first group starts at minus the scroll value, so its absolute value cancels the
    // scrolling. Scrolled by 100, with the last group ending at 500 and a gutter of 15, the total
    // is 615, the same as unscrolled.
    totalHeight_ = first ? std::abs(first->groupRect_.y()) + bottomOf(last->groupRect_) + g : 0;
    if (updateScrollBar)
        UpdateScrollBar();
}

// Derives the scroll range from the rectangles LayoutGroups has just set, then runs the layout
// once more if the bar's visibility, position or maximum changed.
void TJqCustomGroupBar::UpdateScrollBar()
{
    const bool wasVisible = !scrollBar_->isHidden();
    const int oldPosition = scrollBar_->value();
    const int oldMaximum = scrollBar_->maximum();
    const TJqGroup* last = nullptr;
    for (const auto& group : groups_) {
        if (IsGroupShown(group.get()))
            last = group.get();
    }
    // Changing the value would otherwise emit valueChanged, which leads through InvalidateAll back
    // into this method.
    const QSignalBlocker block(scrollBar_);
    const int h = height();
    if (!last) {
        scrollBar_->hide();
        scrollBar_->setRange(0, 0);
        scrollBar_->setValue(0);
    } else {
        const int b = bottomOf(last->groupRect_) + gutterWidth_;
        // Adding the scroll value gives the unscrolled content height, less the visible part.
        // Content of 615 in a height of 450 gives 165, whether the position is 0 or 100.
        const int maximum = b + scrollBar_->value() - h;
        if (b >= h) {
            scrollBar_->setRange(0, maximum);
            scrollBar_->setSingleStep(maximum / 16);
            scrollBar_->setPageStep(maximum / 8);
            scrollBar_->show();
        } else if (h < totalHeight_) {
            // The content shrank while scrolled far down, leaving a gap at the bottom. With
            // content of 500, height 450 and position 165, the end lies at 335, the maximum
            // becomes 335 + 165 - 450 = 50, and the position moves there.
            scrollBar_->setRange(0, maximum);
            scrollBar_->setSingleStep(maximum / 32);
            scrollBar_->setPageStep(maximum / 8);
            scrollBar_->setValue(maximum);
            scrollBar_->show();
        } else {
            scrollBar_->hide();
            // An empty range also pulls the position back to 0, so the groups start at the top
            // again.
            scrollBar_->setRange(0, 0);
        }
    }
    scrollBar_->setGeometry(width() - scrollBar_->sizeHint().width(), 0,
                            scrollBar_->sizeHint().width(), height());
    if (wasVisible != !scrollBar_->isHidden() || oldPosition != scrollBar_->value() ||
        oldMaximum != scrollBar_->maximum())
        LayoutGroups(false);
}

// Frames of closed groups are hidden before the layout and those of opened, shown groups appear
// after it, so a frame comes up at its new place. The layout runs on each call, while Qt merges
// the requested repaints.
void TJqCustomGroupBar::InvalidateAll()
{
    for (const auto& group : groups_) {
        if (group->frame_ && !group->Opened())
            group->frame_->hide();
    }
    LayoutGroups(true);
    // The area is read after the layout, which may have shown or hidden the scroll bar.
    update(DrawingArea());
    for (const auto& group : groups_) {
        if (group->frame_ && group->Opened() && IsGroupShown(group.get()))
            group->frame_->show();
    }
}

void TJqCustomGroupBar::InvalidateGroup(TJqGroup* group)
{
    // A group's change can move the groups below it; they are laid out and repainted as well.
    Q_UNUSED(group);
    InvalidateAll();
}

// Exceptions are caught here and in the other event handlers because Qt does not support throwing
// through its event loop.
void TJqCustomGroupBar::resizeEvent(QResizeEvent* event)
try {
    QWidget::resizeEvent(event);
    InvalidateAll();
} catch (...) {
    QuyShowCaught();
}

void TJqCustomGroupBar::paintEvent(QPaintEvent*)
try {
    QPainter painter(this);
    painter.fillRect(DrawingArea(), QuyColorToQColor(color_));
    for (const auto& group : groups_) {
        if (IsGroupShown(group.get()))
            DrawGroup(painter, group.get());
    }
} catch (...) {
    QuyShowCaught();
}

void TJqCustomGroupBar::DrawGroup(QPainter& painter, TJqGroup* group)
{
    // Groups scrolled completely out of view are skipped, although they still have valid
    // rectangles.
    if (bottomOf(group->groupRect_) < 0 || group->groupRect_.y() > height())
        return;
    DrawGroupCaption(painter, group);
    DrawGroupContents(painter, group);
}

QPixmap TJqCustomGroupBar::arrow(bool opened, bool disabled) const
{
    QPixmap pixmap(kArrowSize, kArrowSize);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(disabled ? greyText() : QuyColorToQColor(kFontColor), 2));
    // Closed: a chevron pointing down (it opens); opened: pointing up.
    const int tip = opened ? 5 : 11;
    const int base = opened ? 11 : 5;
    p.drawPolyline(QPolygon({QPoint(4, base), QPoint(8, tip), QPoint(12, base)}));
    return pixmap;
}

void TJqCustomGroupBar::DrawGroupCaption(QPainter& painter, TJqGroup* group)
{
    const QRect& r = group->captionRect_;
    painter.fillRect(r, group->Enabled() ? QuyColorToQColor(captionColor_) : QColor(Qt::lightGray));
    painter.setPen(QuyColorToQColor(color_));
    const int right = rightOf(r);
    // Paints three pixels at each upper corner in the bar's colour so that the caption looks
    // rounded. The right edge lies outside, so the last column is right - 1.
    for (const QPoint& corner :
         {QPoint(r.x(), r.y()), QPoint(r.x(), r.y() + 1), QPoint(r.x() + 1, r.y()),
          QPoint(right - 1, r.y()), QPoint(right - 1, r.y() + 1), QPoint(right - 2, r.y())})
        painter.drawPoint(corner);
    // An index of -1 or one beyond the list means no picture, not an error.
    if (!GroupCaptionImages.empty() && group->ImageIndex() >= 0 &&
        size_t(group->ImageIndex()) < GroupCaptionImages.size()) {
        painter.setOpacity(group->Enabled() ? 1.0 : 0.5);
        // The picture is aligned to the caption's bottom and may rise above it. A caption from 15
        // to 40 puts it at 6 to 38, partly in the gutter.
        painter.drawPixmap(ltrb(r.x() + 2, bottomOf(r) - 34, r.x() + 34, bottomOf(r) - 2),
                           GroupCaptionImages[size_t(group->ImageIndex())]);
        // The painter is shared with everything drawn afterwards, so a dimmed picture must not
        // leave its opacity behind.
        painter.setOpacity(1.0);
    }
    painter.setFont(captionFont_);
    painter.setPen(group->Enabled() ? QuyColorToQColor(kFontColor) : greyText());
    painter.drawText(group->captionTextRect_, Qt::AlignLeft | Qt::AlignVCenter, group->Caption());
    painter.drawPixmap(group->arrowRect_.topLeft(), arrow(group->Opened(), !group->Enabled()));
}

void TJqCustomGroupBar::DrawGroupBackground(QPainter& painter, TJqGroup* group)
{
    const QRect& b = group->bodyRect_;
    painter.fillRect(b, group->Enabled() ? QuyColorToQColor(groupColor_) : QColor(Qt::gray));
    painter.setPen(QuyColorToQColor(captionColor_));
    // Left, bottom and right edges; the caption bar closes the top.
    painter.drawLine(b.x(), b.y(), b.x(), bottomOf(b) - 1);
    painter.drawLine(b.x(), bottomOf(b) - 1, rightOf(b) - 1, bottomOf(b) - 1);
    painter.drawLine(rightOf(b) - 1, b.y(), rightOf(b) - 1, bottomOf(b) - 1);
}

void TJqCustomGroupBar::DrawGroupText(QPainter& painter, TJqGroup* group, const QString& text)
{
    const QRect& b = group->bodyRect_;
    const QRect r = ltrb(b.x() + 10, b.y() + 10, rightOf(b) - 10, b.y() + itemHeight_ + 10);
    painter.setFont(itemFont_);
    painter.setPen(greyText());
    // Drawing at a point places the baseline there, so the ascent is added to make the text start
    // 2 pixels below the rectangle's top.
    painter.drawText(QPoint(r.x(), r.y() + 2 + QFontMetrics(itemFont_).ascent()), text);
}

void TJqCustomGroupBar::DrawGroupContents(QPainter& painter, TJqGroup* group)
{
    if (!group->Opened())
        return;
    if (group->Contents == TGroupContents::gcFrame) {
        // An existing frame paints itself as a child widget; the bar draws a body and a message
        // only in its absence.
        if (!group->frame_) {
            DrawGroupBackground(painter, group);
            DrawGroupText(painter, group, QStringLiteral("Frame not assigned"));
        }
        return;
    }
    DrawGroupBackground(painter, group);
    // Tests for items, not visible ones, so a list with all its items hidden shows an empty body
    // without the message.
    if (group->items_.empty()) {
        DrawGroupText(painter, group, QStringLiteral("No items to display"));
        return;
    }
    for (const auto& item : group->items_) {
        if (!item->Visible())
            continue;
        if (!GroupItemImages.empty() && item->ImageIndex() >= 0 &&
            size_t(item->ImageIndex()) < GroupItemImages.size()) {
            painter.setOpacity(item->Enabled() ? 1.0 : 0.5);
            painter.drawPixmap(item->imageRect_, GroupItemImages[size_t(item->ImageIndex())]);
            painter.setOpacity(1.0);
        }
        DrawGroupItem(painter, item.get());
    }
}

void TJqCustomGroupBar::DrawGroupItem(QPainter& painter, TJqGroupItem* item)
{
    QFont font = itemFont_;
    // The font is a copy, so the underline of a hot item does not reach the next one.
    font.setUnderline(item->Hot());
    painter.setFont(font);
    painter.setPen(item->Enabled() ? QuyColorToQColor(kFontColor) : greyText());
    const QRect& r = item->textRect_;
    painter.drawText(QPoint(r.x() + 2, r.y() + 2 + QFontMetrics(font).ascent()), item->Caption());
}

void TJqCustomGroupBar::DoSelectGroupItem(TJqGroupItem* item)
{
    // An unset std::function would throw when called, so each of the three events is tested first.
    // The methods are virtual, which lets a subclass act before or instead of the event.
    if (OnSelectGroupItem)
        OnSelectGroupItem(item);
}

void TJqCustomGroupBar::DoOpenGroup(TJqGroup* group)
{
    if (OnOpenGroup)
        OnOpenGroup(group);
}

void TJqCustomGroupBar::DoCloseGroup(TJqGroup* group)
{
    if (OnCloseGroup)
        OnCloseGroup(group);
}

void TJqCustomGroupBar::mouseMoveEvent(QMouseEvent* event)
try {
    const QPoint point = event->position().toPoint();
    for (const auto& group : groups_) {
        if (!IsGroupShown(group.get()) || !group->Opened())
            continue;
        for (const auto& item : group->items_) {
            if (!item->Visible() || !item->Enabled())
                continue;
            const bool inside = item->textRect_.contains(point);
            // Only a change of the hot state leads to a repaint, so moving within one item costs
            // nothing more.
            if (inside == item->hot_)
                continue;
            item->hot_ = inside;
            setCursor(inside ? Qt::PointingHandCursor : Qt::ArrowCursor);
            update(group->groupRect_);
        }
    }
    QWidget::mouseMoveEvent(event);
} catch (...) {
    QuyShowCaught();
}

void TJqCustomGroupBar::mousePressEvent(QMouseEvent* event)
try {
    const QPoint point = event->position().toPoint();
    for (const auto& group : groups_) {
        if (!IsGroupShown(group.get()))
            continue;
        if (group->Enabled() && group->arrowRect_.contains(point)) {
            group->SetOpened(!group->Opened());
            // Leaves the loop at once, because the open or close handler may have changed the list
            // of groups being walked.
            return;
        }
        // A closed group's item rectangles may lie under other groups and would catch their
        // clicks.
        if (!group->Opened())
            continue;
        for (const auto& item : group->items_) {
            if (!item->Visible() || !item->Enabled() || !item->textRect_.contains(point))
                continue;
            // The pane is shown before the event, so the handler already finds it created and on
            // top.
            if (!item->PaneClass().isEmpty())
                item->ShowPane();
            DoSelectGroupItem(item.get());
            // As with the arrow, the handler may have removed items or groups, so neither loop may
            // continue.
            return;
        }
    }
} catch (...) {
    QuyShowCaught();
}
