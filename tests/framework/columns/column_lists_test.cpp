/*
 * Checks how a list container applies column lists to a grid, edits them through dialogs and keeps
 * them in the program ini. The fixture wires a table, a grid, a container and one list item
 * together, and routes dialogs to a function that each test can replace. Opening the editor thus
 * runs the test's lambda on the real dialog object, and the lambda's return value decides whether
 * the edit is taken. Loaded() fixes the current lists as defaults, so the tests that compare with
 * or return to a default call it before they change anything.
 */
#include "base/db/mem_table.h"
#include "base/ini_file.h"
#include "framework/browsers/quy_grid.h"
#include "framework/columns/check_tree_view.h"
#include "framework/columns/cx_column_lists.h"
#include "framework/columns/cx_list_editor.h"
#include "framework/columns/field_chooser.h"
#include "framework/forms/zym_form.h"
#include "framework/models/data_set_model.h"
#include "framework/models/header_filter_model.h"
#include "tests/framework/program_ini_fixture.h"

#include <QAction>
#include <QGroupBox>
#include <QListWidget>
#include <QPushButton>
#include <QTableView>
#include <QTreeWidgetItemIterator>

// A form whose class name gives the lists' ini section.
class Tam_X : public TZymForm
{
    Q_OBJECT
};

using namespace vt::test;

namespace {

QStringList texts(const QListWidget* box)
{
    QStringList list;
    for (int row = 0; row < box->count(); ++row)
        list.append(box->item(row)->text());
    return list;
}

// A grid over six fields A..F with a container and one list; dialogs answered by `answer`.
class ColumnListsTest : public ProgramIniTest
{
protected:
    // The runner reads `answer` at the time of the call, so a test may assign a new answer between
    // two Edit() calls without registering it again.
    void SetUp() override
    {
        ProgramIniTest::SetUp();
        for (const char* name : {"A", "B", "C", "D", "E", "F"})
            table.addField({.name = QLatin1String(name), .size = 10});
        table.open();
        grid.setDataSet(&table);
        lists = new TcxListenContainer(&form);
        lists->setObjectName("lists");
        lists->SetGridView(&grid);
        item = static_cast<TcxListeItem*>(lists->AddItem());
        QuySetColumnDialogRunner([this](QDialog& dialog) { return answer(dialog); });
    }
    void TearDown() override
    {
        // The runner is shared beyond this fixture and its lambda captures `this`, so it has to go
        // before the fixture object does.
        QuySetColumnDialogRunner({});
        ProgramIniTest::TearDown();
    }
    QStringList shownColumns() const
    {
        // Collects names in the model's column order, which is why expectations follow A to F and
        // not the order in VisibleFields.
        QStringList names;
        for (int column = 0; column < grid.model()->columnCount(); ++column) {
            if (grid.model()->columnVisible(column))
                names.append(grid.model()->field(column)->name());
        }
        return names;
    }

    Tam_X form;
    TZymMemTable table;
    QuyGrid grid;
    TcxListenContainer* lists;
    TcxListeItem* item;
    // Cancels by default, so a dialog that a test did not prepare for changes nothing.
    std::function<int(QDialog&)> answer = [](QDialog&) { return int(QDialog::Rejected); };
};

TEST_F(ColumnListsTest, FieldStatesFollowTheRulesInTheirOrder)
{
    lists->RequiredFields = {"A", "Z"};
    lists->DisableFields = {"A", "B", "C"};
    lists->EnableFields = {"C", "D"};
    item->VisibleFields = {"D", "E", "B"};
    // Z is required but not in the table, giving 0. A is required and disabled: required wins with
    // 5. C is disabled and enabled: disabled wins with 1, as it does for B, which is listed as
    // visible. D is enabled and listed (4), E just listed (3), F in no list (2).
    const struct
    {
        const char* field;
        int state;
    } cases[] = {{"Z", 0}, {"A", 5}, {"B", 1}, {"C", 1}, {"D", 4}, {"E", 3}, {"F", 2}};
    for (const auto& c : cases)
        EXPECT_EQ(item->FieldState(c.field), c.state) << c.field;

    // States 3 and above end up shown, here A, D and E; B, C and F are hidden.
    lists->SelectItem(&grid, 0);
    EXPECT_EQ(shownColumns(), (QStringList{"A", "D", "E"}));
    EXPECT_EQ(lists->CurrentItem(), item);
}

TEST_F(ColumnListsTest, IniKeepsOnlyChangesAndReadsTheTrailingComma)
{
    EXPECT_EQ(lists->IniSection(), "Tam_X");
    // The blanks around the group are trimmed before it replaces the form's class name as section.
    lists->IniGroup = " Tam_X_lists ";
    EXPECT_EQ(lists->IniSection(), "Tam_X_lists");
    EXPECT_EQ(item->IniKey(), "Item0");

    item->VisibleFields = {"A", "B"};
    // Makes A,B the default that later saves are compared with. Called after the next assignment,
    // it would take B,C as default and the save would have no change to store.
    lists->Loaded();
    lists->GridColors = {"clRed"};
    item->VisibleFields = {"B", "C"};
    item->SaveToIni();
    EXPECT_EQ(ProgramIni().ReadString("Tam_X_lists", "Item0", ""), "B,C,");
    EXPECT_EQ(ProgramIni().ReadString("Tam_X_lists", "FarbenFuerGrid", ""), "clRed");

    // Emptied first so that the result can only come from the ini. The stored "B,C," loads as two
    // names, without an empty third one for the trailing comma.
    item->VisibleFields = {};
    item->LoadFromIni();
    EXPECT_EQ(item->VisibleFields, (QStringList{"B", "C"}));

    // The comparison with the default ignores order, so B,A equals A,B and saving deletes the key
    // instead of writing it.
    item->VisibleFields = {"B", "A"}; // the default in another order
    item->SaveToIni();
    EXPECT_FALSE(ProgramIni().ValueExists("Tam_X_lists", "Item0"));
}

TEST_F(ColumnListsTest, StandardIsUniqueAndOnlyGridsAreAccepted)
{
    TZymListeItem* second = lists->AddItem();
    item->SetStandard(true);
    second->SetStandard(true);
    EXPECT_FALSE(item->Standard());
    EXPECT_TRUE(second->Standard());

    QTableView other;
    // A plain table view is ignored, and the grid set earlier stays in place.
    lists->SetGridView(&other);
    EXPECT_EQ(lists->GridView(), &grid);
}

TEST_F(ColumnListsTest, ChooserMovesFieldsAndPutsThemBackInTheirOrder)
{
    lists->DisableFields = {"F"};
    item->VisibleFields = {"C", "A"};
    answer = [](QDialog& dialog) {
        auto& chooser = static_cast<TfmListeAuswahlFelder&>(dialog);
        // The source side offers what is neither visible nor disabled: A and C are already chosen,
        // F is disabled.
        EXPECT_EQ(texts(chooser.SrcList), (QStringList{"B", "D", "E"}));
        EXPECT_EQ(texts(chooser.DstList), (QStringList{"A", "C"})) << "in the dataset's order";
        EXPECT_FALSE(chooser.acPlus->isEnabled()) << "nothing selected";
        // Selected as E, then B, to show that the move follows row order: B and E are appended in
        // that sequence behind A and C.
        chooser.SrcList->item(2)->setSelected(true);
        chooser.SrcList->item(0)->setSelected(true);
        chooser.acPlus->trigger();
        EXPECT_EQ(texts(chooser.DstList), (QStringList{"A", "C", "B", "E"}));
        EXPECT_EQ(chooser.SrcList->currentRow(), 0) << "the first former position, clamped";
        // Rows 3 and 0 are E and A. On the way back they are sorted into the dataset's order
        // around the remaining D, whereas the destination side merely appends.
        chooser.DstList->item(3)->setSelected(true);
        chooser.DstList->item(0)->setSelected(true);
        chooser.acMinus->trigger();
        EXPECT_EQ(texts(chooser.SrcList), (QStringList{"A", "D", "E"}));
        chooser.acMinusAll->trigger();
        EXPECT_EQ(texts(chooser.SrcList), (QStringList{"A", "B", "C", "D", "E"}));
        EXPECT_FALSE(chooser.acMinusAll->isEnabled());
        // Clears what the earlier moves may have left selected, so that row 4, which is E, moves
        // alone.
        chooser.SrcList->clearSelection();
        chooser.SrcList->item(4)->setSelected(true);
        chooser.MoveSelected(chooser.SrcList); // as a double click does
        return int(QDialog::Accepted);
    };
    EXPECT_TRUE(item->Edit());
    EXPECT_EQ(item->VisibleFields, (QStringList{"E"}));
    // No IniGroup is set here, so the section is the form's class name. An accepted edit saves by
    // itself, without a SaveToIni call.
    EXPECT_EQ(ProgramIni().ReadString("Tam_X", "Item0", ""), "E,");

    answer = [](QDialog&) { return int(QDialog::Rejected); };
    EXPECT_FALSE(item->Edit());
    EXPECT_EQ(item->VisibleFields, (QStringList{"E"}));
}

TEST_F(ColumnListsTest, BandedEditorLetsALoneColumnStandForItsBand)
{
    // With a band caption set, Edit() opens the banded editor instead of the two-list chooser,
    // which is what makes the cast below valid.
    grid.setBandCaption("Adresse");
    grid.model()->setColumnVisible(0, true);
    // Leaves A as the one column on offer, so the band gets no child nodes and its caption is
    // joined with the column's into "Adresse / A".
    lists->DisableFields = {"B", "C", "D", "E", "F"};
    item->VisibleFields = {"A"};
    item->SetStandard(true);
    lists->Loaded();
    answer = [](QDialog& dialog) {
        auto& editor = static_cast<TfmCxListenEditor&>(dialog);
        EXPECT_EQ(editor.size(), QSize(309, 404));
        EXPECT_EQ(editor.tvSpalten->topLevelItemCount(), 1);
        auto* band = editor.tvSpalten->Node(editor.tvSpalten->topLevelItem(0));
        EXPECT_EQ(band->text(0), "Adresse / A");
        EXPECT_TRUE(band->Checked());
        // The joined node stands for column A, so unchecking it empties VisibleFields.
        editor.tvSpalten->ToggleNode(band);
        editor.bb_OK->click();
        // The runner replaces the dialog's event loop, so the result set by the button click has
        // to be handed back here.
        return editor.result();
    };
    EXPECT_TRUE(item->Edit());
    EXPECT_TRUE(item->VisibleFields.isEmpty());
    EXPECT_TRUE(shownColumns().isEmpty()) << "the standard list is applied at once";

    answer = [](QDialog& dialog) {
        auto& editor = static_cast<TfmCxListenEditor&>(dialog);
        // The stored empty list differs from the default A, which enables the button. Its click
        // needs no bb_OK after it.
        EXPECT_TRUE(editor.bb_Vorgabe->isEnabled());
        editor.bb_Vorgabe->click();
        return editor.result();
    };
    EXPECT_TRUE(item->Edit());
    EXPECT_EQ(item->VisibleFields, (QStringList{"A"}));
    EXPECT_FALSE(ProgramIni().ValueExists("Tam_X", "Item0")) << "back to the default";
}

TEST_F(ColumnListsTest, LayoutItemsFollowTheTreeAndComeBackFromTheIni)
{
    auto* layout = new QWidget(&form);
    auto* group = new QGroupBox("Bank", layout);
    group->setObjectName("grBank");
    for (const char* name : {"liIban", "liBic"}) {
        auto* field = new QWidget(group);
        field->setObjectName(QLatin1String(name));
        // The caption is the name without its first two characters, so "liIban" becomes "Iban".
        field->setProperty("caption", QLatin1String(name).mid(2));
    }
    // A layout control also leads Edit() to the tree editor, though no band caption is set. The
    // group box becomes a parent node and its two fields the children.
    lists->SetLayoutControl(layout);
    lists->Loaded();
    answer = [](QDialog& dialog) {
        auto& editor = static_cast<TfmCxListenEditor&>(dialog);
        auto* bank = editor.tvSpalten->Node(editor.tvSpalten->topLevelItem(0));
        EXPECT_EQ(bank->text(0), "Bank");
        EXPECT_EQ(bank->childCount(), 2);
        // Child 1 is liBic, following the order in which the widgets were created.
        editor.tvSpalten->ToggleNode(bank->Child(1));
        editor.bb_OK->click();
        return editor.result();
    };
    EXPECT_TRUE(item->Edit());
    // The form is not shown in this test, so isVisible() would be false for both fields;
    // isHidden() tells whether the field itself was hidden.
    EXPECT_TRUE(form.findChild<QWidget*>("liBic")->isHidden());
    // The layout section stores a number per object name: 1 for the field just hidden, 2 for the
    // one still shown.
    EXPECT_EQ(ProgramIni().ReadInteger("Tam_X_Layout", "liBic", 0), 1);
    EXPECT_EQ(ProgramIni().ReadInteger("Tam_X_Layout", "liIban", 0), 2);

    item->RestoreDefault();
    EXPECT_FALSE(form.findChild<QWidget*>("liBic")->isHidden()) << "as designed";
}

TEST_F(ColumnListsTest, FilterInstallsTheListsRecordFilter)
{
    for (const char* value : {"x", "y", "x"}) {
        table.append();
        table.fieldByName("A").setAsString(QLatin1String(value));
        table.post();
    }
    lists->Filter = true;
    item->VisibleFields = {"A"};
    // The callback gets a model and a record number and keeps the record by returning true. Column
    // 0 is A, so of x, y, x the two x records remain.
    item->OnFilterRecord = [](DataSetModel* model, int record) {
        return model->index(record, 0).data().toString() == "x";
    };
    lists->SelectItem(&grid, 0);
    EXPECT_EQ(grid.filterModel()->rowCount(), 2);
}

} // namespace

#include "column_lists_test.moc"
