/*
 * Drives a group bar with synthetic mouse events and checks its geometry, toggling, copying,
 * embedded frames, scrolling and accessible entries. The fixture builds one open group, and its
 * handlers note chosen items in selected and open or close notices in events. Tests ask the bar
 * for a rectangle and click its centre, so hit testing and layout are checked against each other.
 * The expected numbers build on the item height of 16 and the bar size of 225 x 450.
 */
#include "base/errors.h"
#include "framework/controls/frame_registry.h"
#include "framework/controls/jq_group_bar.h"

#include <QAccessible>
#include <QApplication>
#include <QFrame>
#include <QMouseEvent>
#include <QScrollBar>
#include <gtest/gtest.h>

namespace {

// Sends the event directly, so the handlers have run by the time this returns. Positions are in
// the widget's own coordinates.
void mouse(QWidget& widget, QEvent::Type type, const QPoint& point)
{
    // A move is sent with no button held, so it reads as hovering and not as dragging.
    QMouseEvent event(type, QPointF(point), widget.mapToGlobal(QPointF(point)), Qt::LeftButton,
                      type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&widget, &event);
}

// A bar with an item height of 16 and a list group "Tessaro" of four items, the third hidden.
class GroupBarTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        bar.SetItemHeight(16);
        group = bar.AddGroup();
        group->SetCaption("Tessaro");
        for (const char* caption : {"Kassenbuch", "Kategorien", "versteckt", "Projekte"})
            group->AddItem()->SetCaption(caption);
        group->Item(2)->SetVisible(false);
        group->SetOpened(true);
        // The handlers are attached after the group was opened, so events starts empty and holds
        // just what a test causes.
        bar.OnSelectGroupItem = [this](TJqGroupItem* item) { selected.append(item); };
        bar.OnOpenGroup = [this](TJqGroup*) { events.append("open"); };
        bar.OnCloseGroup = [this](TJqGroup*) { events.append("close"); };
    }

    TJqGroupBar bar;
    TJqGroup* group = nullptr;
    QList<TJqGroupItem*> selected;
    QStringList events;
};

TEST_F(GroupBarTest, LayoutFollowsTheIntegerRules)
{
    EXPECT_EQ(bar.size(), QSize(225, 450));
    // Hidden items add nothing: three visible ones give 48 + 15 + 15 = 78.
    EXPECT_EQ(group->BodyRect().height(), 78) << "3 x 16 + 3 x 5 + 15";
    // A margin of 15 on both sides leaves 195 of the 225 pixels, and the caption is 25 high.
    EXPECT_EQ(group->CaptionRect(), QRect(15, 15, 225 - 30, 25));
    EXPECT_EQ(group->GroupRect(), QRect(0, 0, 225, 15 + 25 + 78));
    // The caption ends at x = 210; an arrow 16 wide with a gap of 3 starts at 191, and 4 below the
    // caption's top.
    EXPECT_EQ(group->ArrowRect(), QRect(210 - 16 - 3, 15 + 4, 16, 16));
    EXPECT_EQ(group->CaptionTextRect().topLeft(), QPoint(25, 18));
    // The body starts at 15 + 25 = 40 and the first text 10 below that. Rows then follow every 16
    // + 5 = 21 pixels.
    EXPECT_EQ(group->Item(0)->TextRect().topLeft(), QPoint(20, 40 + 10));
    EXPECT_EQ(group->Item(1)->TextRect().top(), 50 + 21);
    EXPECT_EQ(group->Item(3)->TextRect().top(), 50 + 42) << "the hidden item takes no row";
    // QRect::right() is one less than left plus width, hence the + 1 to get the real edge.
    EXPECT_LE(group->Item(0)->TextRect().right() + 1, 210 - 5);

    TJqGroup* empty = bar.AddGroup();
    empty->SetOpened(true);
    // An open group without items still gets a body of one item height plus 20, which is 36.
    EXPECT_EQ(empty->BodyRect().height(), 16 + 20);
    EXPECT_EQ(empty->GroupRect().top(), 118);
    TJqGroup* third = bar.AddGroup();
    // Both new groups are empty, one open and one closed, and both vanish; the total falls back to
    // the first group's 118 plus 15.
    bar.SetHideEmptyGroups(true);
    EXPECT_FALSE(bar.IsGroupShown(empty));
    EXPECT_FALSE(bar.IsGroupShown(third));
    EXPECT_EQ(bar.TotalHeight(), 118 + 15);

    struct Clamp
    {
        int set, gutter, caption;
    };
    // The gutter is held within 0 to 50 and the caption height within 20 to 40, so 60 becomes 50
    // and 40, while 10 is kept for the gutter but raised to 20 for the caption.
    for (const Clamp c : {Clamp{60, 50, 40}, Clamp{-5, 0, 20}, Clamp{10, 10, 20}}) {
        bar.SetGutterWidth(c.set);
        bar.SetGroupCaptionHeight(c.set);
        EXPECT_EQ(bar.GutterWidth(), c.gutter);
        EXPECT_EQ(bar.GroupCaptionHeight(), c.caption);
    }
}

TEST_F(GroupBarTest, OnlyTheArrowTogglesAndOnlyEnabledItemsAreChosen)
{
    mouse(bar, QEvent::MouseButtonPress, group->Item(1)->TextRect().center());
    ASSERT_EQ(selected.size(), 1);
    EXPECT_EQ(selected[0], group->Item(1));

    // A click on the caption text must leave the group open; the arrow's rectangle is what
    // toggles.
    mouse(bar, QEvent::MouseButtonPress, group->CaptionTextRect().center());
    EXPECT_TRUE(group->Opened());
    mouse(bar, QEvent::MouseButtonPress, group->ArrowRect().center());
    EXPECT_FALSE(group->Opened());
    mouse(bar, QEvent::MouseButtonPress, group->ArrowRect().center());
    EXPECT_EQ(events, QStringList({"close", "open"}));

    // A disabled item neither lights up under the mouse nor is chosen, so selected still holds the
    // one entry from the first click.
    group->Item(0)->SetEnabled(false);
    mouse(bar, QEvent::MouseMove, group->Item(0)->TextRect().center());
    mouse(bar, QEvent::MouseButtonPress, group->Item(0)->TextRect().center());
    EXPECT_FALSE(group->Item(0)->Hot());
    EXPECT_EQ(selected.size(), 1);
    mouse(bar, QEvent::MouseMove, group->Item(1)->TextRect().center());
    EXPECT_TRUE(group->Item(1)->Hot());
    // This point lies outside the items, so moving there takes the highlight off again.
    mouse(bar, QEvent::MouseMove, QPoint(1, 1));
    EXPECT_FALSE(group->Item(1)->Hot());

    group->SetEnabled(false);
    EXPECT_FALSE(group->Item(3)->Enabled());
    mouse(bar, QEvent::MouseButtonPress, group->ArrowRect().center());
    EXPECT_TRUE(group->Opened()) << "a disabled group does not toggle";
    // Enabling one item enables its whole group, and with it item 0, which had been disabled on
    // its own earlier.
    group->Item(3)->SetEnabled(true);
    EXPECT_TRUE(group->Enabled());
    EXPECT_TRUE(group->Item(0)->Enabled());
}

TEST_F(GroupBarTest, AssignCopiesGroupsSettingsAndEvents)
{
    bar.SetGutterWidth(10);
    group->Item(1)->Identifier = "7";
    TJqGroupBar copy;
    copy.Assign(bar);
    ASSERT_EQ(copy.GroupCount(), 1);
    TJqGroup* copied = copy.Group(0);
    EXPECT_EQ(copied->Caption(), "Tessaro");
    EXPECT_TRUE(copied->Opened());
    EXPECT_EQ(copied->BodyRect(), group->BodyRect());
    EXPECT_FALSE(copied->Item(2)->Visible());
    // The copy carries the handler too, so a click on it lands in this fixture's list. The chosen
    // item has the copied Identifier but belongs to the copied group, which shows that items are
    // new objects and not shared.
    mouse(copy, QEvent::MouseButtonPress, copied->Item(1)->TextRect().center());
    ASSERT_EQ(selected.size(), 1);
    EXPECT_EQ(selected[0]->Identifier, "7");
    EXPECT_EQ(selected[0]->Group(), copied);
}

TEST_F(GroupBarTest, FramesComeFromTheRegistry)
{
    TJqGroup* frameGroup = bar.AddGroup();
    frameGroup->Contents = TGroupContents::gcFrame;
    frameGroup->FrameClass = "Tam_frUnbekannt";
    // The message is compared as well as the type, so EXPECT_THROW would not be enough here.
    try {
        frameGroup->SetOpened(true);
        FAIL() << "no exception";
    } catch (const QuyException& e) {
        EXPECT_EQ(e.message(), "Unable to create an instance of the Tam_frUnbekannt class");
    }
    // A failed opening leaves the group closed, so the same group can be tried again below with
    // another class name.
    EXPECT_FALSE(frameGroup->Opened());

    // This name is registered, but its factory returns a plain widget and not a QFrame, and that
    // is refused as well.
    QuyRegisterFrameClass("Tam_frKeinFrame", [](QWidget* parent) { return new QWidget(parent); });
    frameGroup->FrameClass = "Tam_frKeinFrame";
    EXPECT_THROW(frameGroup->SetOpened(true), QuyException);

    QuyRegisterFrameClass("Tam_frInfo", [](QWidget* parent) {
        auto* frame = new QFrame(parent);
        frame->resize(100, 60);
        return frame;
    });
    frameGroup->FrameClass = "Tam_frInfo";
    frameGroup->SetOpened(true);
    ASSERT_NE(frameGroup->Frame(), nullptr);
    // The body takes its height from the frame (60), while the frame's width of 100 gives way to
    // the body's width.
    EXPECT_EQ(frameGroup->BodyRect().height(), 60);
    EXPECT_EQ(frameGroup->Frame()->geometry(),
              QRect(frameGroup->BodyRect().topLeft(), QSize(frameGroup->BodyRect().width(), 60)));
    // Registrations outlast the bar and the test, so the names are taken out again.
    for (const char* name : {"Tam_frKeinFrame", "Tam_frInfo"})
        QuyUnregisterFrameClass(name);
}

TEST_F(GroupBarTest, ScrollRangeFollowsTheContent)
{
    bar.resize(225, 200);
    // The bar is never shown, so isVisible() would be false in either case; isHidden() tells
    // whether it was hidden on purpose.
    EXPECT_TRUE(bar.ScrollBar()->isHidden()) << "118 + 15 fits";
    for (int i = 0; i < 3; ++i) {
        TJqGroup* more = bar.AddGroup();
        more->AddItem()->SetCaption("Eintrag");
        more->SetOpened(true); // 15 + 25 + 16 + 5 + 15 = 76 each
    }
    // b = 118 + 3 x 76 + 15 = 361 >= 200
    EXPECT_FALSE(bar.ScrollBar()->isHidden());
    // The range is the content minus the visible height: 361 - 200 = 161. Integer division then
    // gives steps of 10 and 20.
    EXPECT_EQ(bar.ScrollBar()->maximum(), 161);
    EXPECT_EQ(bar.ScrollBar()->singleStep(), 161 / 16);
    EXPECT_EQ(bar.ScrollBar()->pageStep(), 161 / 8);

    bar.ScrollBar()->setValue(161);
    EXPECT_EQ(group->GroupRect().top(), -161);
    // Closing the last group removes its body of 16 + 5 + 15 = 36.
    bar.Group(3)->SetOpened(false); // content ends 36 above the bottom while scrolled down
    EXPECT_EQ(bar.ScrollBar()->maximum(), 161 - 36);
    // The position shrinks with the range from 161 to 125, so no blank strip is left under the
    // content. The single step is now 125 / 32 = 3.
    EXPECT_EQ(bar.ScrollBar()->value(), 161 - 36);
    EXPECT_EQ(bar.ScrollBar()->singleStep(), (161 - 36) / 32);
}

} // namespace

// Assistive technology reads the drawn captions and items, and a click where an item is said to
// be chooses that item.
TEST_F(GroupBarTest, AccessibleEntriesNameAndPlaceWhatIsDrawn)
{
    // This group is never opened, so its caption is expected among the entries but its item is
    // not.
    TJqGroup* closed = bar.AddGroup();
    closed->SetCaption("Wartung");
    closed->AddItem()->SetCaption("Tessaro leeren");

    QAccessibleInterface* list = QAccessible::queryAccessibleInterface(&bar);
    ASSERT_NE(list, nullptr);
    QStringList names;
    for (int i = 0; i < list->childCount(); ++i)
        names.append(list->child(i)->text(QAccessible::Name));
    EXPECT_EQ(names, QStringList({"Tessaro", "Kassenbuch", "Kategorien", "Projekte", "Wartung"}))
        << "hidden items and the items of a closed group are left out";

    // The children form one flat list of captions and items. Entry 3 is the group's Item(3)
    // because the caption adds one place and the hidden item takes one away.
    QAccessibleInterface* projekte = list->child(3);
    EXPECT_EQ(projekte->role(), QAccessible::ListItem);
    EXPECT_EQ(list->child(4)->role(), QAccessible::Heading);
    EXPECT_FALSE(list->child(4)->state().expanded);
    // Accessible rectangles are in screen coordinates, so the item's corner is mapped out here and
    // the click point is mapped back below.
    EXPECT_EQ(projekte->rect(), QRect(bar.mapToGlobal(group->Item(3)->TextRect().topLeft()),
                                      group->Item(3)->TextRect().size()));
    const QPoint inside = bar.mapFromGlobal(projekte->rect().center());
    mouse(bar, QEvent::MouseButtonPress, inside);
    ASSERT_EQ(selected.size(), 1);
    EXPECT_EQ(selected.first()->Caption(), "Projekte");
}
