/*
 * Prints a grid through the shared report module and inspects the captured pages instead of a
 * preview window. The fixture puts three rows behind a grid with known column widths, since the
 * page orientation can depend on them. pageTexts lists the printed texts in page order, so the
 * tests compare slices by position and count shaded cells to recognise the caption and sum rows.
 * The last test works on the report object alone, without a grid.
 */
#include "base/dates/date_format.h"
#include "base/dates/program_date.h"
#include "base/db/mem_table.h"
#include "database/datenbank.h"
#include "framework/browsers/grid_tools.h"
#include "framework/browsers/quy_grid.h"
#include "framework/gridprint/dm_fast_report.h"
#include "framework/gridprint/list_report.h"
#include "framework/models/data_set_model.h"
#include "framework/models/header_filter_model.h"
#include "tests/framework/panels/preview_capture.h"

#include <QAction>
#include <QFile>
#include <QTableView>
#include <gtest/gtest.h>

using namespace vt::test;
using fb::FieldType;

namespace {

class GridPrintTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        table.addField({.name = "NAME", .size = 20, .displayLabel = "Name"});
        table.addField({.name = "BETRAG", .type = FieldType::Currency, .displayLabel = "Betrag"});
        table.addField({.name = "NOTIZ", .size = 20});
        table.open();
        for (const auto& [name, betrag] :
             {std::pair{"Miete", 500.0}, {"Porto", 2.5}, {"Bank", 10.0}}) {
            table.append();
            table.fieldByName("NAME").setAsString(name);
            table.fieldByName("BETRAG").setAsCurrency(Currency::fromDouble(betrag));
            // The same word in all rows makes it easy to see whether a hidden column gets printed.
            table.fieldByName("NOTIZ").setAsString(QStringLiteral("geheim"));
            table.post();
        }
        grid.setDataSet(&table);
        // The columns come from the data set, so widths can be set only after it is attached.
        setWidths(100, 100, 100);
    }

    void setWidths(int name, int betrag, int notiz)
    {
        grid.view()->setColumnWidth(0, name);
        grid.view()->setColumnWidth(1, betrag);
        grid.view()->setColumnWidth(2, notiz);
    }

    TZymMemTable table;
    QuyGrid grid;
};

TEST_F(GridPrintTest, OrientationFollowsTheChoiceOrTheVisibleWidth)
{
    struct Case
    {
        int orientation;
        int widths[3];
        bool hideNotiz;
        bool landscape;
    };
    // Orientation 0 decides by the visible width: 200 + 200 + 100 = 500 is still portrait, 501 is
    // landscape. In the third case the hidden 400 does not count, which leaves 500. The values 1
    // and 2 force portrait and landscape, whatever the width.
    for (const Case& c :
         {Case{0, {200, 200, 100}, false, false}, Case{0, {200, 200, 101}, false, true},
          Case{0, {300, 200, 400}, true, false}, Case{1, {300, 200, 200}, false, false},
          Case{2, {50, 50, 50}, false, true}}) {
        SCOPED_TRACE(c.orientation);
        // Set for each case because the grid carries over from the one before.
        grid.view()->setColumnHidden(2, c.hideNotiz);
        setWidths(c.widths[0], c.widths[1], c.widths[2]);
        const QList<ReportPage> pages =
            capturePreview([&] { dmFastReport()->PrintGrid(&grid, "Liste", c.orientation); });
        ASSERT_FALSE(pages.isEmpty());
        EXPECT_EQ(pages.first().size.width() > pages.first().size.height(), c.landscape);
    }
}

TEST_F(GridPrintTest, PrintsTheVisibleRowsAsShownWithTheSumRowAndTheFooter)
{
    // While this object exists, the footer prints name, version and build as "Quy_Qiv 3.2.41". The
    // next test creates none, and its footer has just the date and the page.
    TDatenbank datenbank;
    datenbank.ProgName = QStringLiteral("Quy_Qiv");
    datenbank.ProgVersion = QStringLiteral("3.2");
    datenbank.ProgBuild = 41;
    grid.view()->setColumnHidden(2, true);
    QuyCxAddFooterSum(&grid, 1);
    // The rows were added as Miete, Porto, Bank. Sorting and filtering leave Bank and Miete, so
    // the sum is 10 + 500 = 510 without the 2.50 for Porto.
    grid.view()->sortByColumn(0, Qt::AscendingOrder);
    grid.filterModel()->setValueFilter(0, {QStringLiteral("Bank"), QStringLiteral("Miete")});

    const QList<ReportPage> pages =
        capturePreview([&] { dmFastReport()->PrintGrid(&grid, "Konten [2025]", 0); });
    ASSERT_EQ(pages.size(), 1);
    const QStringList texts = pageTexts(pages.first());
    // Empty cells print nothing.
    EXPECT_EQ(texts.mid(0, 8), (QStringList{"Konten (2025)", "Name", "Betrag", "Bank", "10,00",
                                            "Miete", "500,00", "510,00"}));
    EXPECT_FALSE(texts.contains("geheim"));
    EXPECT_EQ(texts.mid(8), (QStringList{QuyFormatDateTime("dd.mm.yyyy", QuyToday()),
                                         "Quy_Qiv 3.2.41", "Seite 1"}));
    EXPECT_EQ(shadedCells(pages.first()), 4); // the caption row and the sum row
    EXPECT_FALSE(QFile::exists(dmFastReport()->Vorschau->FileName));
}

TEST_F(GridPrintTest, WithoutFooterTheLastRowIsEmptyAndWithoutGridASampleIsPrinted)
{
    const ReportPage page =
        capturePreview([&] { dmFastReport()->PrintGrid(&grid, "Liste", 1); }).first();
    QStringList texts = pageTexts(page);
    // Title, captions and three rows, then the footer: the empty sum row prints no text.
    EXPECT_EQ(texts.mid(13), (QStringList{QuyFormatDateTime("dd.mm.yyyy", QuyToday()), "Seite 1"}));
    // Three columns in two shaded rows: the sum row keeps its shading even when it is empty.
    EXPECT_EQ(shadedCells(page), 6);

    texts =
        pageTexts(capturePreview([&] { dmFastReport()->PrintGrid(nullptr, "Muster", 0); }).first());
    EXPECT_EQ(texts.mid(1, 7), (QStringList{"Spalte_0", "Spalte_1", "Spalte_2", "Spalte_3",
                                            "Spalte_4", "Spalte_5", "Zelle: 0,0"}));
    EXPECT_TRUE(texts.contains("Summe: 5"));
}

TEST(ListReportTest, NamedOperationsIgnoreMissingNames)
{
    TQuyListReport report;
    // Writing to a memo turns square brackets into round ones. An unknown memo or page name
    // changes nothing and creates nothing, so Page1 stays in portrait until it is named itself.
    SetMemoText(&report, "MemoKopf", "a[b]c");
    SetMemoText(&report, "MemoFehlt", "x");
    SetLandscape(&report, "Page2");
    EXPECT_EQ(*report.FindMemo("MemoKopf"), "a(b)c");
    EXPECT_EQ(report.FindMemo("MemoFehlt"), nullptr);
    EXPECT_EQ(report.FindPage("Page1")->orientation, PageOrientation::Portrait);
    SetLandscape(&report, "Page1");
    EXPECT_EQ(report.FindPage("Page1")->orientation, PageOrientation::Landscape);
}

} // namespace
