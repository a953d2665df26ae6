#pragma once

#include <QIcon>
#include <QPersistentModelIndex>
#include <QTreeWidget>
#include <QTreeWidgetItem>
#include <functional>

// A tree whose nodes carry a three-state check box drawn as the node's icon: a leaf is checked
// or not; a parent shows checked when every leaf below it is, unchecked when none is, and grey
// otherwise. Checking a parent checks or unchecks every leaf below it. Only a click on the icon
// or Space toggles a node, so a click on the text merely selects it. The column editors of the
// list windows show bands, columns, tabs and layout items in it.

class TZymCheckTreeNode : public QTreeWidgetItem
{
public:
    enum State
    {
        csUnchecked = 0,
        csChecked = 1,
        csGrayed = 2
    };

    TZymCheckTreeNode() = default;

    bool IsLeaf() const { return childCount() == 0; }
    TZymCheckTreeNode* Child(int index) const;
    // A leaf's own flag; a parent's state from its children (2 as soon as they differ).
    int CheckState() const;
    bool Checked() const;
    // Passed down to the leaves; nothing happens when the value is the current one.
    void SetChecked(bool checked);

    // Kept for the owner.
    int ExtraValue = 0;
    QString ExtraText;

private:
    bool checked_ = false;
};

class TZymCheckTreeView : public QTreeWidget
{
    Q_OBJECT

public:
    using NodeFactory = std::function<TZymCheckTreeNode*()>;

    explicit TZymCheckTreeView(QWidget* parent = nullptr);

    // Expand a node when it gets checked, collapse it when unchecked.
    bool AutoMode() const { return autoMode_; }
    void SetAutoMode(bool on) { autoMode_ = on; }
    // Makes the nodes of AddNode; a plain TZymCheckTreeNode without one.
    void SetOnCreateNodeClass(NodeFactory factory) { factory_ = std::move(factory); }

    // A new node under the parent (top level without one), its image set.
    TZymCheckTreeNode* AddNode(TZymCheckTreeNode* parent, const QString& text);
    TZymCheckTreeNode* Node(QTreeWidgetItem* item) const;
    // The inverse of the node's Checked, images updated, then OnChangeCheck.
    void ToggleNode(TZymCheckTreeNode* node);
    // Sets the images of the node, the nodes below it and its ancestors.
    void UpdateImages(TZymCheckTreeNode* node);

Q_SIGNALS:
    void OnChangeCheck(TZymCheckTreeNode* node);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void UpdateNodeImage(TZymCheckTreeNode* node);
    void UpdateImagesDown(TZymCheckTreeNode* node);
    // The node whose icon is under the point; nullptr elsewhere.
    TZymCheckTreeNode* NodeAtIcon(const QPoint& point);

    QIcon images_[3];
    NodeFactory factory_;
    QPersistentModelIndex pressed_; // the node whose icon the left button went down on
    bool autoMode_ = true;
};
