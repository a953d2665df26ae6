/*
 * Operates the vertical grid by keyboard over a one-record memory table and checks rows, column
 * widths, editing and focus. Each field is a row, with its label in column 0 and its value in
 * column 1. Typed text is first held as pending and reaches the field when the row is left; a
 * refused or dropped text never does. Most editing tests go through typeInto, which leaves the
 * editor open so that the test can send the key that ends it.
 */
#include "base/db/mem_table.h"
#include "framework/recordview/vertical_grid.h"
#include "tests/framework/key_input.h"
#include "tests/support/recording_message_sink.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <gtest/gtest.h>

using namespace vt::test;

namespace {

// Delivers the event straight to the widget and returns when it has been handled. An edit inserts
// the text argument, so the code may be any letter key.
void key(QWidget* target, int code, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
         const QString& text = {})
{
    QKeyEvent press(QEvent::KeyPress, code, modifiers, text);
    QApplication::sendEvent(target, &press);
}

// A window with an edit before and after the grid, over one record NAME, ORT, ANZAHL.
class VerticalGridTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        table.addField({.name = "NAME", .size = 20});
        table.addField({.name = "ORT", .size = 20});
        table.addField({.name = "ANZAHL", .type = fb::FieldType::Integer});
        table.open();
        table.append();
        table.fieldByName("NAME").setAsString("Kita Nord");
        table.post();
        // The order of creation sets the tab order, which decides where the focus goes when the
        // grid is left.
        before = new QLineEdit(&window);
        grid = new TZymDBVerticalGrid(&window);
        after = new QLineEdit(&window);
        before->setGeometry(0, 0, 100, 20);
        grid->setGeometry(0, 30, 300, 200);
        after->setGeometry(0, 240, 100, 20);
        grid->SetDataSource(&table);
        // The window has to be active, or focusWidget() would not report the focus set next.
        showActive(&window);
        grid->setFocus();
    }
    // Item views put their editors into the viewport. An editor that was closed may linger there
    // hidden, so visibility picks the current one, and null means none is open.
    QLineEdit* editor() const
    {
        for (QLineEdit* edit : grid->viewport()->findChildren<QLineEdit*>()) {
            if (edit->isVisible())
                return edit;
        }
        return nullptr;
    }
    int row() const { return grid->currentIndex().row(); }
    void typeInto(int r, const QString& text)
    {
        grid->setCurrentIndex(grid->model()->index(r, 1));
        key(grid, Qt::Key_F2);
        ASSERT_NE(editor(), nullptr);
        // Selecting everything makes the key replace the old value instead of adding to it. An
        // empty text cannot be typed, so Backspace deletes the selection.
        editor()->selectAll();
        if (text.isEmpty())
            key(editor(), Qt::Key_Backspace);
        else
            key(editor(), Qt::Key_A, Qt::NoModifier, text);
    }

    // Declared before the window, so it outlives the grid, which the window owns.
    TZymMemTable table;
    QWidget window;
    QLineEdit* before;
    TZymDBVerticalGrid* grid;
    QLineEdit* after;
};

TEST_F(VerticalGridTest, RowsFollowTheFieldsUnlessDesigned)
{
    ASSERT_EQ(grid->RowCount(), 3);
    EXPECT_EQ(grid->model()->index(0, 0).data().toString(), "NAME");
    EXPECT_EQ(grid->model()->index(0, 1).data().toString(), "Kita Nord");
    table.close();
    EXPECT_EQ(grid->RowCount(), 0);
    EXPECT_EQ(grid->model()->rowCount(), 1) << "one empty row without fields";

    TZymDBVerticalGrid designed;
    // A designed row is kept through opening and closing the table, where automatic rows come and
    // go with the fields.
    designed.AddRow("ORT", "Wohnort");
    designed.SetDataSource(&table);
    table.open();
    table.close();
    ASSERT_EQ(designed.RowCount(), 1);
    EXPECT_EQ(designed.DisplayLabel(0), "Wohnort");
}

TEST_F(VerticalGridTest, WidthsKeepTheirRatioAndRefuseTinyValues)
{
    grid->SetGridOptions(TZymDBVerticalGrid::Options(TZymDBVerticalGrid::vgoTitle) |
                         TZymDBVerticalGrid::vgoLabel | TZymDBVerticalGrid::vgoAutoWidth);
    grid->ColFix.SetWidth(100); // the data column takes the rest
    // These 6 pixels belong to neither column, so in a grid 300 wide the data column gets 300 -
    // 100 - 6 = 194.
    const int a = 3 * 1 + 3;
    EXPECT_EQ(grid->ColData.Width(), 300 - 100 - a);
    grid->ColFix.SetWidth(10);
    EXPECT_EQ(grid->ColFix.Width(), 100) << "10 or less is refused";
    grid->resize(600, 200);
    // Resizing shares the new space in the old ratio: 594 * 100 / 294 is 202 in whole numbers, and
    // the data column gets the other 392.
    EXPECT_EQ(grid->ColFix.Width(), (600 - a) * 100 / (300 - a));
    EXPECT_EQ(grid->ColFix.Width() + grid->ColData.Width() + a, 600);

    grid->SetGridOptions(TZymDBVerticalGrid::vgoLabel); // fixed widths: scaling shows
    grid->ColFix.SetWidth(100);
    grid->ColData.SetWidth(150);
    // The second call must change nothing: 100 becomes 150 and stays there instead of growing to
    // 225.
    for (int twice = 0; twice < 2; ++twice)
        grid->ScaleBy(3, 2);
    EXPECT_EQ(grid->ColFix.Width(), 150) << "scaled once";
    EXPECT_EQ(grid->ColData.Width(), 225);
    EXPECT_EQ(grid->DefaultRowHeight(), 27);
}

TEST_F(VerticalGridTest, EnterMovesAndEscDropsThePendingText)
{
    // Return both writes the value and moves on, here from row 1 to row 2.
    typeInto(1, "Köln");
    key(editor(), Qt::Key_Return);
    EXPECT_EQ(table.fieldByName("ORT").asString(), "Köln");
    EXPECT_EQ(row(), 2);
    typeInto(2, "5");
    key(editor(), Qt::Key_Return, Qt::ShiftModifier);
    EXPECT_EQ(table.fieldByName("ANZAHL").asInteger(), 5);
    EXPECT_EQ(row(), 1) << "Shift+Enter moves up";

    typeInto(0, "Kita Süd");
    // Until a key commits it, the text exists in the grid alone. Escape discards it, PendingRow
    // falls back to -1 and the field keeps its value.
    EXPECT_EQ(grid->PendingText(), "Kita Süd");
    key(editor(), Qt::Key_Escape);
    EXPECT_EQ(grid->PendingRow(), -1);
    EXPECT_EQ(table.fieldByName("NAME").asString(), "Kita Nord");
}

TEST_F(VerticalGridTest, ARefusedValueKeepsTheRowAndTheText)
{
    recordedMessages().clear();
    // ANZAHL is an integer field and cannot take this word. The user gets one message, stays in
    // the row and still sees the typed text to correct it.
    typeInto(2, "zwölf");
    key(editor(), Qt::Key_Return);
    EXPECT_EQ(recordedMessages().count(), 1);
    EXPECT_EQ(row(), 2);
    EXPECT_EQ(grid->PendingRow(), 2);
    EXPECT_EQ(grid->model()->index(2, 1).data().toString(), "zwölf");
    // Called from code, the same refusal arrives as an exception, so a caller cannot carry on as
    // if the value were written.
    EXPECT_ANY_THROW(grid->WritePendingEdit());
}

TEST_F(VerticalGridTest, LeavesAtTheEndsAndAfterNullsWithExitAfterNull)
{
    grid->setCurrentIndex(grid->model()->index(0, 1));
    // There is no row above, so the focus passes to the previous widget while the current row
    // stays 0.
    key(grid, Qt::Key_Up);
    EXPECT_EQ(QApplication::focusWidget(), before);
    EXPECT_EQ(row(), 0);

    grid->setFocus();
    grid->setCurrentIndex(grid->model()->index(2, 1));
    key(grid, Qt::Key_Down);
    EXPECT_EQ(QApplication::focusWidget(), after);

    grid->ExitAfterNull = true;
    grid->setFocus();
    typeInto(0, ""); // NAME has a value: stays in the grid
    key(editor(), Qt::Key_Down);
    // The focus may sit on the grid or on an editor inside it, and both count as staying.
    EXPECT_TRUE(grid->hasFocus() || grid->isAncestorOf(QApplication::focusWidget()));
    EXPECT_EQ(row(), 1);
    typeInto(1, ""); // ORT and ANZAHL are empty
    // Row 2 still lies below, but with nothing filled in from here on, Down leaves the grid at
    // once.
    key(editor(), Qt::Key_Down);
    EXPECT_EQ(QApplication::focusWidget(), after);
}

} // namespace
