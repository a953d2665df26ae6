/*
 * Builds a small tree of one band and two leaves and toggles it, first through direct calls and
 * then through synthetic mouse and key events sent to the view. A parent's check state comes from
 * its leaves, while toggling the parent writes the new state down to them. The change signal is
 * connected after the first leaf is checked, so the recorded list starts empty and holds only what
 * the test itself causes.
 */
#include "framework/columns/check_tree_view.h"

#include <QApplication>
#include <QMouseEvent>
#include <gtest/gtest.h>

namespace {

// A parent with two leaves, the first one checked.
struct Tree
{
    Tree()
    {
        view.resize(300, 200);
        parent = view.AddNode(nullptr, "Band");
        first = view.AddNode(parent, "Name");
        second = view.AddNode(parent, "Ort");
        first->SetChecked(true);
        view.UpdateImages(parent);
        QObject::connect(&view, &TZymCheckTreeView::OnChangeCheck,
                         [this](TZymCheckTreeNode* node) { changed.append(node); });
        view.show();
    }

    void click(TZymCheckTreeNode* node, int x)
    {
        // visualItemRect answers in viewport coordinates, so both events go to the viewport and
        // not to the view. The caller picks x because the column hit decides between icon and
        // text.
        const QPoint at(x, view.visualItemRect(node).center().y());
        for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            QMouseEvent event(type, at, view.viewport()->mapToGlobal(at), Qt::LeftButton,
                              type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                              Qt::NoModifier);
            QApplication::sendEvent(view.viewport(), &event);
        }
    }

    TZymCheckTreeView view;
    TZymCheckTreeNode* parent;
    TZymCheckTreeNode* first;
    TZymCheckTreeNode* second;
    QList<TZymCheckTreeNode*> changed;
};

TEST(TZymCheckTreeView, AParentShowsItsLeavesAndPassesItsCheckDown)
{
    Tree t;
    // One checked leaf out of two gives the grayed state, and Checked() counts grayed as not
    // checked.
    EXPECT_EQ(t.parent->CheckState(), TZymCheckTreeNode::csGrayed);
    EXPECT_FALSE(t.parent->Checked());
    EXPECT_NE(t.parent->icon(0).cacheKey(), t.first->icon(0).cacheKey()) << "grey image";

    t.view.ToggleNode(t.parent);
    EXPECT_TRUE(t.first->Checked());
    EXPECT_TRUE(t.second->Checked());
    EXPECT_EQ(t.parent->icon(0).cacheKey(), t.first->icon(0).cacheKey()) << "checked image";
    EXPECT_TRUE(t.parent->isExpanded()) << "AutoMode expands a checked node";
    // Three nodes change, but the signal comes once and names the toggled node, not its leaves.
    EXPECT_EQ(t.changed, QList<TZymCheckTreeNode*>{t.parent});

    t.view.ToggleNode(t.parent);
    EXPECT_FALSE(t.first->Checked());
    EXPECT_FALSE(t.second->Checked());
    EXPECT_FALSE(t.parent->isExpanded());

    t.parent->SetChecked(false); // already its derived value: nothing below changes
    EXPECT_EQ(t.parent->CheckState(), TZymCheckTreeNode::csUnchecked);
}

TEST(TZymCheckTreeView, OnlyTheIconOrSpaceToggles)
{
    Tree t;
    // A row under a collapsed parent has no rectangle, so the expansion must come before
    // visualItemRect.
    t.parent->setExpanded(true);
    const QRect row = t.view.visualItemRect(t.second);
    t.click(t.second, row.right() - 5);
    EXPECT_FALSE(t.second->Checked()) << "a click on the text only selects";
    EXPECT_EQ(t.view.currentItem(), t.second);

    t.click(t.second, row.left() + 8);
    EXPECT_TRUE(t.second->Checked()) << "a click on the icon toggles";

    // Space acts on the current item, which the clicks above made `second`. The total of two
    // changes is the icon click plus this key; the text click adds none.
    QKeyEvent space(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, " ");
    QApplication::sendEvent(&t.view, &space);
    EXPECT_FALSE(t.second->Checked());
    EXPECT_EQ(t.changed.size(), 2);
}

} // namespace
