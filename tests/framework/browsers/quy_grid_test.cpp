/*
 * Tests QuyGrid with an in-memory table of three rows, covering footer sums, header filters,
 * grouping, value readers, key handling, column widths and export to a workbook. The table feeds
 * the grid, whose view shows the rows through a filter model and, while a group column is set,
 * through a grouping model on top. Tests change the table or the grid and then read back what the
 * view, the footer or the exported file shows. Expected texts use German number and date formats,
 * and the figures follow from the three rows of the fixture.
 */
#include "base/db/mem_table.h"
#include "base/zip_archive.h"
#include "framework/browsers/custom_filter_dialog.h"
#include "framework/browsers/footer_row.h"
#include "framework/browsers/grid_export.h"
#include "framework/browsers/grid_tools.h"
#include "framework/browsers/quy_grid.h"
#include "framework/models/data_set_model.h"
#include "framework/models/grouping_model.h"
#include "framework/models/header_filter_model.h"
#include "tests/support/find_child.h"
#include "tests/support/recording_message_sink.h"
#include "tests/support/temp_dir.h"

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <gtest/gtest.h>

using namespace vt::test;
using fb::FieldType;

namespace {

// Serves as the column number in the grid, so the order must match the addField calls in SetUp.
enum Column
{
    ID,
    NAME,
    BETRAG,
    DATUM
};

// The table is declared before the grid, so the grid, which holds a pointer to it, is destroyed
// first.
class GridTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        table.addField({.name = "ID", .type = FieldType::Integer});
        table.addField({.name = "NAME", .size = 30, .displayLabel = "Name"});
        table.addField({.name = "BETRAG", .type = FieldType::Currency, .displayLabel = "Betrag"});
        table.addField({.name = "DATUM", .type = FieldType::Date});
        table.open();
        struct Row
        {
            int id;
            const char* name;
            double betrag;
            QDate datum;
        };
        // The rows cover the cases the tests need: a negative amount, an empty name, and dates in
        // two different years.
        for (const Row& r : {Row{1, "Miete", 1234.5, {2025, 3, 1}},
                             Row{2, "Porto", -3, {2025, 4, 2}}, Row{3, "", 5000, {2026, 1, 5}}}) {
            table.append();
            table.fieldByName("ID").setAsInteger(r.id);
            table.fieldByName("NAME").setAsString(r.name);
            table.fieldByName("BETRAG").setAsCurrency(Currency::fromDouble(r.betrag));
            table.fieldByName("DATUM").setAsDateTime(TDateTime::fromQDate(r.datum));
            table.post();
        }
        grid.resize(600, 300);
        grid.setDataSet(&table);
        grid.show();
    }

    QStringList menuTexts(int column)
    {
        // Created without a parent, so the menu belongs to the caller; its actions go with it.
        std::unique_ptr<QMenu> menu(grid.createFilterMenu(column, nullptr));
        QStringList texts;
        for (QAction* action : menu->actions())
            texts.append(action->text());
        return texts;
    }

    void chooseInMenu(int column, const QString& text)
    {
        std::unique_ptr<QMenu> menu(grid.createFilterMenu(column, nullptr));
        for (QAction* action : menu->actions()) {
            // The handler runs inside trigger, while the menu still exists. Returning at once also
            // keeps FAIL for the case that no entry has this text.
            if (action->text() == text)
                return action->trigger();
        }
        FAIL() << "no entry " << text.toStdString();
    }

    TZymMemTable table;
    QuyGrid grid;
};

TEST_F(GridTest, FooterRoutinesAndFooterText)
{
    EXPECT_FALSE(grid.footerVisible());
    QuyCxAddFooterSum(&grid, BETRAG);
    QuyCxAddFooterCount(&grid, NAME);
    EXPECT_TRUE(grid.footerVisible());
    // 1234.50 - 3 + 5000 = 6231.50. The count of NAME is 3, so the row with the empty name is
    // counted as well.
    EXPECT_EQ(QuyCxGetFooterText(&grid, BETRAG), "6.231,50");
    EXPECT_EQ(QuyCxGetFooterText(&grid, NAME), "3");
    EXPECT_EQ(QuyCxGetFooterText(&grid, DATUM), "") << "no summary";
    // A footer summary gives the column a minimum width of 80, and setting 30 therefore ends at
    // 80.
    EXPECT_EQ(grid.columnMinWidth(BETRAG), 80);
    grid.view()->setColumnWidth(BETRAG, 30);
    EXPECT_EQ(grid.view()->columnWidth(BETRAG), 80);

    table.locate("ID", 3);
    table.remove();
    // Without the row of 5000, 1234.50 - 3 remains. The footer follows deletes and posts without
    // being asked to recalculate.
    EXPECT_EQ(QuyCxGetFooterText(&grid, BETRAG), "1.231,50");
    table.first();
    table.edit();
    // The first row changes from 1234.50 to -2000, which gives -2003 with the -3 of the second.
    table.fieldByName("BETRAG").setAsCurrency(Currency(-2000));
    table.post();
    EXPECT_EQ(QuyCxGetFooterText(&grid, BETRAG), "-2.003,00") << "leading minus";

    // The column widens for a sum its width would cut, and a narrower width is refused.
    table.edit();
    // The same row is edited again, so the sum is 9999999993.99 - 3.
    table.fieldByName("BETRAG").setAsCurrency(Currency::fromDouble(9999999993.99));
    table.post();
    const QString sum = QuyCxGetFooterText(&grid, BETRAG);
    EXPECT_EQ(sum, "9.999.999.990,99");
    // Measured in the footer's own font. The width must be greater than the text and not just
    // equal, so that some room is left beside it.
    const int needed = grid.footerRow()->fontMetrics().horizontalAdvance(sum);
    EXPECT_GT(grid.view()->columnWidth(BETRAG), needed);
    grid.view()->setColumnWidth(BETRAG, 80);
    EXPECT_GT(grid.view()->columnWidth(BETRAG), needed);

    grid.setFooterVisible(false);
    EXPECT_EQ(QuyCxGetFooterText(&grid, BETRAG), "");
}

TEST_F(GridTest, FooterCellsFollowTheHeaderSections)
{
    QuyCxAddFooterSum(&grid, BETRAG);
    QHeaderView* header = grid.view()->horizontalHeader();
    // The expected left edge comes from the header alone: its viewport position, which already
    // includes scrolling, is mapped to the grid and then made relative to the footer row.
    const auto sectionLeft = [&](int column) {
        return header->mapTo(&grid, QPoint(header->sectionViewportPosition(column), 0)).x() -
               grid.footerRow()->x();
    };
    const auto check = [&](const char* step) {
        SCOPED_TRACE(step);
        const QRect cell = grid.footerRow()->cellRect(BETRAG);
        EXPECT_EQ(cell.left(), sectionLeft(BETRAG));
        EXPECT_EQ(cell.width(), header->sectionSize(BETRAG));
    };
    // The checks share one grid, so each change adds to the earlier ones; at "scrolled" the column
    // is also moved and its neighbour hidden.
    check("start");
    header->resizeSection(ID, 150);
    check("resized");
    header->moveSection(header->visualIndex(BETRAG), 0);
    check("moved");
    grid.view()->setColumnHidden(ID, true);
    check("neighbour hidden");
    // 900 pixels is more than the 600 of the whole grid, so there is something to scroll.
    header->resizeSection(NAME, 900);
    grid.view()->horizontalScrollBar()->setValue(grid.view()->horizontalScrollBar()->maximum());
    check("scrolled");
    grid.view()->setColumnHidden(BETRAG, true);
    // A hidden column has no footer cell, which shows as an empty rectangle.
    EXPECT_TRUE(grid.footerRow()->cellRect(BETRAG).isEmpty());
}

TEST_F(GridTest, HeaderFilterMenu)
{
    const QStringList fixed = {"(Alle)", "(Benutzerdefiniert...)", "(Leere)", "(Nicht leere)"};
    // The values follow the fixed entries. The empty name is not listed as a value, since
    // "(Leere)" stands for it, and dates are offered by year, with 2025 listed once for its two
    // rows.
    EXPECT_EQ(menuTexts(NAME), fixed + QStringList({"Miete", "Porto"}));
    EXPECT_EQ(menuTexts(DATUM), fixed + QStringList({"2025", "2026"}));
    grid.setFilterValuesShown(false);
    EXPECT_EQ(menuTexts(NAME), fixed);
    grid.setFilterValuesShown(true);

    struct Case
    {
        int column;
        const char* entry;
        int rows;
    };
    // The filters stay set from one case to the next. A new choice replaces the filter of its own
    // column and is combined with the other column's: "(Alle)" for DATUM still shows 2 rows
    // because NAME is on "(Nicht leere)", and only "(Alle)" for NAME brings back 3.
    for (const Case& c :
         {Case{NAME, "Porto", 1}, Case{NAME, "(Leere)", 1}, Case{NAME, "(Nicht leere)", 2},
          Case{DATUM, "2025", 2}, Case{DATUM, "(Alle)", 2}, Case{NAME, "(Alle)", 3}}) {
        SCOPED_TRACE(c.entry);
        chooseInMenu(c.column, c.entry);
        EXPECT_EQ(grid.view()->model()->rowCount(), c.rows);
    }
    QList<int> custom;
    QObject::connect(&grid, &QuyGrid::customFilterRequested,
                     [&](int column) { custom.append(column); });
    chooseInMenu(NAME, "(Benutzerdefiniert...)");
    EXPECT_EQ(custom, QList<int>{NAME});
}

TEST_F(GridTest, CustomFilterComparesNumbersDatesAndTextsAsTyped)
{
    using Op = QuyFilterOperator;
    struct Case
    {
        int column;
        QuyFilterCondition first;
        std::optional<QuyFilterCondition> second;
        bool oder;
        int rows;
    };
    // Values are written as a user types them: "1234,5" equals 1234.50, and "02.04.2025" is
    // compared as a date. Texts ignore case, so "porto" finds Porto, and * stands for any
    // characters. The empty name counts as unlike Porto, which makes 2 rows for Ungleich and
    // NichtWie.
    const Case cases[] = {
        {BETRAG, {Op::Groesser, "1.000"}, {}, false, 2},
        {BETRAG, {Op::KleinerGleich, "-3"}, {}, false, 1},
        {BETRAG, {Op::Gleich, "1234,5"}, {}, false, 1},
        {DATUM, {Op::Kleiner, "01.04.2025"}, {}, false, 1},
        {DATUM, {Op::GroesserGleich, "02.04.2025"}, {}, false, 2},
        {NAME, {Op::Gleich, "porto"}, {}, false, 1},
        {NAME, {Op::Ungleich, "Porto"}, {}, false, 2},
        {NAME, {Op::Wie, "M*"}, {}, false, 1},
        {NAME, {Op::NichtWie, "*o*"}, {}, false, 2},
        {NAME, {Op::Leer, ""}, {}, false, 1},
        {BETRAG, {Op::Groesser, "0"}, QuyFilterCondition{Op::Kleiner, "2000"}, false, 1},
        {BETRAG, {Op::Kleiner, "0"}, QuyFilterCondition{Op::Groesser, "2000"}, true, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.first.value.toStdString());
        // With two conditions the last flag chooses between "and" and "or": above 0 and below 2000
        // leaves 1234.50, while below 0 or above 2000 leaves -3 and 5000.
        grid.filterModel()->setCustomFilter(c.column,
                                            QuyCustomFilterPredicate({c.first, c.second, c.oder}));
        EXPECT_EQ(grid.view()->model()->rowCount(), c.rows);
        // Cleared so that the next case starts from all three rows, whichever column it uses.
        grid.filterModel()->clearFilter(c.column);
    }
}

TEST_F(GridTest, CustomFilterDialogFromTheHeaderMenu)
{
    // Cancel comes first, as it must leave no filter behind; the second pass then starts from the
    // same state.
    for (const bool confirm : {false, true}) {
        chooseInMenu(BETRAG, "(Benutzerdefiniert...)");
        // The menu call returns while the dialog is open, and the dialog is found as a child of
        // the grid.
        auto* dialog = grid.findChild<TQuyCustomFilterDialog*>();
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->windowTitle(), "Benutzerdefinierter Filter");
        child<QComboBox>(dialog, "cb_Op1")->setCurrentText("ist größer als");
        child<QLineEdit>(dialog, "ed_Wert1")->setText("0");
        // This operator needs no value, so its input field is switched off.
        child<QComboBox>(dialog, "cb_Op2")->setCurrentText("ist leer");
        EXPECT_FALSE(child<QLineEdit>(dialog, "ed_Wert2")->isEnabled());
        // "Or" matters here: greater than 0 or empty leaves 1234.50 and 5000, while "and" could
        // match no row.
        child<QRadioButton>(dialog, "rb_Oder")->click();
        child<QPushButton>(dialog, confirm ? "bb_OK" : "bb_Cancel")->click();
        // The closed dialog waits for deferred deletion. It is carried out here, so that the next
        // pass finds its own dialog and not the old one.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(grid.findChild<TQuyCustomFilterDialog*>(), nullptr);
        EXPECT_EQ(grid.filterModel()->hasFilter(BETRAG), confirm);
        EXPECT_EQ(grid.view()->model()->rowCount(), confirm ? 2 : 3);
    }
}

TEST_F(GridTest, GroupingByAColumnOpensAndClosesGroupsAndKeepsTheCursorLink)
{
    // Renaming the third row gives the group Miete two members, 1 and 3, that are not neighbours
    // in the table.
    table.locate("ID", 3);
    table.edit();
    table.fieldByName("NAME").setAsString("Miete");
    table.post();
    grid.setGroupColumn(NAME);
    QAbstractItemModel* shown = grid.view()->model();
    ASSERT_EQ(shown, grid.groupingModel());
    // Reads the first column, where a group row carries its caption and a data row its ID.
    const auto texts = [&] {
        QStringList rows;
        for (int row = 0; row < shown->rowCount(); ++row)
            rows << shown->index(row, ID).data().toString();
        return rows;
    };
    EXPECT_EQ(texts(), QStringList({"Name: Miete (2)", "1", "3", "Name: Porto (1)", "2"}));
    // A group row has no record behind it, which is reported as -1.
    EXPECT_EQ(grid.dataSetRow(shown->index(0, ID)), -1);

    table.locate("ID", 2);
    // Rows are counted with the captions: Miete, 1, 3, Porto, 2, so ID 2 is at row 4. The link
    // works the other way too, and selecting row 2 moves the table to ID 3.
    EXPECT_EQ(grid.view()->currentIndex().row(), 4);
    grid.view()->setCurrentIndex(shown->index(2, NAME));
    EXPECT_EQ(table.fieldByName("ID").asInteger(), 3);

    // The signal is emitted directly in place of a mouse click. The closed group keeps its caption
    // with the count 2, although its rows are gone from the view.
    Q_EMIT grid.view()->clicked(shown->index(0, NAME));
    EXPECT_EQ(texts(), QStringList({"Name: Miete (2)", "Name: Porto (1)", "2"}));
    grid.groupingModel()->expandAll();
    EXPECT_EQ(shown->rowCount(), 5);

    // -1 ends the grouping. The view's model is fetched anew below, because shown still points to
    // the grouping model.
    grid.setGroupColumn(-1);
    EXPECT_EQ(grid.groupingModel(), nullptr);
    EXPECT_EQ(grid.view()->model(), grid.filterModel());
    EXPECT_EQ(grid.view()->model()->rowCount(), 3);
}

TEST_F(GridTest, ValueReadersAreNullSafe)
{
    table.locate("ID", 2);
    table.edit();
    // Clearing makes the amount null, which is not the same as storing 0; that case follows at the
    // end.
    table.fieldByName("BETRAG").clear();
    table.post();
    // The first number is the column and the second the row, so row 2 is the record with ID 3.
    EXPECT_EQ(QuyCxGetValueAsInteger(&grid, ID, 2), 3);
    EXPECT_EQ(QuyCxGetValueAsString(&grid, NAME, 0), "Miete");
    EXPECT_EQ(QuyCxGetDisplayText(&grid, BETRAG, 2), "5.000,00");
    EXPECT_EQ(QuyCxGetDisplayText(&grid, BETRAG, 1), "");
    // The index supplies just the row here; the column to read is passed separately, so an index
    // in column 0 also serves for BETRAG.
    const QModelIndex first = grid.view()->model()->index(0, 0);
    const QModelIndex nullRow = grid.view()->model()->index(1, 0);
    EXPECT_EQ(QuyCxRecordValueAsInteger(first, ID), 1);
    EXPECT_EQ(QuyCxRecordValueAsCurrency(first, BETRAG), Currency::fromDouble(1234.5));
    EXPECT_EQ(QuyCxRecordValueAsFloat(first, BETRAG), 1234.5);
    EXPECT_EQ(QuyCxRecordValueAsCurrencyText(first, BETRAG), "1.234,50");
    // Null reads as a zero amount, but as an empty text.
    EXPECT_EQ(QuyCxRecordValueAsCurrency(nullRow, BETRAG), Currency());
    EXPECT_EQ(QuyCxRecordValueAsCurrencyText(nullRow, BETRAG), "");
    table.first();
    table.edit();
    table.fieldByName("BETRAG").setAsCurrency(Currency());
    table.post();
    EXPECT_EQ(QuyCxRecordValueAsCurrencyText(first, BETRAG), "") << "0 reads empty";
}

TEST_F(GridTest, ViewOptionsDecideWhatKeysDo)
{
    const auto press = [&](int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        // Sent straight to the view, so the test does not depend on the window having the focus.
        QKeyEvent event(QEvent::KeyPress, key, modifiers);
        QApplication::sendEvent(grid.view(), &event);
    };
    // With true the grid is read-only for the keyboard: neither key changes the table's state or
    // its rows.
    QuyCxSetViewOptions(&grid, true);
    EXPECT_EQ(grid.view()->editTriggers(), QAbstractItemView::NoEditTriggers);
    press(Qt::Key_Insert);
    press(Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(table.state(), fb::DataSetState::Browse);
    EXPECT_EQ(table.recordCount(), 3);

    QuyCxSetBandedViewOptions(&grid, false);
    grid.setOptions({});
    press(Qt::Key_Insert);
    EXPECT_EQ(table.state(), fb::DataSetState::Insert);
    EXPECT_EQ(grid.view()->model()->rowCount(), 4) << "the new row shows";
    // The inserted row comes last, after rows 0 to 2, and is the current one. Escape drops it
    // again.
    EXPECT_EQ(grid.view()->currentIndex().row(), 3);
    press(Qt::Key_Escape);
    EXPECT_EQ(grid.view()->model()->rowCount(), 3);
    // The answer is set beforehand because the question is asked and answered within the key
    // press.
    recordedMessages().setAnswer(ModalResult::No);
    press(Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(table.recordCount(), 3) << "refused confirmation";
    recordedMessages().setAnswer(ModalResult::Yes);
    press(Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(table.recordCount(), 2);
    EXPECT_EQ(recordedMessages().last().text(), "Datensatz löschen?");
}

TEST_F(GridTest, BandCaptionAndBestFit)
{
    EXPECT_TRUE(grid.findChild<QWidget*>("BandCaption")->isHidden());
    // Visibility is set on the model, and the view has to follow.
    grid.model()->setColumnVisible(ID, false);
    EXPECT_TRUE(grid.view()->isColumnHidden(ID));
    grid.setBandCaption("Einnahmen");
    EXPECT_FALSE(grid.findChild<QWidget*>("BandCaption")->isHidden());
    const QFontMetrics metrics(grid.view()->font());
    // The starting width comes from the size of the field, 30 average characters plus 8 pixels,
    // and not from the contents.
    EXPECT_EQ(grid.view()->columnWidth(NAME), 30 * metrics.averageCharWidth() + 8)
        << "the field's 30 characters";
    QuyCxAddFooterSum(&grid, BETRAG);
    // Made far too narrow on purpose, so that bestFit has to widen it. The footer text counts as
    // content too, as the check on BETRAG shows.
    grid.view()->setColumnWidth(NAME, 5);
    grid.bestFit();
    EXPECT_GE(grid.view()->columnWidth(NAME), metrics.horizontalAdvance("Porto"));
    EXPECT_GE(grid.view()->columnWidth(BETRAG),
              metrics.horizontalAdvance(QuyCxGetFooterText(&grid, BETRAG)));
}

// Opens exported workbooks as the zip archives they are and looks at the XML inside.
class GridExportTest : public GridTest
{
protected:
    QString entry(const QString& workbook, const QString& name)
    {
        // Entries of the same name from different workbooks share one path below x/, so the text
        // is read straight after extraction and returned as a copy.
        ZipExtractFileNoPassword(workbook, name, dir.path() + "x/");
        QFile file(dir.path() + "x/" + name);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return QString::fromUtf8(file.readAll());
    }

    TempDir dir;
};

TEST_F(GridExportTest, DisplayTextsOrNativeValues)
{
    // An old extension gets an x appended and keeps its case, and a name without one gets .xlsx.
    // The export uses the same rule, so liste.xls is written as liste.xlsx.
    EXPECT_EQ(QuyXlsxFileName("a.XLS"), "a.XLSx");
    EXPECT_EQ(QuyXlsxFileName("a"), "a.xlsx");
    ASSERT_TRUE(QuyCxExportXLS(dir.file("liste.xls"), &grid));
    const QString shown = dir.file("liste.xlsx");
    // The plain export stores amounts as the formatted text shown in the grid, along with the
    // column captions.
    EXPECT_TRUE(entry(shown, "xl/sharedStrings.xml").contains("5.000,00"));
    EXPECT_TRUE(entry(shown, "xl/sharedStrings.xml").contains("Betrag"));

    const QString native = dir.file("nativ.xlsx");
    // A file of this name already exists, and the export must replace it without a message. It is
    // closed first so that the test no longer holds it open.
    QFile old(native);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("alt");
    old.close();
    ASSERT_TRUE(QuyCxExportXLSNative(native, &grid));
    const QString sheet = entry(native, "xl/worksheets/sheet1.xml");
    // The native export stores the amount as a number in the cell, so its formatted text must not
    // appear among the shared strings.
    EXPECT_TRUE(sheet.contains("<v>5000</v>"));
    EXPECT_FALSE(entry(native, "xl/sharedStrings.xml").contains("5.000,00"));
    EXPECT_EQ(recordedMessages().count(), 0);
}

TEST_F(GridExportTest, FailureOverAnExistingNameIsReported)
{
    // A folder of that name with content: it cannot be replaced by the workbook.
    const QString name = dir.file("belegt.xlsx");
    // The name already ends in .xlsx, so it is used unchanged and meets the folder.
    ASSERT_TRUE(QDir().mkpath(name + "/inhalt"));
    EXPECT_FALSE(QuyCxExportXLS(name, &grid));
    // Stops the test if nothing was recorded, as the next check reads the last message.
    ASSERT_EQ(recordedMessages().count(), 1);
    EXPECT_EQ(recordedMessages().last().text(),
              QStringLiteral("Datei %1 konnte nicht erzeugt werden.").arg(name));
}

} // namespace
