#pragma once

#include <QTreeWidget>
#include <functional>
#include <memory>

class QMenu;
enum class TQuyNodeAttach;
class TQuyBaum;

// The object behind one node of an outline tree: number, text, level, and the neighbours'
// numbers as the last walk found them (-1 for none).
class TQuyBaumObj
{
public:
    virtual ~TQuyBaumObj() = default;

    QString Text() const { return text_; }
    // Also shows the text on the node.
    void SetText(const QString& text);
    TQuyBaum* Tree() const { return tree_; }
    QTreeWidgetItem* Node() const { return node_; }

    int Nr = 0;    // row id of a loaded entry, running number of a new one
    int LfdNr = 0; // position in tree order, set when saving
    int Ebene = 0; // level, 0 at the top
    QString Gliederung;
    int VaterNr = -1;
    int NaechsterNr = -1;
    int VorherigerNr = -1;
    int VorNr = -1;
    int NachNr = -1;
    int ErstesKindNr = -1;
    bool IstErster = false;
    bool Ueberspringen = false; // left out of WalkFrom callbacks

private:
    friend class TQuyBaum;
    QString text_;
    TQuyBaum* tree_ = nullptr;
    QTreeWidgetItem* node_ = nullptr;
};

// A tree whose nodes own TQuyBaumObj objects: an owner loads a hierarchy from rows, the user adds,
// deletes, renames and moves entries, and the owner writes the rows back in tree order.
class TQuyBaum : public QTreeWidget
{
    Q_OBJECT

public:
    using TQuyBaumWalk = std::function<void(TQuyBaumObj* object)>;

    explicit TQuyBaum(QWidget* parent = nullptr);

    // Takes the object and inserts its node relative to the selection at the level (never more
    // than one level below the selection); selects the node. Returns the object.
    TQuyBaumObj* AddObjekt(int level, std::unique_ptr<TQuyBaumObj> object);
    // A new entry beside the selection (level 0 without one), with a new number.
    TQuyBaumObj* AddEintrag(std::unique_ptr<TQuyBaumObj> object);
    // A new entry one level below the selection (level 0 without one), with a new number.
    TQuyBaumObj* AddUnterEintrag(std::unique_ptr<TQuyBaumObj> object);
    // The highest number seen plus 1, which becomes the highest.
    int NewNr();
    // Removes every node and frees their objects.
    void Clear();
    // Asks OnEintragDelete; on yes removes the node with its children and frees their objects.
    void DeleteSelected();
    // Numbers the objects in tree order (LfdNr) and hands each to OnKnotenSpeichern.
    void RefreshNodes();
    // Updates every object's neighbours and outline number, then calls back.
    void WalkNodes(const TQuyBaumWalk& callback);
    // Updates the neighbours of the node and its subtree, then calls back for each one not
    // marked Ueberspringen.
    void WalkFrom(QTreeWidgetItem* start, const TQuyBaumWalk& callback);
    void WalkSubtree(const TQuyBaumObj* object, const TQuyBaumWalk& callback);
    QTreeWidgetItem* FindByNr(int nr) const;
    TQuyBaumObj* SelectedObj() const;
    QTreeWidgetItem* FirstNode() const { return topLevelItem(0); }
    int Count() const;
    void BeginUpdate();
    // Walks the nodes so every object's neighbours and outline are current.
    void EndUpdate();
    bool Geaendert() const { return geaendert_; }
    void SetGeaendert(bool on);

    static TQuyBaumObj* ObjectOf(const QTreeWidgetItem* node);
    static int LevelOf(const QTreeWidgetItem* node);

    // Drag and drop, also for other controls' handlers: a node may be dropped on any node but
    // itself and its own subtree; the drop asks where to put it.
    bool DoDragOver(QObject* source, QTreeWidgetItem* target) const;
    void DoDragDrop(QObject* source, QTreeWidgetItem* target);
    // Deletes the dragged node (dropped outside the tree) through DeleteSelected.
    void RemoveDragged();
    QTreeWidgetItem* DraggedNode() const { return dragged_; }
    void SetDraggedNode(QTreeWidgetItem* node) { dragged_ = node; }

    QMenu* PopupMenu() const { return popup_; }

    std::function<void(TQuyBaum* sender, int altesLevel, TQuyBaumObj* alterKnoten, int neuesLevel,
                       TQuyBaumObj* neuerKnoten)>
        OnKnotenChange;
    std::function<void(TQuyBaum* sender, TQuyBaumObj* knoten)> OnKnotenMoved;
    std::function<void(TQuyBaum* sender, int level, TQuyBaumObj* knoten)> OnKnotenSpeichern;
    std::function<void(TQuyBaum* sender)> OnNeuerEintrag;
    std::function<void(TQuyBaum* sender)> OnNeuerUnterEintrag;
    // True to delete.
    std::function<bool(TQuyBaum* sender, TQuyBaumObj* knoten, bool hasChildren)> OnEintragDelete;
    std::function<void(TQuyBaum* sender)> OnGeaendert;

protected:
    void startDrag(Qt::DropActions supportedActions) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    friend class TQuyBaumObj;
    void setNodeText(QTreeWidgetItem* node, const QString& text);
    QList<QTreeWidgetItem*> nodesInOrder() const;
    void knotenChange(QTreeWidgetItem* current);
    void knotenEdited(QTreeWidgetItem* node);
    void removeNode(QTreeWidgetItem* node);
    void moveNode(QTreeWidgetItem* node, QTreeWidgetItem* target, TQuyNodeAttach mode);

    QMenu* popup_;
    int highestNr_ = 0;
    int updating_ = 0;
    bool geaendert_ = false;
    bool settingText_ = false;
    QTreeWidgetItem* lastNode_ = nullptr;
    QTreeWidgetItem* dragged_ = nullptr;
};
