/*
 * Checks a grid column that shows a one-character field as a check box, along with titles, Enter
 * and row colours. The field text is matched against the column's two check values to get a state,
 * and state, AllowGrayed and ReadOnly together choose the picture. Mouse and key events are sent
 * straight to the widgets, and the outcome is read back from the table behind the grid.
 */
#include "base/db/mem_table.h"
#include "framework/controls/zym_db_grid.h"
#include "framework/models/data_set_model.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <gtest/gtest.h>

namespace {

// Address groups with a one-character selection field, as the address frame shows them.
class ZymDbGridTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        table.addField({.name = "SELECT", .size = 1});
        table.addField({.name = "GRUPPE", .size = 20});
        table.addField({.name = "BEZ", .size = 40});
        table.open();
        // One row per case: true value, false value, a foreign text and NULL. The empty entry is
        // not written, so that field stays NULL.
        for (const char* select : {"J", "N", "X", ""}) {
            table.append();
            if (*select)
                table.fieldByName("SELECT").setAsString(QLatin1String(select));
            table.fieldByName("GRUPPE").setAsString("G");
            table.post();
        }
        table.first();
        grid.resize(400, 300);
        grid.SetDataSource(&table);
        check = grid.AddColumn("SELECT", "Auswahl");
        check->CheckBox = true;
        check->CheckValueTrue = "J";
        check->CheckValueFalse = "N";
        grid.AddColumn("GRUPPE", "Adress;gruppe");
        grid.AddColumn("BEZ", "Adressgruppenbezeichnung");
        grid.show();
    }
    // dx shifts the click sideways from the middle of the check cell. The events go to the
    // viewport, where an item view takes its mouse input.
    void click(int row, int dx, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        const QRect cell = grid.visualRect(grid.model()->index(row, 0));
        const QPoint at(cell.center().x() + dx, cell.center().y());
        QMouseEvent press(QEvent::MouseButtonPress, at, grid.viewport()->mapToGlobal(at),
                          Qt::LeftButton, Qt::LeftButton, modifiers);
        QApplication::sendEvent(grid.viewport(), &press);
        QMouseEvent release(QEvent::MouseButtonRelease, at, grid.viewport()->mapToGlobal(at),
                            Qt::LeftButton, Qt::NoButton, modifiers);
        QApplication::sendEvent(grid.viewport(), &release);
    }
    void key(int code)
    {
        QKeyEvent press(QEvent::KeyPress, code, Qt::NoModifier,
                        code == Qt::Key_Space ? QStringLiteral(" ") : QString());
        QApplication::sendEvent(&grid, &press);
    }
    // Moves the table to the row, counted from 0, so the current record may be a different one
    // afterwards.
    QString selectOf(int row)
    {
        table.setRecNo(row);
        return table.fieldByName("SELECT").asString();
    }

    // Declared before the grid so that it is destroyed after it, since the grid is given a pointer
    // to it.
    TZymMemTable table;
    TZymDbGrid grid;
    TZymGridColumn* check;
};

TEST_F(ZymDbGridTest, StatesAndPicturesFollowTheCheckValues)
{
    using S = TZymGridColumn;
    const S::CheckState states[] = {S::Ticked, S::Unticked, S::Grey, S::Grey};
    // X and NULL have the state grey, but it is drawn only with AllowGrayed; otherwise they look
    // unticked. Picture 3 serves twice, as grey and as read-only ticked.
    const int plain[] = {1, 0, 0, 0};
    const int grayed[] = {1, 0, 3, 3};
    const int readOnly[] = {3, 2, 2, 2};
    for (int row = 0; row < 4; ++row) {
        EXPECT_EQ(grid.CheckState(check, row), states[row]) << row;
        EXPECT_EQ(grid.PictureIndex(check, row), plain[row]) << row;
        check->AllowGrayed = true;
        EXPECT_EQ(grid.PictureIndex(check, row), grayed[row]) << row;
        check->AllowGrayed = false;
        check->SetReadOnly(true);
        EXPECT_EQ(grid.PictureIndex(check, row), readOnly[row]) << row;
        check->SetReadOnly(false);
    }
    check->CheckValueTrue.clear(); // every text is ticked then, NULL is not
    EXPECT_EQ(grid.PictureIndex(check, 2), 1);
    EXPECT_EQ(grid.PictureIndex(check, 3), 0);

    check->SetReadOnly(true);
    check->SetClickTyp(S::ctAlways);
    EXPECT_FALSE(check->ReadOnly()) << "ctAlways clears ReadOnly";
}

TEST_F(ZymDbGridTest, AClickNearTheCentreToggles)
{
    click(0, 0);
    EXPECT_EQ(selectOf(0), "N");
    click(1, 20);
    EXPECT_EQ(selectOf(1), "N") << "outside the picture";
    click(1, 5, Qt::ControlModifier);
    EXPECT_EQ(selectOf(1), "N") << "Ctrl+click";
    click(1, -5);
    EXPECT_EQ(selectOf(1), "J");

    QList<TZymGridColumn*> clicked;
    // With a handler set the grid only reports the click and leaves the field alone, so J stays J.
    grid.OnCheckBoxClick = [&clicked](TZymGridColumn* column) { clicked.append(column); };
    click(1, 0);
    EXPECT_EQ(clicked, QList<TZymGridColumn*>{check});
    EXPECT_EQ(selectOf(1), "J") << "the handler decides";
}

TEST_F(ZymDbGridTest, AReadOnlyGridTogglesOnlyAlwaysColumns)
{
    grid.SetReadOnly(true);
    grid.setSelectionBehavior(QAbstractItemView::SelectRows);
    // The current cell is in column 1, not in the check column; with rows selected as a whole,
    // Space still reaches the check box of the row.
    grid.setCurrentIndex(grid.model()->index(0, 1));
    key(Qt::Key_Space);
    EXPECT_EQ(selectOf(0), "J");
    check->SetClickTyp(TZymGridColumn::ctAlways);
    grid.setCurrentIndex(grid.model()->index(0, 1));
    key(Qt::Key_Space);
    EXPECT_EQ(selectOf(0), "N");
}

TEST_F(ZymDbGridTest, TitlesEnterAndRowColours)
{
    // With two title lines a semicolon becomes the line break; a title without one is filled up
    // with a blank second line.
    grid.SetTitelRowHeight(2);
    EXPECT_EQ(grid.model()->headerData(1, Qt::Horizontal).toString(), "Adress\ngruppe");
    EXPECT_EQ(grid.model()->headerData(2, Qt::Horizontal).toString(),
              "Adressgruppenbezeichnung\n ");
    for (int ignored : {0, 6}) {
        grid.SetTitelRowHeight(ignored);
        EXPECT_EQ(grid.TitelRowHeight(), 2);
    }

    // Enter walks to the right and from the last column to the first of the next row: (0,1),
    // (0,2), (1,0).
    grid.setCurrentIndex(grid.model()->index(0, 1));
    key(Qt::Key_Return);
    EXPECT_EQ(grid.currentIndex().column(), 2);
    key(Qt::Key_Return);
    EXPECT_EQ(grid.currentIndex(), grid.model()->index(1, 0));

    grid.SetAutoColor2(true);
    const QColor silver(192, 192, 192);
    for (int row = 0; row < 4; ++row)
        EXPECT_EQ(grid.model()->index(row, 1).data(Qt::BackgroundRole).value<QColor>() == silver,
                  row % 2 == 1)
            << row;
    grid.OnCellColor = [](TZymDbGrid*, fb::Field* field, QColor& background, QColor&) {
        if (field->name() == "BEZ")
            background = Qt::yellow;
    };
    EXPECT_EQ(grid.model()->index(0, 2).data(Qt::BackgroundRole).value<QColor>(),
              QColor(Qt::yellow));
}

} // namespace
