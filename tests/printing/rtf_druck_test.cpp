/*
 * Prints small RTF texts and compares the text operations left on a report canvas: wording, font,
 * colour, position and page. The fixture starts the canvas itself, because the tests print
 * straight onto it instead of running a whole report. A test writes its RTF bytes to a temporary
 * file, which also gives the print object its file name, and then prints over the page, into a box
 * or in the light form. The recorded operations are read back page by page, in printing order.
 */
#include "base/range_error.h"
#include "framework/report/report_canvas.h"
#include "framework/report/report_routines.h"
#include "printing/rtf/quy_rtf_druck.h"
#include "tests/support/fixed_text_measurer.h"
#include "tests/support/temp_dir.h"

#include <QFile>
#include <gtest/gtest.h>
#include <variant>

namespace {

// The standard A4 page with fixed metrics: 10 pt text is 2 mm per character on 4 mm lines.
struct RtfDruckTest : ::testing::Test
{
    vt::test::TempDir dir;
    ReportCanvas canvas{nullptr, std::make_shared<vt::test::FixedTextMeasurer>()};
    TQuyRTFDruck rtf;

    void SetUp() override
    {
        QuyRPSetupPage(&canvas);
        canvas.start();
    }

    // Also sets the file name, so a test that skips this call prints with an empty one. The QFile
    // closes at the end of the scope, which puts the bytes on disk before printing reads them.
    void write(const QByteArray& bytes)
    {
        rtf.RTFDateiName = dir.file("text.rtf");
        QFile file(rtf.RTFDateiName);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    QList<ReportTextOp> texts() const
    {
        QList<ReportTextOp> result;
        for (const ReportPage& page : canvas.document().pages)
            for (const ReportOp& op : page.ops)
                if (const auto* text = std::get_if<ReportTextOp>(&op))
                    result << *text;
        return result;
    }

    QStringList textStrings() const
    {
        QStringList result;
        for (const ReportTextOp& op : texts())
            result << op.text;
        return result;
    }
};

TEST_F(RtfDruckTest, TablesFontsEscapesAndSkippedDestinations)
{
    // The hex escapes are Windows-1252 bytes: fc is ü, df is ß, e9 is é and 80 is the euro sign.
    // \fs counts half points, so \fs24 gives size 12.
    write("{\\rtf1\\ansi{\\fonttbl{\\f0\\fswiss Times;}{\\f1\\fnil\\fcharset0 Arial;}}"
          "{\\colortbl;\\red255\\green0\\blue0;}{\\*\\generator Writer 1.0;}"
          "\\f1\\fs24 Gr\\'fc\\'dfe \\'e9\\'80\\par\\b fett\\b0\\par}");
    ASSERT_TRUE(rtf.Drucken(&canvas));
    const QList<ReportTextOp> ops = texts();
    ASSERT_EQ(textStrings(), (QStringList{"Grüße é€", "fett"}));
    EXPECT_EQ(ops[0].font.name, "Arial");
    EXPECT_EQ(ops[0].font.size, 12);
    EXPECT_FALSE(ops[0].font.bold);
    EXPECT_TRUE(ops[1].font.bold);
    // Adds one text per font table entry to the same canvas; mid(2) skips the two texts printed
    // before.
    rtf.TestDruckSchriften(&canvas);
    EXPECT_EQ(textStrings().mid(2), (QStringList{"Times", "Arial"}));
}

TEST_F(RtfDruckTest, ColoursOutsideTheTableKeepThePreviousColour)
{
    rtf.ColorEnabled = true;
    write("{\\rtf1{\\colortbl;\\red0\\green0\\blue255;}\\cf1 blau \\cf3 weiter\\par}");
    ASSERT_TRUE(rtf.Drucken(&canvas));
    const QList<ReportTextOp> ops = texts();
    ASSERT_EQ(ops.size(), 2);
    // Red sits in the low byte and blue in the third, so pure blue is 255 * 65536. The table holds
    // the empty entry 0 and entry 1; \cf3 points past its end.
    EXPECT_EQ(ops[0].font.color, 255 * 65536);
    EXPECT_EQ(ops[1].font.color, 255 * 65536);
}

TEST_F(RtfDruckTest, LongTextWrapsAtBreakCharactersAndPageBreaksNeedFewLines)
{
    QByteArray words;
    for (int i = 0; i < 20; ++i)
        words += "wort" + QByteArray::number(i % 10) + " ";
    write("{\\rtf1 " + words + "\\page Ende\\par}");
    ASSERT_TRUE(rtf.Drucken(&canvas));
    const QStringList lines = textStrings();
    // Twenty words take two lines, fourteen and then six, and "Ende" makes the third. The first
    // line keeps the blank it was broken at.
    ASSERT_GE(lines.size(), 3);
    // 170 mm of line take 85 characters of 2 mm: fourteen words of six characters.
    EXPECT_EQ(lines[0], words.left(14 * 6));
    EXPECT_EQ(canvas.document().pages.size(), 1);
}

TEST_F(RtfDruckTest, SectionPrintsIntoItsBoxAndRestoresTheLeftEdge)
{
    write("{\\rtf1 eins zwei drei vier\\par Ende.}");
    const double left = canvas.sectionLeft();
    ASSERT_TRUE(rtf.DruckenSection(&canvas, 50, 100, 20, 40));
    const QList<ReportTextOp> ops = texts();
    ASSERT_GE(ops.size(), 3);
    for (const ReportTextOp& op : ops) {
        EXPECT_GE(op.pos.x(), 50);
        // Ten characters of 2 mm fill the 20 mm box, as "eins zwei " does; the extra 0.001 absorbs
        // rounding.
        EXPECT_LE(op.pos.x() + op.text.size() * 2, 70.001) << op.text.toStdString();
        EXPECT_GT(op.pos.y(), 100);
    }
    EXPECT_EQ(canvas.sectionLeft(), left);
}

TEST_F(RtfDruckTest, LightPrintsTheBulletInSymbolAndIndentsTheText)
{
    write("{\\rtf1{\\pntext\\'b7\\tab}Punkt eins\\par}");
    ASSERT_TRUE(rtf.DruckenLight(&canvas));
    const QList<ReportTextOp> ops = texts();
    ASSERT_EQ(ops.size(), 2);
    EXPECT_EQ(ops[0].text, QString(QChar(0x2022))); // the Symbol font's bullet
    EXPECT_EQ(ops[0].font.name, "Symbol");
    EXPECT_DOUBLE_EQ(ops[0].pos.x(), 20);
    EXPECT_EQ(ops[1].text, "Punkt eins");
    // The bullet stands on the left edge at 20 mm and the text 6 mm further in.
    EXPECT_DOUBLE_EQ(ops[1].pos.x(), 26);
    EXPECT_NE(ops[1].font.name, "Symbol");
}

TEST_F(RtfDruckTest, ErrorsNameTheMissingPiece)
{
    const QString prefix = "Interner Fehler im Modul [Quy_RTFD]\r";
    // Gives an empty text when nothing is thrown, so a missing error fails the comparison.
    const auto message = [this](ReportCanvas* target) {
        try {
            rtf.Drucken(target);
        } catch (const QuyRangeError& error) {
            return error.message();
        }
        return QString();
    };
    EXPECT_EQ(message(&canvas), prefix + "RTFDateiName ist leer.");
    rtf.RTFDateiName = dir.file("fehlt.rtf");
    EXPECT_EQ(message(&canvas),
              prefix + "RTFDatei \r" + dir.file("fehlt.rtf") + "\rnicht gefunden.");
    // The named file is still missing, yet the canvas error is the one raised: the canvas is
    // checked before the file.
    EXPECT_EQ(message(nullptr), prefix + "Sender (TBaseReport) nicht angegeben.");
}

} // namespace
