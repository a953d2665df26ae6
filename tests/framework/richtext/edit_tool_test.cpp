/*
 * Checks the formatting panel of a rich text editor in both directions: the buttons follow the
 * caret, and clicks change the selection or the format of the text typed next. The fixture
 * connects the panel to an editor whose text has known formats at known positions, and tests move
 * the caret to trigger the update. Web addresses at the caret, the placing of hidden buttons and
 * the saving state are covered as well. The last test uses the database variant and watches when a
 * change puts the record into edit state.
 */
#include "base/db/mem_table.h"
#include "framework/richtext/db_rich_edit.h"
#include "framework/richtext/edit_tool.h"
#include "framework/richtext/edit_tool_panel.h"

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QTextBlock>
#include <QTextEdit>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

// Equal positions only place the caret. Otherwise the anchor stays at the first position and the
// caret ends at the second. QTextEdit hands out copies of its cursor, so the result has to be set
// back.
void select(QTextEdit& edit, int from, int to)
{
    QTextCursor cursor(edit.document());
    cursor.setPosition(from);
    cursor.setPosition(to, QTextCursor::KeepAnchor);
    edit.setTextCursor(cursor);
}

class EditToolTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        panel.SetVisibleButtons(panel.VisibleButtons() | TQuyEditToolPanel::etSave |
                                TQuyEditToolPanel::etCenter);
        panel.SetRichEdit(&edit);
        // "plain fett" takes positions 0 to 9 and the paragraph break position 10, so the centred
        // paragraph starts at 11. The bold word covers 6 to 9.
        edit.setHtml("<p>plain <b>fett</b></p><p align=\"center\">mitte www.kita.de</p>");
        // The modified flag is cleared after loading, so that a set flag later can only come from
        // the test's own steps.
        edit.document()->setModified(false);
    }

    QTextEdit edit;
    TQuyEditToolPanel panel;
};

TEST_F(EditToolTest, TheButtonsFollowTheCursorWithoutChangingTheText)
{
    select(edit, 7, 7); // inside "fett"
    EXPECT_TRUE(panel.sbBold->isChecked());
    EXPECT_FALSE(panel.sbCenter->isChecked());
    select(edit, 13, 13); // the second paragraph
    EXPECT_FALSE(panel.sbBold->isChecked());
    EXPECT_TRUE(panel.sbCenter->isChecked());
    EXPECT_FALSE(edit.document()->isModified());
    EXPECT_FALSE(panel.sbSave->isEnabled());
}

TEST_F(EditToolTest, BoldGoesToTheSelectionElseToTheTextTypedNext)
{
    select(edit, 0, 5);
    panel.sbBold->click();
    EXPECT_EQ(edit.document()->firstBlock().begin().fragment().charFormat().fontWeight(),
              QFont::Bold);
    select(edit, 0, 0);
    EXPECT_TRUE(panel.sbSave->isEnabled()) << "modified";

    // Without a selection only the current format changes. Selecting "plain" afterwards reads the
    // format of the existing text, which must not have become italic.
    select(edit, 5, 5);
    panel.Tool()->SetItalic(true);
    EXPECT_TRUE(edit.currentCharFormat().fontItalic());
    select(edit, 0, 5);
    EXPECT_FALSE(edit.textCursor().charFormat().fontItalic()) << "no text changed";

    int saved = 0;
    QObject::connect(&panel, &TQuyEditToolPanel::OnSaveClick, [&saved] { ++saved; });
    // The connected handler only counts, so it is the panel itself that clears the modified flag
    // and switches the button off.
    panel.sbSave->click();
    EXPECT_EQ(saved, 1);
    EXPECT_FALSE(edit.document()->isModified());
    EXPECT_FALSE(panel.sbSave->isEnabled());
}

TEST_F(EditToolTest, TheChosenFontGoesToTheSelectionAndTheDisplay)
{
    // The runner replaces the modal font dialog, which would otherwise wait for a user. It is
    // global, so it is reset as soon as the click is done.
    QuySetFontDialogRunner([](QFont& font) {
        font = QFont("Liberation Serif", 12);
        return true;
    });
    select(edit, 0, 5);
    panel.sbFont->click();
    QuySetFontDialogRunner({});
    select(edit, 2, 2);
    EXPECT_EQ(panel.paFont->text(), "Liberation Serif 12");
}

TEST_F(EditToolTest, WebAddressesAtTheCaret)
{
    const struct
    {
        const char* text;
        int caret;
        const char* url;
    } cases[] = {
        {"siehe www.kita.de heute", 10, "www.kita.de"},
        {"siehe http://www.kita.de", 10, "www.kita.de"},
        {"siehe https://www.kita.de", 10, ""},
        {"siehe kita.de", 10, ""},
    };
    for (const auto& c : cases) {
        edit.setPlainText(c.text);
        select(edit, c.caret, c.caret);
        EXPECT_EQ(panel.URL(), c.url) << c.text;
    }

    edit.setPlainText("siehe www.kita.de");
    edit.resize(300, 100);
    edit.show();
    QTextCursor inside(edit.document());
    inside.setPosition(9);
    int clicks = 0;
    QObject::connect(panel.Tool(), &TQuyEditTool::OnURLClick, [&clicks] { ++clicks; });
    // The rectangle is in viewport coordinates, so the presses go to the viewport and not to the
    // editor. The editor is sized and shown first to give the caret a real place.
    const QPoint at = edit.cursorRect(inside).center();
    for (Qt::KeyboardModifiers modifiers :
         {Qt::KeyboardModifiers(Qt::NoModifier), Qt::ControlModifier | Qt::ShiftModifier,
          Qt::KeyboardModifiers(Qt::ControlModifier)}) {
        QMouseEvent press(QEvent::MouseButtonPress, at, edit.viewport()->mapToGlobal(at),
                          Qt::LeftButton, Qt::LeftButton, modifiers);
        QApplication::sendEvent(edit.viewport(), &press);
    }
    EXPECT_EQ(clicks, 1) << "Ctrl + left click only";
}

TEST_F(EditToolTest, HiddenButtonsWaitAtTheRightEdge)
{
    panel.resize(600, 28);
    panel.SetVisibleButtons(TQuyEditToolPanel::etBold);
    EXPECT_EQ(panel.sbBold->geometry(), QRect(5, 1, 25, 25));
    EXPECT_TRUE(panel.sbItalic->isHidden());
    // Hidden buttons are parked with a gap of 1 at the right edge: 600 - 25 - 1 = 574 for a button
    // and 600 - 150 - 1 = 449 for the font display.
    EXPECT_EQ(panel.sbItalic->x(), 600 - 25 - 1);
    EXPECT_EQ(panel.paFont->x(), 600 - 150 - 1);
}

TEST(DBEditToolPanel, FormatsPutTheRecordIntoEditStateAlignmentsDoNot)
{
    // The table is declared before the editor and the panel, so it outlives both when the test
    // ends.
    TZymMemTable table;
    table.addField({.name = "NOTIZ", .type = fb::FieldType::Memo});
    table.open();
    table.append();
    table.fieldByName("NOTIZ").setAsString("Hallo Welt");
    table.post();
    TDBRichEdit edit;
    edit.SetDataSource(&table);
    edit.SetDataField("NOTIZ");
    TQuyDBEditToolPanel panel;
    panel.SetVisibleButtons(panel.VisibleButtons() | TQuyEditToolPanel::etCenter);
    panel.SetRichEdit(&edit);

    // Centring leaves the record in browse state, while bold below starts editing and must not
    // lose the selection on the way.
    panel.sbCenter->click();
    EXPECT_FALSE(table.editing());
    select(edit, 0, 5);
    panel.sbBold->click();
    EXPECT_TRUE(table.editing());
    EXPECT_EQ(edit.textCursor().selectedText(), "Hallo") << "the selection is kept";
    // Posting ends the edit state, so the next check shows that ClearAll starts it again by
    // itself. The cleared memo becomes null, not an empty string.
    table.post();

    panel.Tool()->ClearAll();
    EXPECT_TRUE(table.editing());
    EXPECT_TRUE(table.fieldByName("NOTIZ").isNull());
}

} // namespace
