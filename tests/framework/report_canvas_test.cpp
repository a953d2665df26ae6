/*
 * Prints on a ReportCanvas with fixed text metrics and compares the recorded document, so
 * positions can be worked out by hand. Each test moves the canvas through its start, lines and
 * pages, then reads the result as text lines from QuyReportDump. Such a line begins with the page
 * number and the kind of element, followed by its coordinates in millimetres. The standard page
 * set-up runs before each test and leaves one tab and the usual margins behind.
 */
#include "framework/report/report_canvas.h"
#include "framework/report/report_dump.h"
#include "framework/report/report_routines.h"
#include "tests/support/fixed_text_measurer.h"

#include <QFontInfo>
#include <QFontMetricsF>
#include <gtest/gtest.h>

namespace {

// An A4 canvas with fixed metrics (10 pt: 2 mm per character, 4 mm lines) after the standard
// set-up.
struct CanvasTest : ::testing::Test
{
    ReportCanvas canvas{nullptr, std::make_shared<vt::test::FixedTextMeasurer>()};

    void SetUp() override { QuyRPSetupPage(&canvas); }
    QStringList dump() const { return QuyReportDump(canvas.document()); }
};

TEST_F(CanvasTest, NewLineBreaksThePageBelowTheSectionAndCountsLinesLeft)
{
    canvas.setSectionTop(20);
    canvas.setSectionBottom(60); // ten lines of 4 mm
    canvas.start();
    canvas.home();
    EXPECT_DOUBLE_EQ(canvas.y(), 23); // baseline: top + ascent
    // The current line is not counted: 40 mm hold ten lines, and nine remain after the first.
    EXPECT_EQ(canvas.linesLeft(), 9);
    for (int line = 1; line < 10; ++line)
        canvas.newLine();
    EXPECT_EQ(canvas.lineNumber(), 10);
    EXPECT_EQ(canvas.linesLeft(), 0);
    EXPECT_EQ(canvas.pageNumber(), 1);
    canvas.newLine();
    EXPECT_EQ(canvas.pageNumber(), 2);
    EXPECT_EQ(canvas.lineNumber(), 1);
    EXPECT_DOUBLE_EQ(canvas.y(), 23);
}

TEST_F(CanvasTest, PageEventsRunInOrderWithoutBreakingPagesInside)
{
    // Records the order of the callbacks. The footer of page 1 has to come before the new-page
    // event of page 2 and still see the old page number, although newPage is called from within
    // onPrint.
    QStringList events;
    canvas.onBeforePrint = [&] { events << "before"; };
    canvas.onNewPage = [&] {
        events << QStringLiteral("new %1").arg(canvas.pageNumber());
        for (int i = 0; i < 100; ++i) // a header longer than the section stays on its page
            canvas.newLine();
    };
    canvas.onPrintHeader = [&] { events << "header"; };
    canvas.onPrintFooter = [&] { events << QStringLiteral("footer %1").arg(canvas.pageNumber()); };
    canvas.onPrint = [&] { canvas.newPage(); };
    canvas.onAfterPrint = [&] { events << "after"; };
    canvas.execute();
    EXPECT_EQ(events, QStringList({"before", "new 1", "header", "footer 1", "new 2", "header",
                                   "footer 2", "after"}));
    EXPECT_FALSE(canvas.running());
}

TEST_F(CanvasTest, TabsAlignTextsAndCutToTheirWidth)
{
    canvas.clearTabs();
    // The values used here are position, alignment, width, margin, frame sides and shading. A left
    // text starts at position plus margin, 20 + 1 = 21.
    canvas.addTab(ReportTab{20, TabAlign::Left, 20, 1, BoxAll, 0});
    canvas.addTab(ReportTab{40, TabAlign::Right, 30, 2, 0, 10});
    canvas.addTab(ReportTab{70, TabAlign::Center, 20, 0, 0, 0});
    canvas.start();
    canvas.print(QStringLiteral("\tAB\tCD\tEF"));
    canvas.newLine();
    // Without a leading tab character, printTab itself moves to the next cell, which on a new line
    // is the first one.
    canvas.printTab(QStringLiteral("Langer Text"));
    const QStringList texts = dump().filter(QStringLiteral(" text "));
    ASSERT_EQ(texts.size(), 4);
    // Two characters are 4 mm wide, and the baseline lies 3 mm below the top margin: 10 + 3 = 13.
    EXPECT_TRUE(texts[0].startsWith("1 text 21.0 13.0 ")) << qPrintable(texts[0]);
    EXPECT_TRUE(texts[1].startsWith("1 text 64.0 13.0 "))
        << qPrintable(texts[1]); // 40 + 30 - 2 - 4
    EXPECT_TRUE(texts[2].startsWith("1 text 78.0 13.0 "))
        << qPrintable(texts[2]); // 70 + (20 - 4) / 2
    // 18 mm inside the margins: nine characters.
    EXPECT_EQ(texts[3], "1 text 21.0 17.0 Arial 10 color=0 rot=0 \"Langer Te\"");
    EXPECT_EQ(dump().filter(" line ").size(), 8); // the boxed first cell on both lines
    // Shading is a rectangle without an outline, as wide as the cell (40 to 70) and one line high
    // (10 to 14).
    EXPECT_EQ(dump().filter(" rect 40.0 10.0 70.0 14.0 pen=0,clear,0.0 brush=").size(), 1);
}

TEST_F(CanvasTest, StacksRestoreAndAnEmptyStackRaises)
{
    canvas.setFontName(QStringLiteral("Courier New"));
    // Bold is set after the push, so the pop has to undo it and leave the font name as it was.
    canvas.pushFont();
    canvas.setBold(true);
    canvas.popFont();
    EXPECT_EQ(canvas.font().name, "Courier New");
    EXPECT_FALSE(canvas.font().bold);
    canvas.gotoXY(50, 60);
    canvas.pushPos();
    canvas.gotoXY(1, 2);
    canvas.popPos();
    EXPECT_EQ(canvas.x(), 50);
    EXPECT_EQ(canvas.y(), 60);
    canvas.pushTabs();
    canvas.clearTabs();
    canvas.popTabs();
    // The page set-up left one tab, and that one must be back after clearing.
    EXPECT_EQ(canvas.tabs().size(), 1);
    // Each stack had one push and one pop, so a further pop finds it empty and raises instead of
    // returning some default.
    EXPECT_ANY_THROW(canvas.popFont());
    EXPECT_ANY_THROW(canvas.popPos());
    EXPECT_ANY_THROW(canvas.popTabs());
}

TEST_F(CanvasTest, OrientationChangesOnTheNextPageAndEachPageKeepsItsSize)
{
    canvas.start();
    // Page 1 is already open and keeps its upright size; the change shows from the next newPage
    // on.
    QuyRPLandscape(&canvas);
    canvas.newPage();
    QuyRPPortrait(&canvas);
    canvas.newPage();
    EXPECT_EQ(dump().filter(" page "),
              QStringList({"1 page 210.0x297.0", "2 page 297.0x210.0", "3 page 210.0x297.0"}));
}

TEST_F(CanvasTest, FontNamesMapToShippedFontsAndGlyphsDrawInThem)
{
    // Windows font names are replaced by fonts with known families. The last pair shows that a
    // name without a replacement passes through unchanged.
    const std::pair<const char*, const char*> families[] = {
        {"Arial", "Liberation Sans"},       {"Times New Roman", "Liberation Serif"},
        {"Courier New", "Liberation Mono"}, {"Tahoma", "DejaVu Sans"},
        {"MS Sans Serif", "DejaVu Sans"},   {"DejaVu Serif", "DejaVu Serif"}};
    for (const auto& [windows, family] : families) {
        EXPECT_EQ(QuyReportFontFamily(windows), family);
        // QFontInfo reports the font really in use, so a family that is not installed is noticed
        // here.
        EXPECT_EQ(QFontInfo(QuyReportQFont(ReportFont{windows})).family(), family) << windows;
    }
    canvas.start();
    for (int glyph = 1; glyph <= 7; ++glyph)
        ASSERT_TRUE(QuyRPBulletGlyph(&canvas, glyph));
    // Numbers run from 1 to 7. Another number returns false and prints nothing, which the count of
    // seven texts confirms.
    EXPECT_FALSE(QuyRPBulletGlyph(&canvas, 8));
    const QStringList texts = dump().filter(" text ");
    ASSERT_EQ(texts.size(), 7);
    const QString expected[] = {
        "Wingdings 12 color=0 rot=0 \"\u2751 \"", "Symbol 12 color=0 rot=0 \"\u2205\"",
        "Symbol 12 color=0 rot=0 \"\u00F7\"",     "Wingdings 12 color=0 rot=0 \"\u2612\"",
        "Wingdings 12 color=0 rot=0 \"\u25FB\"",  "Arial 10 color=0 rot=0 \"\u2022\"",
        "Arial 10 color=0 rot=0 \" \u2022 \""};
    for (int i = 0; i < 7; ++i) {
        EXPECT_TRUE(texts[i].endsWith(expected[i])) << qPrintable(texts[i]);
        const ReportFont font{i < 5 ? QStringLiteral("Wingdings") : QStringLiteral("Arial")};
        // Takes the part between the quotation marks and strips the padding blanks, leaving the
        // one character to look up in the font.
        const QString shown = expected[i].section(QLatin1Char('"'), 1, 1).trimmed();
        EXPECT_TRUE(QFontMetricsF(QuyReportQFont(font)).inFontUcs4(shown.toUcs4().first()))
            << i + 1;
    }
}

} // namespace
