/*
 * Keeps an outline tree in which each node owns a data object and the object points back to its
 * node and tree. Adding, deleting, moving and editing in place all end in SetGeaendert, and the
 * owner takes part through optional callbacks. Neighbour numbers and outline texts are not kept up
 * with each change: the walks recompute them from a list of the nodes in tree order, and EndUpdate
 * runs such a walk. lastNode_ and dragged_ are plain pointers to nodes, so they must be cleared
 * before their node is freed.
 */
#include "framework/controls/quy_baum.h"

#include "base/ui/qt_edge.h"
#include "framework/controls/tv_node_drop.h"

#include <QDropEvent>
#include <QMenu>
#include <QTreeWidgetItemIterator>
#include <vector>

namespace {

constexpr int MaxNodeText = 255;

// A tree node that owns its object, so removing a node frees the objects of its whole subtree.
class QuyBaumNode : public QTreeWidgetItem
{
public:
    explicit QuyBaumNode(std::unique_ptr<TQuyBaumObj> object) : object_(std::move(object))
    {
        // Tree items are not editable by default; without the flag the edit triggers of the tree
        // would do nothing.
        setFlags(flags() | Qt::ItemIsEditable);
    }
    TQuyBaumObj* object() const { return object_.get(); }

private:
    std::unique_ptr<TQuyBaumObj> object_;
};

// One number per level, each followed by "."; the number of the level counts up and the deeper
// ones are dropped.
class Outline
{
public:
    QString next(int level)
    {
        // Resizing drops deeper numbers or adds zeros for new levels before the count. Levels 0,
        // 1, 1, 0, 1 give "1.", "1.1.", "1.2.", "2.", "2.1.".
        numbers_.resize(level + 1, 0);
        ++numbers_[level];
        QString text;
        for (int number : numbers_)
            text += QString::number(number) + u'.';
        return text;
    }

private:
    std::vector<int> numbers_;
};

int nrOf(const QTreeWidgetItem* node)
{
    return node ? TQuyBaum::ObjectOf(node)->Nr : -1;
}

QTreeWidgetItem* sibling(const QTreeWidgetItem* node, int offset)
{
    QTreeWidgetItem* parent = node->parent();
    // child() returns null for an index outside the range, so the first and last child need no
    // check of their own. Top-level nodes have no parent item and get null here.
    return parent ? parent->child(parent->indexOfChild(const_cast<QTreeWidgetItem*>(node)) + offset)
                  : nullptr;
}

// A node counts as within itself; a null node is within nothing.
bool isWithin(const QTreeWidgetItem* node, const QTreeWidgetItem* ancestor)
{
    for (; node; node = node->parent())
        if (node == ancestor)
            return true;
    return false;
}

} // namespace

void TQuyBaumObj::SetText(const QString& text)
{
    text_ = text;
    // Before AddObjekt there is no node yet; the text is then only stored, and AddObjekt shows it.
    if (node_ && tree_)
        tree_->setNodeText(node_, text);
}

TQuyBaum::TQuyBaum(QWidget* parent) : QTreeWidget(parent), popup_(new QMenu(this))
{
    setHeaderHidden(true);
    setColumnCount(1);
    setDragEnabled(true);
    setAcceptDrops(true);
    setDragDropMode(QAbstractItemView::InternalMove);
    setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::SelectedClicked);

    const auto addAction = [this](const QString& text, const QKeySequence& shortcut, auto slot) {
        QAction* action = popup_->addAction(text, this, slot);
        action->setShortcut(shortcut);
        action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        // The shortcut works for the widget that holds the action, so the tree needs the action
        // too, not only the closed menu. The qualified name is needed because the lambda hides the
        // member function.
        QWidget::addAction(action);
    };
    addAction(QStringLiteral("Neuer Eintrag"), QKeySequence(Qt::CTRL | Qt::Key_N), [this] {
        if (OnNeuerEintrag)
            OnNeuerEintrag(this);
    });
    addAction(QStringLiteral("Neuer Untereintrag"), QKeySequence(Qt::CTRL | Qt::Key_U), [this] {
        if (OnNeuerUnterEintrag)
            OnNeuerUnterEintrag(this);
    });
    addAction(QStringLiteral("Eintrag löschen"), QKeySequence(Qt::CTRL | Qt::Key_D),
              [this] { DeleteSelected(); });
    addAction(QStringLiteral("Alles aufklappen"), QKeySequence(), [this] { expandAll(); });
    addAction(QStringLiteral("Alles zuklappen"), QKeySequence(), [this] { collapseAll(); });
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& pos) { popup_->popup(viewport()->mapToGlobal(pos)); });

    connect(this, &QTreeWidget::currentItemChanged, this,
            QuyGuard([this](QTreeWidgetItem* current) { knotenChange(current); }));
    // Fires for changes made by code as well as by the user; settingText_ tells them apart.
    connect(this, &QTreeWidget::itemChanged, this,
            QuyGuard([this](QTreeWidgetItem* node) { knotenEdited(node); }));
}

TQuyBaumObj* TQuyBaum::ObjectOf(const QTreeWidgetItem* node)
{
    // The cast holds because AddObjekt makes the nodes as QuyBaumNode. A plain QTreeWidgetItem put
    // in through the inherited functions would break it.
    return node ? static_cast<const QuyBaumNode*>(node)->object() : nullptr;
}

int TQuyBaum::LevelOf(const QTreeWidgetItem* node)
{
    int level = 0;
    for (const QTreeWidgetItem* p = node->parent(); p; p = p->parent())
        ++level;
    return level;
}

void TQuyBaum::setNodeText(QTreeWidgetItem* node, const QString& text)
{
    // setText on a node in the tree signals itemChanged before it returns. Without the flag,
    // knotenEdited would take that for a user's edit, write the shortened text back to the object
    // and mark the tree changed.
    settingText_ = true;
    // Only the node is cut: of a text of 300 characters it shows 255, while the object keeps all
    // 300.
    node->setText(0, text.left(MaxNodeText));
    settingText_ = false;
}

// The object must not be null. With a selection on level 2, level 3 or 5 makes a child of it, on
// level 3; level 2 appends after its last sibling; level 1 climbs to its parent and appends beside
// that; level 0 appends at the top.
TQuyBaumObj* TQuyBaum::AddObjekt(int level, std::unique_ptr<TQuyBaumObj> object)
{
    TQuyBaumObj* obj = object.get();
    obj->tree_ = this;
    // Loaded row ids raise the mark too, so NewNr does not hand out a number already in the tree.
    highestNr_ = qMax(highestNr_, obj->Nr);
    auto* node = new QuyBaumNode(std::move(object));
    obj->node_ = node;
    setNodeText(node, obj->Text());

    QTreeWidgetItem* selected = currentItem();
    if (!selected) {
        addTopLevelItem(node);
    } else if (level > LevelOf(selected)) {
        selected->addChild(node);
    } else {
        QTreeWidgetItem* anchor = selected;
        while (anchor && LevelOf(anchor) > level)
            anchor = anchor->parent();
        if (anchor && anchor->parent())
            anchor->parent()->addChild(node);
        else
            addTopLevelItem(node);
    }
    // Taken from the place the node really got, which can be less deep than the level asked for.
    obj->Ebene = LevelOf(node);
    // The next call is placed relative to this node, so adding rows in tree order with their
    // levels rebuilds the hierarchy. It also triggers OnKnotenChange, which is why Ebene is set
    // before.
    setCurrentItem(node);
    // Loading marks the tree as changed too; a loader that wants a clean start must reset this
    // afterwards.
    SetGeaendert(true);
    return obj;
}

TQuyBaumObj* TQuyBaum::AddEintrag(std::unique_ptr<TQuyBaumObj> object)
{
    if (!object)
        return nullptr;
    object->Nr = NewNr();
    const TQuyBaumObj* selected = SelectedObj();
    return AddObjekt(selected ? selected->Ebene : 0, std::move(object));
}

TQuyBaumObj* TQuyBaum::AddUnterEintrag(std::unique_ptr<TQuyBaumObj> object)
{
    if (!object)
        return nullptr;
    object->Nr = NewNr();
    const TQuyBaumObj* selected = SelectedObj();
    return AddObjekt(selected ? selected->Ebene + 1 : 0, std::move(object));
}

int TQuyBaum::NewNr()
{
    return ++highestNr_;
}

void TQuyBaum::Clear()
{
    BeginUpdate();
    // Cleared first because clear() frees the nodes they point to. highestNr_ stays, so new
    // numbers continue after the old ones.
    lastNode_ = nullptr;
    dragged_ = nullptr;
    clear();
    EndUpdate();
    SetGeaendert(true);
}

void TQuyBaum::DeleteSelected()
{
    QTreeWidgetItem* node = currentItem();
    // Deleting needs the owner's consent, so without a handler nothing is removed.
    if (!OnEintragDelete || !node)
        return;
    if (!OnEintragDelete(this, ObjectOf(node), node->childCount() > 0))
        return;
    removeNode(node);
    SetGeaendert(true);
}

void TQuyBaum::removeNode(QTreeWidgetItem* node)
{
    // Deleting a node frees its whole subtree, so a pointer to a descendant must go as well. If
    // the view then picks another current node, knotenChange reports no old node instead of
    // reading a freed one.
    if (isWithin(lastNode_, node))
        lastNode_ = nullptr;
    if (isWithin(dragged_, node))
        dragged_ = nullptr;
    delete node;
}

QList<QTreeWidgetItem*> TQuyBaum::nodesInOrder() const
{
    QList<QTreeWidgetItem*> nodes;
    // Goes depth first, parent before children, and includes collapsed nodes. The result is a
    // snapshot, so callbacks run over it must not delete nodes.
    for (QTreeWidgetItemIterator it(const_cast<TQuyBaum*>(this)); *it; ++it)
        nodes.append(*it);
    return nodes;
}

int TQuyBaum::Count() const
{
    return int(nodesInOrder().size());
}

void TQuyBaum::RefreshNodes()
{
    const QList<QTreeWidgetItem*> nodes = nodesInOrder();
    for (int i = 0; i < nodes.size(); ++i) {
        TQuyBaumObj* obj = ObjectOf(nodes.at(i));
        // Counts from 0 over the whole tree, so a parent is handed out for saving before its
        // children.
        obj->LfdNr = i;
        if (OnKnotenSpeichern)
            OnKnotenSpeichern(this, LevelOf(nodes.at(i)), obj);
    }
}

void TQuyBaum::WalkNodes(const TQuyBaumWalk& callback)
{
    if (!callback)
        return;
    Outline outline;
    const QList<QTreeWidgetItem*> nodes = nodesInOrder();
    for (QTreeWidgetItem* node : nodes) {
        TQuyBaumObj* obj = ObjectOf(node);
        // VaterNr, VorNr and NachNr are not touched here; WalkFrom sets them and in turn leaves
        // Gliederung alone.
        obj->NaechsterNr = obj->VorherigerNr = obj->ErstesKindNr = -1;
        obj->IstErster = node == nodes.first();
        const QString text = outline.next(LevelOf(node));
        if (node->parent()) {
            obj->NaechsterNr = nrOf(sibling(node, 1));
            obj->VorherigerNr = nrOf(sibling(node, -1));
        }
        obj->ErstesKindNr = nrOf(node->child(0));
        obj->Gliederung = text;
        callback(obj);
    }
}

void TQuyBaum::WalkFrom(QTreeWidgetItem* start, const TQuyBaumWalk& callback)
{
    if (!callback || !start)
        return;
    const QList<QTreeWidgetItem*> nodes = nodesInOrder();
    const int startLevel = LevelOf(start);
    // A start that is not in the tree has index -1, and the loop does not run.
    for (qsizetype i = nodes.indexOf(start); i >= 0 && i < nodes.size(); ++i) {
        QTreeWidgetItem* node = nodes.at(i);
        // The subtree ends at the first later node that is not deeper. With levels 0, 1, 2, 2, 1
        // and the second node as start, three nodes are visited.
        if (node != start && LevelOf(node) <= startLevel)
            break;
        TQuyBaumObj* obj = ObjectOf(node);
        obj->IstErster = node == nodes.first();
        // The neighbour in tree order, not the sibling: it may be the parent or the last
        // descendant of the previous sibling.
        obj->VorNr = i > 0 ? nrOf(nodes.at(i - 1)) : -1;
        obj->NachNr = i + 1 < nodes.size() ? nrOf(nodes.at(i + 1)) : -1;
        obj->VaterNr = nrOf(node->parent());
        obj->NaechsterNr = node->parent() ? nrOf(sibling(node, 1)) : -1;
        obj->VorherigerNr = node->parent() ? nrOf(sibling(node, -1)) : -1;
        obj->ErstesKindNr = nrOf(node->child(0));
        // A skipped node still has its numbers updated, and its children are still visited.
        if (!obj->Ueberspringen)
            callback(obj);
    }
}

void TQuyBaum::WalkSubtree(const TQuyBaumObj* object, const TQuyBaumWalk& callback)
{
    // The node is found by number, so if two objects share one, the first in tree order is walked.
    if (object)
        WalkFrom(FindByNr(object->Nr), callback);
}

QTreeWidgetItem* TQuyBaum::FindByNr(int nr) const
{
    for (QTreeWidgetItem* node : nodesInOrder())
        if (ObjectOf(node)->Nr == nr)
            return node;
    return nullptr;
}

TQuyBaumObj* TQuyBaum::SelectedObj() const
{
    return ObjectOf(currentItem());
}

void TQuyBaum::BeginUpdate()
{
    // Calls may nest: painting stops with the outermost call and resumes with the matching
    // EndUpdate.
    if (updating_++ == 0)
        setUpdatesEnabled(false);
}

void TQuyBaum::EndUpdate()
{
    // An empty lambda, because WalkNodes does nothing at all for a null callback. The walk runs at
    // inner levels too.
    WalkNodes([](TQuyBaumObj*) {});
    if (updating_ > 0 && --updating_ == 0)
        setUpdatesEnabled(true);
}

void TQuyBaum::SetGeaendert(bool on)
{
    geaendert_ = on;
    // Called at each change, even if the mark was already set, but not when it is reset.
    if (on && OnGeaendert)
        OnGeaendert(this);
}

void TQuyBaum::knotenChange(QTreeWidgetItem* current)
{
    if (!current)
        return;
    if (OnKnotenChange) {
        if (lastNode_)
            OnKnotenChange(this, LevelOf(lastNode_), ObjectOf(lastNode_), LevelOf(current),
                           ObjectOf(current));
        else
            OnKnotenChange(this, -1, nullptr, LevelOf(current), ObjectOf(current));
    }
    lastNode_ = current;
}

void TQuyBaum::knotenEdited(QTreeWidgetItem* node)
{
    if (settingText_)
        return;
    // SetText also writes the text back to the node, which cuts an entry that is too long.
    ObjectOf(node)->SetText(node->text(0));
    SetGeaendert(true);
}

bool TQuyBaum::DoDragOver(QObject* source, QTreeWidgetItem* target) const
{
    // The target is null over empty space. A node put into its own subtree would hang below
    // itself, cut off from the rest of the tree.
    return source == this && target && dragged_ && !isWithin(target, dragged_);
}

void TQuyBaum::DoDragDrop(QObject* source, QTreeWidgetItem* target)
{
    if (!DoDragOver(source, target))
        return;
    TQuyNodeAttach mode = TQuyNodeAttach::VorZiel;
    if (!QuyAskNodeDrop(mode))
        return;
    QTreeWidgetItem* node = dragged_;
    moveNode(node, target, mode);
    TQuyBaumObj* obj = ObjectOf(node);
    obj->Ebene = LevelOf(node);
    setCurrentItem(node);
    SetGeaendert(true);
    if (OnKnotenMoved)
        OnKnotenMoved(this, obj);
}

void TQuyBaum::moveNode(QTreeWidgetItem* node, QTreeWidgetItem* target, TQuyNodeAttach mode)
{
    const auto take = [this](QTreeWidgetItem* item) {
        if (QTreeWidgetItem* parent = item->parent())
            parent->removeChild(item);
        else
            takeTopLevelItem(indexOfTopLevelItem(item));
    };
    const auto insertBeside = [this](QTreeWidgetItem* item, QTreeWidgetItem* sibling, int index) {
        if (QTreeWidgetItem* parent = sibling->parent())
            parent->insertChild(index < 0 ? parent->childCount() : index, item);
        else
            insertTopLevelItem(index < 0 ? topLevelItemCount() : index, item);
    };
    // Must come before the index of the target is read. Moving A before C in A, B, C: with A out,
    // C has index 1 and the result is B, A, C; the old index 2 would give B, C, A.
    take(node);
    switch (mode) {
    case TQuyNodeAttach::VorZiel:
        insertBeside(node, target,
                     target->parent() ? target->parent()->indexOfChild(target)
                                      : indexOfTopLevelItem(target));
        break;
    case TQuyNodeAttach::ErsterEintrag:
        // First among the target's siblings, not its children; the -1 below appends to the same
        // row of siblings.
        insertBeside(node, target, 0);
        break;
    case TQuyNodeAttach::LetzterEintrag:
        insertBeside(node, target, -1);
        break;
    case TQuyNodeAttach::ErsterUnter:
        target->insertChild(0, node);
        break;
    case TQuyNodeAttach::LetzterUnter:
        target->addChild(node);
        break;
    }
}

void TQuyBaum::RemoveDragged()
{
    if (!dragged_)
        return;
    // DeleteSelected works on the current node, so the dragged one is selected first. The owner is
    // still asked, and the drag is forgotten even on a no.
    setCurrentItem(dragged_);
    DeleteSelected();
    dragged_ = nullptr;
}

void TQuyBaum::startDrag(Qt::DropActions supportedActions)
{
    // A drop event names only the source widget, so the node itself is remembered here.
    dragged_ = currentItem();
    QTreeWidget::startDrag(supportedActions);
}

void TQuyBaum::dragMoveEvent(QDragMoveEvent* event)
try {
    if (DoDragOver(event->source(), itemAt(event->position().toPoint())))
        event->acceptProposedAction();
    else
        event->ignore();
} catch (...) {
    QuyShowCaught();
}

void TQuyBaum::dropEvent(QDropEvent* event)
try {
    DoDragDrop(event->source(), itemAt(event->position().toPoint()));
    event->ignore(); // the move is done; the view must not move the item again
} catch (...) {
    QuyShowCaught();
}
