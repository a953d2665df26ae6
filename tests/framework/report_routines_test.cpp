/*
 * Exercises the QuyRP helper functions that sit on top of ReportCanvas: page set-ups, text
 * fitting, rotated text, memo cells, column headings and frames. They change the canvas passed to
 * them, and several must hand back its font, position or tabs as they found them. Results are read
 * from the canvas or from the dumped document. The fixture does no page set-up, so tests that rely
 * on the standard margins call one first.
 */
#include "framework/report/report_canvas.h"
#include "framework/report/report_dump.h"
#include "framework/report/report_routines.h"
#include "tests/support/fixed_text_measurer.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

struct RoutinesTest : ::testing::Test
{
    ReportCanvas canvas{nullptr, std::make_shared<vt::test::FixedTextMeasurer>()};

    QStringList texts() const { return QuyReportDump(canvas.document()).filter(" text "); }
};

TEST_F(RoutinesTest, PageSetUpsTakeTheLargerOfMarginAndWaste)
{
    // Set on purpose to a value that the portrait set-up has to replace. The landscape set-up
    // further down leaves the same setting alone.
    canvas.setLineHeightMethod(LineHeightMethod::LinesPerInch);
    canvas.setWaste(QMarginsF(5, 5, 5, 5));
    QuyRPPortrait(&canvas);
    EXPECT_EQ(canvas.lineHeightMethod(), LineHeightMethod::Font);
    // The margins of 20 exceed the waste of 5, so 210 - 20 - 20 = 170 remain.
    EXPECT_DOUBLE_EQ(QuyRPPrintWidth(&canvas), 170);
    ASSERT_EQ(canvas.tabs().size(), 1);
    EXPECT_DOUBLE_EQ(canvas.tabs()[0].position, 20);
    EXPECT_DOUBLE_EQ(canvas.tabs()[0].width, 170);
    canvas.setWaste(QMarginsF(25, 5, 22, 5));
    // Now the waste is larger on both sides: 210 - 25 - 22 = 163.
    EXPECT_DOUBLE_EQ(QuyRPPrintWidth(&canvas), 163);
    canvas.setX(100);
    // Measured from the current x to the right limit, which is 88 here.
    EXPECT_DOUBLE_EQ(QuyRPPrintableRight(&canvas), 210 - 22 - 100);

    canvas.setWaste(QMarginsF(4, 4, 4, 4));
    canvas.setLineHeightMethod(LineHeightMethod::LinesPerInch);
    canvas.setUnits(ReportUnits::Inches);
    // Units go back to millimetres even though inches were set. With side margins of 6, above the
    // waste of 4, the right limit is 297 - 6 = 291 and the tab is 291 - 6 = 285 wide.
    QuyRPLandscape(&canvas);
    EXPECT_EQ(canvas.margins(), QMarginsF(6, 20, 6, 10));
    EXPECT_EQ(canvas.units(), ReportUnits::Millimetres);
    EXPECT_EQ(canvas.lineHeightMethod(), LineHeightMethod::LinesPerInch);
    EXPECT_DOUBLE_EQ(canvas.pageWidth(), 297);
    EXPECT_DOUBLE_EQ(canvas.sectionRight(), 291);
    EXPECT_DOUBLE_EQ(canvas.tabs()[0].width, 285);
}

TEST_F(RoutinesTest, FitTextCutsCharacterByCharacter)
{
    // A character is 2 mm wide. "Kita" needs exactly 8, at 7.9 three characters fit, and below 2
    // nothing is left.
    const std::tuple<const char*, double, const char*> cases[] = {
        {"Kita", 8, "Kita"}, {"Kita", 7.9, "Kit"}, {"Kita", 1.9, ""}, {"", 0, ""}};
    for (const auto& [text, width, fitting] : cases)
        EXPECT_EQ(QuyRPFitText(&canvas, text, width), fitting) << text << " " << width;
    // Without a canvas there is nothing to measure with, so the text comes back uncut.
    EXPECT_EQ(QuyRPFitText(nullptr, "Kita", 1), "Kita");
}

TEST_F(RoutinesTest, TabJustifyAndFrameSidesReadTheirLetters)
{
    // The first letter decides, so a whole word works too; an empty text means left.
    EXPECT_EQ(QuyRPTabJustify("Rechts"), TabAlign::Right);
    EXPECT_EQ(QuyRPTabJustify("Z"), TabAlign::Center);
    EXPECT_EQ(QuyRPTabJustify("L"), TabAlign::Left);
    EXPECT_EQ(QuyRPTabJustify(""), TabAlign::Left);
    // Each letter adds a bit: L is 1, R is 2, O is 4 and U is 8. "OU" gives 4 + 8 = 12 and "U,L"
    // gives 9, as other characters add nothing.
    const std::pair<const char*, int> sides[] = {
        {"OU", 12}, {"x", 0}, {"LROU", 15}, {"U,L", 9}, {"R", 2}};
    for (const auto& [text, value] : sides)
        EXPECT_EQ(QuyRPFrameSides(text), value) << text;
}

TEST_F(RoutinesTest, PrintTextAtAlignsOnXAndRotatesOnlyForTheCall)
{
    canvas.start();
    const QString thirty = QStringLiteral("ABCDEFGHIJKLMNO"); // 30 mm
    // The last two arguments are y and then x. Alignment 2 ends the text at x (100 - 30 = 70), 0
    // centres it (85) and 1 starts it there (100).
    QuyRPPrintTextAt(&canvas, thirty, 2, 0, 50, 100);
    QuyRPPrintTextAt(&canvas, thirty, 0, 0, 50, 100);
    QuyRPPrintTextAt(&canvas, thirty, 1, 0, 50, 100);
    // The angle is cut to whole degrees, 90.7 to 90. For upright text the alignment shifts by line
    // height instead of text width: 2 mm when centred and 4 mm for alignment 2.
    QuyRPPrintTextAt(&canvas, thirty, 0, 90.7, 50, 100); // half a line height: 2 mm
    QuyRPPrintTextAt(&canvas, thirty, 2, 90, 50, 100);
    // Printed without any rotation of its own. It continues at 96 + 30 = 126, which shows that the
    // position moves on by the text width while the angle is back at 0.
    canvas.print(QStringLiteral("danach"));
    const QStringList lines = texts();
    ASSERT_EQ(lines.size(), 6);
    const char* starts[] = {"1 text 70.0 50.0 Arial 10 color=0 rot=0",
                            "1 text 85.0 50.0 Arial 10 color=0 rot=0",
                            "1 text 100.0 50.0 Arial 10 color=0 rot=0",
                            "1 text 98.0 50.0 Arial 10 color=0 rot=90",
                            "1 text 96.0 50.0 Arial 10 color=0 rot=90",
                            "1 text 126.0 50.0 Arial 10 color=0 rot=0 \"danach\""};
    for (int i = 0; i < 6; ++i)
        EXPECT_TRUE(lines[i].startsWith(starts[i])) << qPrintable(lines[i]);
    EXPECT_EQ(canvas.font().rotation, 0);
}

TEST_F(RoutinesTest, MemoInTabWrapsInsideTheCellAndPadsToTheLineCount)
{
    QuyRPSetupPage(&canvas);
    canvas.clearTabs();
    // Width 24 less a margin of 2 on each side leaves 20 mm, or ten characters. "eins zwei" has
    // nine and fits, so "drei" wraps; the tab character in the text counts as a blank.
    canvas.addTab(ReportTab{30, TabAlign::Left, 24, 2, 0, 0});
    canvas.start();
    QuyRPPrintMemoInTab(&canvas, QStringLiteral("eins\tzwei drei"), 1, 0);
    EXPECT_EQ(canvas.lineNumber(), 3);
    QuyRPPrintMemoInTab(&canvas, QStringLiteral("Wort"), 1, 3);
    EXPECT_EQ(canvas.lineNumber(), 6);
    QuyRPPrintMemoInTab(&canvas, QStringLiteral("ohne Breite"), 2, 0); // no such tab: full width
    const QStringList lines = texts();
    ASSERT_EQ(lines.size(), 4);
    EXPECT_TRUE(lines[0].startsWith("1 text 32.0 13.0 ") && lines[0].endsWith("\"eins zwei\""))
        << qPrintable(lines[0]);
    EXPECT_TRUE(lines[1].startsWith("1 text 32.0 17.0 ") && lines[1].endsWith("\"drei\""))
        << qPrintable(lines[1]);
    EXPECT_TRUE(lines[2].startsWith("1 text 32.0 21.0 ") && lines[2].endsWith("\"Wort\""))
        << qPrintable(lines[2]);
    EXPECT_TRUE(lines[3].startsWith("1 text 20.0 33.0 ")) << qPrintable(lines[3]);
}

TEST_F(RoutinesTest, ThreeColumnsAndFramesKeepPositionTabsAndFont)
{
    QuyRPSetupPage(&canvas);
    canvas.start();
    // The tab characters split the text into three cells, and blanks around the parts are dropped.
    // The heading is printed in size 16, while the canvas must be back at its own size and single
    // tab afterwards.
    QuyRPPrintThreeColumns(&canvas, QStringLiteral(" Links\tMitte\tRechts "), true, 10);
    EXPECT_EQ(canvas.font().size, 10);
    EXPECT_EQ(canvas.tabs().size(), 1);
    const QStringList lines = texts();
    ASSERT_EQ(lines.size(), 3);
    EXPECT_TRUE(lines[0].startsWith("1 text 25.0 ") && lines[0].contains(" Arial 16 "))
        << qPrintable(lines[0]);
    EXPECT_TRUE(lines[2].endsWith("\"Rechts\"")) << qPrintable(lines[2]);
    const QStringList all = QuyReportDump(canvas.document());
    // The outer cells have three frame lines each and the middle one has two.
    EXPECT_EQ(all.filter(" line ").size(), 3 + 2 + 3);
    EXPECT_EQ(all.filter(QRegularExpression(" rect .* brush=15132390,solid")).size(), 3);

    // An arbitrary position that both frame functions have to leave as it is.
    canvas.gotoXY(33, 44);
    canvas.setWaste(QMarginsF(4, 4, 4, 4));
    QuyRPQuarterFrames(&canvas);
    QuyRPSectionFrame(&canvas, 255);
    EXPECT_EQ(canvas.x(), 33);
    EXPECT_EQ(canvas.y(), 44);
    // Skips the three filled cells of the heading above.
    const QStringList rects = QuyReportDump(canvas.document()).filter(" rect ").mid(3);
    // The page frames run from the waste of 4 to 206 and 293 and meet at half of those, 103 and
    // 146.5. The section frame follows the margins instead: 20 to 190 and 10 to 287.
    EXPECT_EQ(rects, QStringList({"1 rect 4.0 4.0 103.0 146.5 pen=0,solid,0.0 brush=0,clear",
                                  "1 rect 103.0 4.0 206.0 146.5 pen=0,solid,0.0 brush=0,clear",
                                  "1 rect 4.0 146.5 103.0 293.0 pen=0,solid,0.0 brush=0,clear",
                                  "1 rect 103.0 146.5 206.0 293.0 pen=0,solid,0.0 brush=0,clear",
                                  "1 rect 20.0 10.0 190.0 287.0 pen=0,solid,0.0 brush=255,cross"}));

    ReportPen saved;
    // All four values differ from a default pen, so a value lost between saving and restoring
    // would show in the comparison.
    canvas.setPen(ReportPen{255, ReportPenStyle::Dash, 0.5, ReportPenMode::Xor});
    QuyRPSavePen(&canvas, saved);
    canvas.setPen(ReportPen{});
    QuyRPRestorePen(&canvas, saved);
    EXPECT_EQ(canvas.pen(), (ReportPen{255, ReportPenStyle::Dash, 0.5, ReportPenMode::Xor}));
}

} // namespace
