/*
 * Checks small input controls by operating them directly and reading back their state: a group box
 * with a check box, a colour button and its swatch, a button tied to a combo box, and a radio
 * group. Callbacks record the order of events and what is already true when they run. The colour
 * dialog is replaced by a script that notes what it was offered and gives planned answers. The
 * custom colours and the dialog runner are shared by all colour buttons, so that test reads the
 * starting list and resets the runner at the end.
 */
#include "framework/controls/color_swatch.h"
#include "framework/controls/quy_color_button.h"
#include "framework/controls/quy_db_key_combo_box.h"
#include "framework/controls/quy_groupbox.h"
#include "framework/controls/quy_speedbutton_fuer_cb.h"
#include "framework/controls/radio_group.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QRadioButton>
#include <gtest/gtest.h>

namespace {

// Switched off by its own call, not merely through a disabled parent.
bool switchedOff(const QWidget* widget)
{
    return widget->testAttribute(Qt::WA_ForceDisabled);
}

// A check group box holding an edit, a plain group box with an edit, and a nested check group
// box with an edit.
class CheckGroupBoxTest : public ::testing::Test
{
protected:
    CheckGroupBoxTest()
    {
        group.SetCaption("Zeitraum");
        plain->setTitle("Filter");
    }

    QColor captionColor() const { return plain->palette().color(QPalette::WindowText); }

    // The group must be declared first, because the pointers below are created with it as direct
    // or indirect parent. As their Qt parent it also deletes them.
    TQuy_Groupbox group;
    QLineEdit* edit = new QLineEdit(&group);
    QGroupBox* plain = new QGroupBox(&group);
    QLineEdit* plainEdit = new QLineEdit(plain);
    TQuy_Groupbox* nested = new TQuy_Groupbox(&group);
    QLineEdit* nestedEdit = new QLineEdit(nested);
};

TEST_F(CheckGroupBoxTest, UncheckingSwitchesTheContentAndGreysPlainGroupCaptions)
{
    const QColor enabledCaption = captionColor();
    int clicks = 0;
    group.OnAfterClick = [&](TQuy_Groupbox* sender) {
        EXPECT_EQ(sender, &group);
        EXPECT_FALSE(edit->isEnabled()); // the content already followed the check box
        ++clicks;
    };

    // The box starts checked, so one click unchecks it. The callback runs after the content has
    // been switched, which is why it can already find the edit disabled.
    group.CheckBox()->click();

    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(group.Checked());
    // The edit inside the plain group box is switched itself, not only through its parent. The
    // nested check group box is switched too, but what it holds is left to it.
    for (QWidget* widget : {static_cast<QWidget*>(edit), static_cast<QWidget*>(plain),
                            static_cast<QWidget*>(plainEdit), static_cast<QWidget*>(nested)})
        EXPECT_TRUE(switchedOff(widget)) << widget->metaObject()->className();
    EXPECT_FALSE(switchedOff(nestedEdit)); // a nested check group box keeps its own content
    EXPECT_NE(captionColor(), enabledCaption);
    // The check box must stay usable while the content is off, or the user could not switch it on
    // again.
    EXPECT_TRUE(group.CheckBox()->isEnabled());

    group.SetChecked(true);
    EXPECT_TRUE(group.CheckBox()->isChecked());
    EXPECT_TRUE(edit->isEnabled());
    EXPECT_TRUE(plainEdit->isEnabled());
    EXPECT_EQ(captionColor(), enabledCaption);
}

TEST_F(CheckGroupBoxTest, DisablingUnchecksAndEnablingKeepsTheContentOffUntilChecked)
{
    // Disabling clears the check mark as well and switches the check box off by its own call.
    group.SetEnabled(false);
    EXPECT_FALSE(group.CheckBox()->isChecked());
    EXPECT_FALSE(group.AllEnabled());
    EXPECT_TRUE(switchedOff(group.CheckBox()));

    // Enabling gives back the group and its check box but not the old check mark, so the content
    // stays off until the click below.
    group.SetEnabled(true);
    EXPECT_TRUE(group.isEnabled());
    EXPECT_TRUE(group.CheckBox()->isEnabled());
    EXPECT_FALSE(group.CheckBox()->isChecked());
    EXPECT_FALSE(edit->isEnabled());

    group.CheckBox()->click();
    EXPECT_TRUE(edit->isEnabled());
}

TEST_F(CheckGroupBoxTest, CaptionSitsOnTheCheckBoxSizedToItsText)
{
    EXPECT_EQ(group.Caption(), "Zeitraum");
    EXPECT_EQ(group.CheckBox()->text(), "Zeitraum");
    EXPECT_EQ(group.CheckBox()->x(), 8);
    EXPECT_EQ(group.CheckBox()->width(),
              QFontMetrics(group.font()).horizontalAdvance("Zeitraum") + 22);
}

// Records what each dialog was offered and answers with the next planned reply.
struct DialogScript
{
    struct Reply
    {
        bool confirm;
        QColor color;
        QList<QColor> customColors;
    };
    QList<Reply> replies;
    QList<QList<QColor>> offered;

    // The returned function refers to this script, so the script must live as long as the runner
    // is set. One reply is used up per dialog, and takeFirst needs a list that is not empty. A
    // cancelled reply leaves both colour arguments untouched.
    QuyColorDialogRunner runner()
    {
        return [this](QWidget*, QColor& color, QList<QColor>& custom) {
            offered.append(custom);
            const Reply reply = replies.takeFirst();
            if (reply.confirm) {
                color = reply.color;
                custom = reply.customColors;
            }
            return reply.confirm;
        };
    }
};

TEST(ColorButtonTest, DialogTakesTheColourAndSharesCustomColoursAcrossButtons)
{
    DialogScript script;
    const QColor green(0, 128, 0);
    // The first reply cancels, so its red values must not show up anywhere. The second confirms
    // green with two custom colours, and the third only lets the second button's offer be
    // recorded.
    script.replies = {{false, Qt::red, {Qt::red}},
                      {true, green, {green, QColor(0x12, 0x34, 0x56)}},
                      {false, {}, {}}};
    QuySetColorDialogRunner(script.runner());
    const QString initialColors = QuyColorButtonCustomColors();
    TQuyColorButton first;
    TQuyColorButton second;
    EXPECT_EQ(first.size(), QSize(80, 25));
    first.SetColor(0xFFFFFF);
    QStringList events;
    first.OnBeforeDialog = [&](TQuyColorButton*) { events << "before"; };
    first.OnColorChanged = [&](TQuyColorButton*) { events << "changed"; };
    first.OnAfterDialog = [&](TQuyColorButton*) { events << "after"; };

    first.click(); // cancelled
    EXPECT_EQ(first.Color(), 0xFFFFFF);
    EXPECT_EQ(QuyColorButtonCustomColors(), initialColors);
    // Cancelling still reports the end of the dialog, but no change of colour.
    EXPECT_EQ(events, QStringList({"before", "after"}));
    ASSERT_EQ(script.offered.size(), 1);
    ASSERT_EQ(script.offered[0].size(), 6);
    EXPECT_EQ(script.offered[0][0], QColor(0xA6, 0xCA, 0xF0));

    events.clear();
    first.click(); // green confirmed
    EXPECT_EQ(first.Color(), 0x008000);
    EXPECT_EQ(events, QStringList({"before", "changed", "after"}));
    // The confirmed list of two replaces the six colours offered at first. Each is written as six
    // hex digits in the order red, green, blue: 0x12, 0x34, 0x56 becomes "123456".
    EXPECT_EQ(QuyColorButtonCustomColors(), "ColorA=008000;ColorB=123456;");

    second.click();
    EXPECT_EQ(script.offered.last(), QList<QColor>({green, QColor(0x12, 0x34, 0x56)}));
    QuySetColorDialogRunner({});
}

TEST(ColorSwatchTest, FillsInsideTheEdgeAndLeavesTheBorder)
{
    // Both corners given to QRect belong to the rectangle, so a shrink by 3 moves 10 to 13 and 50
    // to 47.
    EXPECT_EQ(QuyShrinkRect(QRect(QPoint(10, 20), QPoint(50, 60)), 3),
              QRect(QPoint(13, 23), QPoint(47, 57)));
    QuyDrawColorSwatch(nullptr, QRect(0, 0, 10, 10), "x", false, Qt::red); // no painter: nothing

    QImage image(80, 25, QImage::Format_RGB32);
    // On a white ground, a pixel the swatch leaves alone can be told from the blue filling.
    image.fill(Qt::white);
    {
        // The painter has its own scope so that it has finished with the image before the pixels
        // are read.
        QPainter painter(&image);
        QuyDrawColorSwatch(&painter, image.rect(), QString(), false, QColor(0, 0, 255));
    }
    EXPECT_EQ(image.pixelColor(0, 0), QColor(Qt::white));
    EXPECT_EQ(image.pixelColor(2, 2), QColor(0, 0, 255));
    // The last pixel of an 80 x 25 image is (79, 24), so (77, 22) lies two in from that corner, as
    // (2, 2) does from the first.
    EXPECT_EQ(image.pixelColor(77, 22), QColor(0, 0, 255));
}

TEST(SpeedButtonForComboTest, ClickHandsTheBindingToTheCallback)
{
    TQuySpeedbuttonFuerCB button;
    TQuyDBKeyComboBox combo;
    EXPECT_EQ(button.text(), "...");
    button.SetText("Müller");
    int clicks = 0;
    button.Bind(
        nullptr, &combo,
        [&](TQuySpeedbuttonFuerCB* sender) {
            EXPECT_EQ(sender->ComboBox(), &combo);
            EXPECT_EQ(sender->Kind(), 7);
            // The text set earlier is gone by the time the callback runs, so a handler starts with
            // an empty one.
            EXPECT_TRUE(sender->Text().isEmpty());
            ++clicks;
        },
        7);
    button.click();
    EXPECT_EQ(clicks, 1);
}

TEST(RadioGroupTest, ItemsFillColumnsAndTheIndexFollowsTheChoice)
{
    TRadioGroup group;
    group.SetCaption("Enter");
    group.SetItems({"nach unten", "nach rechts", "aus", "Tab"});
    group.SetColumns(2);
    auto* layout = static_cast<QGridLayout*>(group.layout());
    int row = 0, column = 0, span = 0;
    // Items run down a column before the next one starts: four items in two columns make two rows,
    // so item 2 is at the top of column 1. The spans are not needed and share one variable.
    layout->getItemPosition(layout->indexOf(group.Button(2)), &row, &column, &span, &span);
    EXPECT_EQ(QPoint(column, row), QPoint(1, 0));
    EXPECT_EQ(group.ItemIndex(), -1);

    int clicks = 0;
    group.OnClick = [&](TRadioGroup*) { ++clicks; };
    // Choosing by code is silent; only the click on a button calls OnClick.
    group.SetItemIndex(1);
    EXPECT_EQ(group.ItemIndex(), 1);
    EXPECT_EQ(clicks, 0);
    group.Button(3)->click();
    EXPECT_EQ(group.ItemIndex(), 3);
    EXPECT_EQ(clicks, 1);
    // An index beyond the four items clears the choice, so the group reports -1 as it did before
    // the first choice.
    group.SetItemIndex(9);
    EXPECT_EQ(group.ItemIndex(), -1);
}

} // namespace
