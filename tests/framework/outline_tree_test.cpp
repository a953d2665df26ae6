/*
 * Runs an outline tree through numbering, insertion, renaming, deletion, selection, dragging and
 * its popup menu, then checks the defaults of the drop dialog. The fixture builds a five-node
 * tree, and the tests reach nodes by number or flatten the tree into texts to compare whole
 * shapes. Node objects are handed to the tree as unique pointers and report their lifetime through
 * one shared counter. Drop tests replace the question about the drop place with a runner, which
 * has to be removed again after the test.
 */
#include "framework/controls/quy_baum.h"
#include "framework/controls/radio_group.h"
#include "framework/controls/tv_node_drop.h"

#include <QAction>
#include <QMenu>
#include <gtest/gtest.h>

namespace {

// Counts the living objects so a test sees which ones the tree freed.
class CountedObj : public TQuyBaumObj
{
public:
    // Counts through a pointer, so the counter has to outlive the objects built on it.
    CountedObj(int nr, const QString& text, int* alive) : alive_(alive)
    {
        Nr = nr;
        SetText(text);
        ++*alive_;
    }
    ~CountedObj() override { --*alive_; }

private:
    int* alive_;
};

// Three top nodes, the second with two children: A(1), B(2) [B1(3), B2(4)], C(5).
class OutlineTreeTest : public ::testing::Test
{
protected:
    // Levels are read against the current node, and an add makes the new node current. B1
    // therefore lands under B, B2 beside B1, and C with level 0 goes back to the top. Reordering
    // these calls changes the tree. Some tests call this again after Clear() to get a fresh tree
    // for the next case.
    void SetUp() override
    {
        tree.BeginUpdate();
        add(0, 1, "A");
        add(0, 2, "B");
        add(1, 3, "B1");
        add(1, 4, "B2");
        add(0, 5, "C");
        tree.EndUpdate();
    }
    // The runner is set through a free function and may capture locals of a test by reference, so
    // it must not stay installed once the test body has ended.
    void TearDown() override { QuySetNodeDropRunner({}); }

    // The tree takes ownership; the returned pointer is valid until the node is deleted or the
    // tree cleared.
    TQuyBaumObj* add(int level, int nr, const QString& text)
    {
        return tree.AddObjekt(level, std::make_unique<CountedObj>(nr, text, &alive));
    }
    TQuyBaumObj* obj(int nr) const { return TQuyBaum::ObjectOf(tree.FindByNr(nr)); }
    // Flattens the tree into texts: outline number "2.1.", text "B1" and stored level 1 give
    // "2.1.B1@1". The closing dot belongs to Gliederung.
    QStringList order()
    {
        QStringList texts;
        tree.WalkNodes([&](TQuyBaumObj* o) {
            texts << QStringLiteral("%1%2@%3").arg(o->Gliederung, o->Text()).arg(o->Ebene);
        });
        return texts;
    }
    // Compares the complete text and returns null without a match. Callers trigger the result at
    // once, so the texts have to match the menu to the letter.
    QAction* menuAction(const QString& text) const
    {
        for (QAction* action : tree.PopupMenu()->actions())
            if (action->text() == text)
                return action;
        return nullptr;
    }

    // Declared before the tree, so it is destroyed after it and the objects freed with the tree
    // can still count down.
    int alive = 0;
    TQuyBaum tree;
};

TEST_F(OutlineTreeTest, OutlineNumbersAndSavingFollowTreeOrder)
{
    EXPECT_EQ(order(), QStringList({"1.A@0", "2.B@0", "2.1.B1@1", "2.2.B2@1", "3.C@0"}));
    EXPECT_TRUE(obj(1)->IstErster);
    EXPECT_EQ(obj(3)->NaechsterNr, 4);
    EXPECT_EQ(obj(4)->VorherigerNr, 3);
    EXPECT_EQ(obj(2)->ErstesKindNr, 3);
    EXPECT_EQ(obj(2)->NaechsterNr, -1); // top nodes have no parent to find siblings through

    QList<QPair<int, int>> saved;
    // Packs number and level into one value: B1 with number 3 on level 1 gives 31, and its running
    // number is 2 because A and B precede it.
    tree.OnKnotenSpeichern = [&](TQuyBaum* sender, int level, TQuyBaumObj* o) {
        EXPECT_EQ(sender, &tree);
        saved.append({o->Nr * 10 + level, o->LfdNr});
    };
    tree.RefreshNodes();
    EXPECT_EQ(saved, (QList<QPair<int, int>>{{10, 0}, {20, 1}, {31, 2}, {41, 3}, {50, 4}}));
    EXPECT_EQ(tree.Count(), 5);
}

TEST_F(OutlineTreeTest, AddingPlacesNodesRelativeToTheSelection)
{
    struct Case
    {
        int selectedNr;
        int level;
        QString parentText; // empty: top level
        int index;
    };
    const Case cases[] = {
        {3, 1, "B", 2}, // same level: last sibling
        {1, 3, "A", 0}, // deeper: a child, one level only
        {4, 0, "", 3},  // shallower: beside the ancestor of that level
        {-1, 2, "", 3}, // no selection: end of the top level
    };
    // New numbers start at 101, apart from the fixture's 1 to 5, so that FindByNr stays
    // unambiguous.
    int nr = 100;
    for (const Case& c : cases) {
        tree.Clear();
        SetUp();
        // SetUp leaves C as the current node, so the case without a selection has to clear it
        // explicitly.
        tree.setCurrentItem(c.selectedNr < 0 ? nullptr : tree.FindByNr(c.selectedNr));
        TQuyBaumObj* added = add(c.level, ++nr, "neu");
        QTreeWidgetItem* node = added->Node();
        EXPECT_EQ(node->parent() ? node->parent()->text(0) : QString(), c.parentText)
            << c.selectedNr;
        const int index =
            node->parent() ? node->parent()->indexOfChild(node) : tree.indexOfTopLevelItem(node);
        EXPECT_EQ(index, c.index) << c.selectedNr;
        // Ebene holds the level reached, not the one asked for: level 3 under A ends up as 1.
        EXPECT_EQ(added->Ebene, TQuyBaum::LevelOf(node));
        EXPECT_EQ(tree.currentItem(), node);
    }
}

TEST_F(OutlineTreeTest, NewEntriesNumberOnAndLongTextsAreCutOnTheNode)
{
    const QString longText(300, u'x');
    tree.setCurrentItem(tree.FindByNr(3));
    // The number 0 passed in is replaced. With 1 to 5 taken this entry gets 6, and the next one
    // gets 7 because the null call in between uses up no number.
    TQuyBaumObj* sub = tree.AddUnterEintrag(std::make_unique<CountedObj>(0, longText, &alive));
    EXPECT_EQ(sub->Nr, 6);
    EXPECT_EQ(sub->Ebene, 2);
    EXPECT_EQ(sub->Node()->text(0), longText.left(255));
    EXPECT_EQ(sub->Text(), longText);
    EXPECT_EQ(tree.AddEintrag(nullptr), nullptr);
    EXPECT_EQ(tree.AddEintrag(std::make_unique<CountedObj>(0, "x", &alive))->Nr, 7);

    sub->Node()->setText(0, "umbenannt"); // as the inline editor does
    EXPECT_EQ(sub->Text(), "umbenannt");
    EXPECT_TRUE(tree.Geaendert());
}

TEST_F(OutlineTreeTest, DeletingAsksAndFreesTheSubtreeObjects)
{
    tree.setCurrentItem(tree.FindByNr(2));
    menuAction("Eintrag löschen")->trigger(); // no handler: nothing
    EXPECT_EQ(tree.Count(), 5);

    // Captured by reference, so the same handler first refuses and later agrees. Agreeing frees B
    // with B1 and B2, which leaves 5 - 3 = 2 objects.
    bool answer = false;
    tree.OnEintragDelete = [&](TQuyBaum*, TQuyBaumObj* o, bool hasChildren) {
        EXPECT_EQ(o->Nr, 2);
        EXPECT_TRUE(hasChildren);
        return answer;
    };
    tree.DeleteSelected();
    EXPECT_EQ(alive, 5);
    answer = true;
    tree.DeleteSelected();
    EXPECT_EQ(alive, 2);
    EXPECT_EQ(tree.FindByNr(3), nullptr);

    tree.Clear();
    EXPECT_EQ(alive, 0);
    EXPECT_EQ(tree.Count(), 0);
}

TEST_F(OutlineTreeTest, SelectionChangeReportsOldAndNewNode)
{
    // Starts from an empty tree so that the first add has no old node, reported as level -1 with a
    // null object. The handler is set after clearing, which keeps the clearing itself out of the
    // list.
    tree.Clear();
    QStringList changes;
    tree.OnKnotenChange = [&](TQuyBaum*, int oldLevel, TQuyBaumObj* oldObj, int newLevel,
                              TQuyBaumObj* newObj) {
        changes << QStringLiteral("%1:%2>%3:%4")
                       .arg(oldLevel)
                       .arg(oldObj ? oldObj->Text() : "-")
                       .arg(newLevel)
                       .arg(newObj->Text());
    };
    add(0, 1, "A");
    add(1, 2, "A1");
    EXPECT_EQ(changes, QStringList({"-1:->0:A", "0:A>1:A1"}));
}

TEST_F(OutlineTreeTest, DroppingMovesOnlyTheDraggedNodesLevel)
{
    struct Case
    {
        int draggedNr;
        int targetNr;
        TQuyNodeAttach mode;
        QStringList order;
    };
    // The two Eintrag modes work on the target's sibling list: B1 dropped on C as ErsterEintrag
    // goes ahead of A, and B moves from 2 to 3. The two Unter modes make the dragged node a child
    // of the target.
    const Case cases[] = {
        {3, 5, TQuyNodeAttach::VorZiel, {"1.A@0", "2.B@0", "2.1.B2@1", "3.B1@0", "4.C@0"}},
        {3, 5, TQuyNodeAttach::ErsterEintrag, {"1.B1@0", "2.A@0", "3.B@0", "3.1.B2@1", "4.C@0"}},
        {3, 1, TQuyNodeAttach::LetzterEintrag, {"1.A@0", "2.B@0", "2.1.B2@1", "3.C@0", "4.B1@0"}},
        {3, 5, TQuyNodeAttach::ErsterUnter, {"1.A@0", "2.B@0", "2.1.B2@1", "3.C@0", "3.1.B1@1"}},
        {3, 1, TQuyNodeAttach::LetzterUnter, {"1.A@0", "1.1.B1@1", "2.B@0", "2.1.B2@1", "3.C@0"}},
        // the children of a moved node keep their stored level
        {2,
         1,
         TQuyNodeAttach::LetzterUnter,
         {"1.A@0", "1.1.B@1", "1.1.1.B1@1", "1.1.2.B2@1", "2.C@0"}},
    };
    for (const Case& c : cases) {
        tree.Clear();
        SetUp();
        // Takes the place of the dialog: it writes the chosen mode through the reference, and true
        // confirms the drop.
        QuySetNodeDropRunner([&](TQuyNodeAttach& mode) {
            mode = c.mode;
            return true;
        });
        TQuyBaumObj* moved = nullptr;
        tree.OnKnotenMoved = [&](TQuyBaum*, TQuyBaumObj* o) { moved = o; };
        tree.SetDraggedNode(tree.FindByNr(c.draggedNr));
        ASSERT_TRUE(tree.DoDragOver(&tree, tree.FindByNr(c.targetNr)));
        tree.DoDragDrop(&tree, tree.FindByNr(c.targetNr));
        EXPECT_EQ(order(), c.order) << c.draggedNr << " " << int(c.mode);
        EXPECT_EQ(moved, obj(c.draggedNr));
        EXPECT_EQ(tree.SelectedObj(), moved);
    }
}

TEST_F(OutlineTreeTest, RefusedOrCancelledDropsLeaveTheTree)
{
    const QStringList before = order();
    int asked = 0;
    QuySetNodeDropRunner([&](TQuyNodeAttach&) {
        ++asked;
        return false;
    });
    tree.SetDraggedNode(tree.FindByNr(2));
    for (int targetNr : {2, 3}) // itself, its own child
        EXPECT_FALSE(tree.DoDragOver(&tree, tree.FindByNr(targetNr))) << targetNr;
    EXPECT_FALSE(tree.DoDragOver(nullptr, tree.FindByNr(1)));
    // Dropping checks the target again by itself, so a forbidden target is turned down before the
    // runner is asked.
    tree.DoDragDrop(&tree, tree.FindByNr(3));
    EXPECT_EQ(asked, 0);
    tree.DoDragDrop(&tree, tree.FindByNr(1));
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(order(), before);

    tree.OnEintragDelete = [](TQuyBaum*, TQuyBaumObj*, bool) { return true; };
    // The cancelled drop keeps B as the dragged node. Removing it takes its two children along, 5
    // - 3 = 2, and resets the dragged node.
    tree.RemoveDragged();
    EXPECT_EQ(alive, 2);
    EXPECT_EQ(tree.DraggedNode(), nullptr);
}

TEST_F(OutlineTreeTest, PopupOffersTheEntryCommands)
{
    QStringList entries;
    for (const QAction* action : tree.PopupMenu()->actions())
        entries << action->text() + u'|' + action->shortcut().toString();
    EXPECT_EQ(entries,
              QStringList({"Neuer Eintrag|Ctrl+N", "Neuer Untereintrag|Ctrl+U",
                           "Eintrag löschen|Ctrl+D", "Alles aufklappen|", "Alles zuklappen|"}));
    int added = 0;
    tree.OnNeuerUnterEintrag = [&](TQuyBaum*) { ++added; };
    menuAction("Neuer Untereintrag")->trigger();
    EXPECT_EQ(added, 1);
    menuAction("Alles aufklappen")->trigger();
    EXPECT_TRUE(tree.FindByNr(2)->isExpanded());
    menuAction("Alles zuklappen")->trigger();
    EXPECT_FALSE(tree.FindByNr(2)->isExpanded());
}

TEST(NodeDropDialogTest, OffersTheFivePlacesWithTheFirstChosen)
{
    // The trailing blanks in the title and in the first choice are part of the texts compared.
    Tam_TVNodeDrop dialog;
    EXPECT_EQ(dialog.windowTitle(), "Eintrag verschieben ");
    EXPECT_EQ(dialog.Ziel()->Items(),
              QStringList({"vor den Zieleintrag ", "zum ersten Eintrag", "zum letzten Eintrag",
                           "als erster Untereintrag", "als letzter Untereintrag"}));
    EXPECT_EQ(dialog.Ziel()->ItemIndex(), 0);
}

} // namespace
