/*
 * Implements the check tree: only leaves store a flag, and a parent's state is worked out from the
 * leaves below it whenever it is asked for. The icons are a cached picture of those states, so
 * every change of a flag or of the tree's shape has to be followed by UpdateImages. Mouse and
 * keyboard input both end in ToggleNode, which flips the flags, redraws the icons and then emits
 * OnChangeCheck.
 */
#include "framework/columns/check_tree_view.h"

#include "base/ui/qt_edge.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionButton>

namespace {

// The three check images, in the order of the check states.
QIcon CheckImage(QWidget* widget, int state)
{
    const QSize size(16, 16);
    QPixmap pixmap(size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    QStyleOptionButton option;
    option.rect = QRect(QPoint(), size);
    option.state = QStyle::State_Enabled | (state == 1   ? QStyle::State_On
                                            : state == 2 ? QStyle::State_NoChange
                                                         : QStyle::State_Off);
    // The widget's own style paints the box, so the icon matches the other check boxes of the
    // application.
    widget->style()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &option, &painter, widget);
    return QIcon(pixmap);
}

} // namespace

TZymCheckTreeNode* TZymCheckTreeNode::Child(int index) const
{
    return static_cast<TZymCheckTreeNode*>(child(index));
}

// Recursive. The first child sets the result and a child that differs ends the loop: states 1 then
// 0 give 2, and a grey child gives 2 at once. The starting -1 is never returned, since a node
// without children is handled as a leaf.
int TZymCheckTreeNode::CheckState() const
{
    if (IsLeaf())
        return checked_ ? csChecked : csUnchecked;
    int result = -1;
    for (int i = 0; i < childCount(); ++i) {
        const int state = Child(i)->CheckState();
        if (state == csGrayed || (result >= 0 && state != result))
            return csGrayed;
        result = state;
    }
    return result;
}

bool TZymCheckTreeNode::Checked() const
{
    return IsLeaf() ? checked_ : CheckState() == csChecked;
}

void TZymCheckTreeNode::SetChecked(bool checked)
{
    // A grey parent counts as not checked here. Setting it to true therefore checks all its
    // leaves, while setting it to false returns without touching them.
    if (checked == Checked())
        return;
    if (IsLeaf()) {
        checked_ = checked;
        return;
    }
    for (int i = 0; i < childCount(); ++i)
        Child(i)->SetChecked(checked);
}

TZymCheckTreeView::TZymCheckTreeView(QWidget* parent) : QTreeWidget(parent)
{
    setHeaderHidden(true);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The array index is the check state itself, which UpdateNodeImage relies on.
    for (int state = 0; state < 3; ++state)
        images_[state] = CheckImage(this, state);
}

TZymCheckTreeNode* TZymCheckTreeView::AddNode(TZymCheckTreeNode* parent, const QString& text)
{
    TZymCheckTreeNode* node = factory_ ? factory_() : new TZymCheckTreeNode;
    node->setText(0, text);
    if (parent)
        parent->addChild(node);
    else
        addTopLevelItem(node);
    // Needs the node to be in the tree already: a new unchecked leaf can turn a checked parent
    // grey, and the walk upwards finds the parent through the node.
    UpdateImages(node);
    return node;
}

// An unchecked cast, so the tree may hold only TZymCheckTreeNode items; adding them through
// AddNode ensures this.
TZymCheckTreeNode* TZymCheckTreeView::Node(QTreeWidgetItem* item) const
{
    return static_cast<TZymCheckTreeNode*>(item);
}

void TZymCheckTreeView::ToggleNode(TZymCheckTreeNode* node)
{
    if (!node)
        return;
    // Painting is held back so that the icons and the expansion change in one step. It is on again
    // before the signal goes out.
    setUpdatesEnabled(false);
    node->SetChecked(!node->Checked());
    UpdateImages(node);
    if (autoMode_)
        node->setExpanded(node->Checked());
    setUpdatesEnabled(true);
    Q_EMIT OnChangeCheck(node);
}

void TZymCheckTreeView::UpdateImages(TZymCheckTreeNode* node)
{
    UpdateImagesDown(node);
    // A changed leaf can alter each ancestor up to the top level, where parent() is null and the
    // loop ends.
    for (auto* up = static_cast<TZymCheckTreeNode*>(node->parent()); up;
         up = static_cast<TZymCheckTreeNode*>(up->parent()))
        UpdateNodeImage(up);
}

void TZymCheckTreeView::UpdateImagesDown(TZymCheckTreeNode* node)
{
    UpdateNodeImage(node);
    for (int i = 0; i < node->childCount(); ++i)
        UpdateImagesDown(node->Child(i));
}

void TZymCheckTreeView::UpdateNodeImage(TZymCheckTreeNode* node)
{
    node->setIcon(0, images_[node->CheckState()]);
}

// Asks the style where it would draw the icon in this row. The option must announce a decoration
// and its size, or the style reserves no room for it and no click would hit.
TZymCheckTreeNode* TZymCheckTreeView::NodeAtIcon(const QPoint& point)
{
    const QModelIndex index = indexAt(point);
    if (!index.isValid())
        return nullptr;
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    option.rect = visualRect(index);
    option.features |= QStyleOptionViewItem::HasDecoration;
    option.decorationSize = iconSize().isValid() ? iconSize() : QSize(16, 16);
    option.icon = index.data(Qt::DecorationRole).value<QIcon>();
    const QRect icon = style()->subElementRect(QStyle::SE_ItemViewItemDecoration, &option, this);
    return icon.contains(point) ? Node(itemFromIndex(index)) : nullptr;
}

void TZymCheckTreeView::keyPressEvent(QKeyEvent* event)
try {
    if (event->key() == Qt::Key_Space && currentItem()) {
        ToggleNode(Node(currentItem()));
        event->accept();
        return;
    }
    QTreeWidget::keyPressEvent(event);
} catch (...) {
    QuyShowCaught();
}

void TZymCheckTreeView::mousePressEvent(QMouseEvent* event)
try {
    // A persistent index becomes invalid when its row is removed between press and release,
    // whereas a plain node pointer would dangle.
    pressed_ = QPersistentModelIndex();
    if (event->button() == Qt::LeftButton && event->modifiers() == Qt::NoModifier) {
        if (TZymCheckTreeNode* node = NodeAtIcon(event->position().toPoint()))
            pressed_ = indexFromItem(node);
    }
    QTreeWidget::mousePressEvent(event);
} catch (...) {
    QuyShowCaught();
}

void TZymCheckTreeView::mouseReleaseEvent(QMouseEvent* event)
try {
    TZymCheckTreeNode* pressed = pressed_.isValid() ? Node(itemFromIndex(pressed_)) : nullptr;
    pressed_ = QPersistentModelIndex();
    // The base class finishes its selection handling first. The toggle then needs the release to
    // be on the same icon as the press, so dragging off the icon cancels it.
    QTreeWidget::mouseReleaseEvent(event);
    if (pressed && event->button() == Qt::LeftButton && event->modifiers() == Qt::NoModifier &&
        NodeAtIcon(event->position().toPoint()) == pressed)
        ToggleNode(pressed);
} catch (...) {
    QuyShowCaught();
}
