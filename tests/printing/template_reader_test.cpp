/*
 * Prints small templates with the TQuyTXTV reader onto a ReportCanvas and compares the text dump
 * position by position. A template is written as bytes to a temporary file and run through
 * DruckeVorlage; the reader hands text segments to TestReader::ProcessLine, which applies the
 * test's flags before the segment is printed. The fixed metrics make expected coordinates plain
 * arithmetic. The page has to be set up, the reader given its canvas and template, and the canvas
 * started before text is printed.
 */
#include "base/range_error.h"
#include "framework/report/report_canvas.h"
#include "framework/report/report_dump.h"
#include "framework/report/report_routines.h"
#include "printing/templates/quy_txtv.h"
#include "tests/support/fixed_text_measurer.h"
#include "tests/support/recording_message_sink.h"
#include "tests/support/temp_dir.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

// A reader as a descendant drives it: sets its flags on every segment, turns "#" into tabs,
// keeps the segments with their offsets and jumps or stops where a test asks.
class TestReader : public TQuyTXTV
{
public:
    bool wrap = true;
    bool cut = false;
    QString prefix;
    QStringList segments;
    QList<qint64> offsets;
    std::function<void(TestReader&, const QString&)> onSegment;

    void jumpTo(qint64 offset) { setAuswertungsposition(offset); }

protected:
    // The flags go to the reader on every call, so a test can change a field between two runs.
    // Segment and offset are stored before onSegment runs; a callback can rely on offsets.first()
    // and may jump without spoiling the offset just kept.
    QString ProcessLine(const QString& segment) override
    {
        setWordWrap(wrap);
        setCutToColumn(cut);
        setCommentPrefix(prefix);
        segments << segment;
        offsets << Auswertungsposition();
        if (onSegment)
            onSegment(*this, segment);
        return QString(segment).replace(QLatin1Char('#'), QLatin1Char('\t'));
    }
};

// The standard A4 page with fixed metrics: 10 pt text is 2 mm per character on 4 mm lines,
// the first baseline at 13 mm, the right edge at 190 mm.
struct ReaderTest : ::testing::Test
{
    vt::test::TempDir dir;
    // Declared before reader, so it is destroyed after it and the reader's pointer to its base
    // report stays valid until the reader is gone.
    ReportCanvas canvas{nullptr, std::make_shared<vt::test::FixedTextMeasurer>()};
    TestReader reader;

    void SetUp() override
    {
        QuyRPSetupPage(&canvas);
        reader.setBaseReport(&canvas);
    }

    // The file closes on return, which puts the bytes on disk before the reader opens them.
    QString write(const QByteArray& bytes, const QString& name = QStringLiteral("vorlage.txt"))
    {
        const QString fileName = dir.file(name);
        QFile file(fileName);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return fileName;
    }

    // The text lines of the dump after printing the bytes on a started canvas.
    QStringList print(const QByteArray& bytes, const QString& name = QStringLiteral("vorlage.txt"))
    {
        reader.setVorlage(write(bytes, name));
        canvas.start();
        EXPECT_TRUE(reader.DruckeVorlage());
        return QuyReportDump(canvas.document()).filter(QStringLiteral(" text "));
    }
};

TEST_F(ReaderTest, ChecksRefuseTheRunBeforeAnythingIsPrinted)
{
    const QString existing = write("Text");
    const QString prefix = QStringLiteral("Interner Fehler im Modul [Quy_TXTV]\r");
    canvas.setObjectName(QStringLiteral("Druckseite"));
    struct Case
    {
        std::function<void()> arrange;
        QString message;
    };
    const Case cases[] = {
        {[&] { canvas.setUnits(ReportUnits::Inches); },
         prefix + "Druckseite Units muß auf unMM eingestellt sein."},
        {[&] {
             canvas.setLineHeightMethod(LineHeightMethod::LinesPerInch);
             QuyRPLandscape(&canvas); // keeps the method
         },
         prefix + "Druckseite LineHeightMethod muß auf lhmFont eingestellt sein."},
        {[&] { reader.setVorlage(dir.file("fehlt.txt")); },
         prefix + "Die Vorlage " + dir.file("fehlt.txt") + " existiert nicht."},
        {[&] { reader.setBaseReport(nullptr); }, prefix + "Reportbase not assigned"},
    };
    for (const Case& c : cases) {
        // Each case spoils one precondition, so everything is put right again first. Otherwise the
        // inch units of the first case would still be set in the second.
        QuyRPSetupPage(&canvas);
        reader.setBaseReport(&canvas);
        reader.setVorlage(existing);
        c.arrange();
        try {
            reader.DruckeVorlage();
            ADD_FAILURE() << "no error for " << qPrintable(c.message);
        } catch (const QuyRangeError& error) {
            EXPECT_EQ(error.message(), c.message);
        }
        EXPECT_TRUE(canvas.document().pages.isEmpty());
        EXPECT_TRUE(reader.segments.isEmpty());
    }
    {
        // The canvas dies at the end of the block while it is still the base report. The reader
        // has to forget it, or BaseReport() would dangle.
        ReportCanvas gone;
        reader.setBaseReport(&gone);
    }
    EXPECT_EQ(reader.BaseReport(), nullptr);
}

TEST_F(ReaderTest, StyleSwitchesTakeOneLetterAndKeepTheBlankAfterThem)
{
    // \b0 and \i leave the blank behind them in the text, so " normal" is 7 characters wide and "
    // kursiv" starts at 36 + 14 = 50. \plain takes one blank for itself: of the two before "Ende"
    // one is left.
    const QStringList texts = print("Fett\\bWort\\b0 normal\\i kursiv\\plain  Ende");
    EXPECT_EQ(texts, QStringList({"1 text 20.0 13.0 Arial 10 color=0 rot=0 \"Fett\"",
                                  "1 text 28.0 13.0 Arial 10 bold color=0 rot=0 \"Wort\"",
                                  "1 text 36.0 13.0 Arial 10 color=0 rot=0 \" normal\"",
                                  "1 text 50.0 13.0 Arial 10 italic color=0 rot=0 \" kursiv\"",
                                  "1 text 64.0 13.0 Arial 10 color=0 rot=0 \" Ende\""}));
}

TEST_F(ReaderTest, ControlWordsEscapesAndLineEnds)
{
    // \'e4 becomes ä, while \'E4 and \'41 lose just their introducer and print as E4 and 41. One
    // blank after \par or an unknown word such as \foo belongs to the control word, so three
    // blanks before "Zwei" leave two. \foo also ends the segment.
    const QStringList texts = print("A\\'e4\\'E4\\'41\\\\B\\par   Zwei\\foo Drei\\par\r\n"
                                    "Seite \\s\\n\\x6\\x2 X\\par\r\nletzt");
    EXPECT_EQ(reader.segments,
              QStringList({"AäE441\\B", "  Zwei", "Drei", "Seite ", "X", "letzt"}));
    // Six segments give eight texts: the bullet and the empty-set sign are printed without passing
    // ProcessLine, and the 1 is joined to "Seite ".
    ASSERT_EQ(texts.size(), 8);
    EXPECT_TRUE(texts[0].endsWith("13.0 Arial 10 color=0 rot=0 \"AäE441\\B\""))
        << qPrintable(texts[0]);
    EXPECT_TRUE(texts[1].startsWith("1 text 20.0 17.0 ") && texts[1].endsWith("\"  Zwei\""));
    EXPECT_TRUE(texts[2].startsWith("1 text 32.0 17.0 ") && texts[2].endsWith("\"Drei\""));
    EXPECT_TRUE(texts[3].endsWith("\"Seite 1\"")) << qPrintable(texts[3]);
    EXPECT_TRUE(texts[4].startsWith("1 text 20.0 25.0 ") && texts[4].endsWith("\"\u2022\""));
    EXPECT_TRUE(texts[5].contains(" Symbol 12 ") && texts[5].endsWith("\"\u2205\""));
    EXPECT_TRUE(texts[6].endsWith("\"X\""));
    EXPECT_TRUE(texts[7].startsWith("1 text 20.0 29.0 ") && texts[7].endsWith("\"letzt\""));
}

TEST_F(ReaderTest, Windows1252BytesAndUnixLineEndsPrintAlike)
{
    // In Windows-1252 the bytes E4, 80 and 84 are ä, € and „; in Latin-1 the last two would be
    // control characters. A line end also closes the \b and prints nothing.
    const QByteArray crlf = "\xE4\x80\x84\\par\r\nText\\par\r\n\\b\r\nfett\\b0\r\nEnde";
    QByteArray lf = crlf;
    lf.replace("\r\n", "\n");
    const QStringList withCrLf = print(crlf, "crlf.txt");
    ASSERT_EQ(withCrLf.size(), 4);
    EXPECT_TRUE(withCrLf[0].endsWith("\"ä€„\"")) << qPrintable(withCrLf[0]);
    EXPECT_TRUE(withCrLf[1].endsWith("\"Text\""));
    EXPECT_TRUE(withCrLf[2].contains(" bold ") && withCrLf[2].endsWith("\"fett\""));
    EXPECT_EQ(print(lf, "lf.txt"), withCrLf);
}

TEST_F(ReaderTest, WordWrapBreaksAfterSeparatorsAndCutsLongWords)
{
    // 75 characters take X to 170 mm: "Kita-Verwaltung" (30 mm) reaches past 190 mm.
    const QStringList texts =
        print(QByteArray(75, 'x') + "\\plain Kita-Verwaltung\\par " + QByteArray(100, 'w'));
    ASSERT_EQ(texts.size(), 3 + 100);
    EXPECT_TRUE(texts[1].startsWith("1 text 170.0 13.0 ") && texts[1].endsWith("\"Kita-\""));
    EXPECT_TRUE(texts[2].startsWith("1 text 20.0 17.0 ") && texts[2].endsWith("\"Verwaltung\""));
    // The long word starts on a new line and runs character by character to the edge.
    EXPECT_TRUE(texts[3].startsWith("1 text 20.0 25.0 ")) << qPrintable(texts[3]);
    // The line is 170 mm wide and takes 85 characters: the 85th stands at 20 + 84 * 2 = 188, the
    // 86th opens the next line.
    EXPECT_TRUE(texts[3 + 84].startsWith("1 text 188.0 25.0 ")) << qPrintable(texts[3 + 84]);
    EXPECT_TRUE(texts[3 + 85].startsWith("1 text 20.0 29.0 ")) << qPrintable(texts[3 + 85]);
}

TEST_F(ReaderTest, WrappedPiecesKeepTheSafetyDistanceOfBoldText)
{
    // From X 150 there are 40 mm of room and "aaaa bbbb cccc ddd eeee" (46 mm) wraps. The
    // piece "aaaa bbbb cccc ddd " (38 mm) keeps one "M" (2 mm) from the edge, but not the two
    // that bold text keeps, so bold breaks one word earlier.
    const QStringList bold =
        print(QByteArray(65, 'x') + "\\b\\foo aaaa bbbb cccc ddd eeee", "b.txt");
    // \foo swallows the blank that \b alone would leave in the text. Bold fits "aaaa bbbb cccc "
    // with 30 + 4 = 34 mm; one word more needs 38 + 4 = 42 of the 40 mm.
    ASSERT_EQ(bold.size(), 3);
    EXPECT_TRUE(bold[1].endsWith("bold color=0 rot=0 \"aaaa bbbb cccc \"")) << qPrintable(bold[1]);
    EXPECT_TRUE(bold[2].startsWith("1 text 20.0 17.0 ") && bold[2].endsWith("\"ddd eeee\""));
    const QStringList plain = print(QByteArray(65, 'x') + "\\plain aaaa bbbb cccc ddd eeee");
    ASSERT_EQ(plain.size(), 3);
    // Here 38 + 2 = 40 mm fills the room exactly and still fits, so the limit is inclusive.
    EXPECT_TRUE(plain[1].endsWith("\"aaaa bbbb cccc ddd \"")) << qPrintable(plain[1]);
    EXPECT_TRUE(plain[2].endsWith("\"eeee\"")) << qPrintable(plain[2]);
}

TEST_F(ReaderTest, ColumnCellsAreTrimmedAndCutWithWordWrapOff)
{
    canvas.clearTabs();
    canvas.addTab(ReportTab{20, TabAlign::Left, 20, 0, 0, 0});
    canvas.addTab(ReportTab{40, TabAlign::Right, 20, 0, 0, 0});
    reader.wrap = false;
    reader.cut = true;
    // The literal is split after \xFC because a hex escape goes on as long as hex digits follow:
    // the "de" of the next part would be read as part of the number.
    QStringList texts = print("#M\xFC"
                              "ller-L\xFC"
                              "denscheidt-Stiftung# 12 \\par #a#b");
    ASSERT_EQ(texts.size(), 4);
    // The 20 mm column holds 10 characters. The trimmed "12" ends at the right edge of its column,
    // 40 + 20 = 60, and so starts at 56.
    EXPECT_EQ(texts[0], "1 text 20.0 13.0 Arial 10 color=0 rot=0 \"Müller-Lüd\"");
    EXPECT_EQ(texts[1], "1 text 56.0 13.0 Arial 10 color=0 rot=0 \"12\"");
    reader.cut = false; // the line printed whole, each tab moving to the next column
    texts = print("#M\xFC"
                  "ller-L\xFC"
                  "denscheidt-Stiftung# 12 ",
                  "ohne.txt");
    // The name runs on to 76 mm, past the start of the second column, yet the next tab still goes
    // there. Untrimmed, " 12 " is 8 mm wide and starts at 60 - 8 = 52.
    EXPECT_EQ(texts, QStringList({"1 text 20.0 13.0 Arial 10 color=0 rot=0 "
                                  "\"Müller-Lüdenscheidt-Stiftung\"",
                                  "1 text 52.0 13.0 Arial 10 color=0 rot=0 \" 12 \""}));
}

TEST_F(ReaderTest, OwedPageBreakKeepsFontAndSectionEdges)
{
    canvas.setSectionBottom(33); // five lines: baselines 13, 17, 21, 25, 29
    canvas.onNewPage = [&] {
        canvas.setFontSize(20);
        canvas.setSectionLeft(50);
        canvas.setSectionRight(60);
    };
    canvas.setSectionLeft(30);
    QByteArray bytes;
    for (int line = 1; line <= 7; ++line)
        bytes += "Zeile " + QByteArray::number(line) + "\\par\r\n";
    // print() is not used because font and edges have to be set between the start of the canvas
    // and the run.
    canvas.start();
    canvas.setFontSize(10);
    canvas.setSectionLeft(30);
    canvas.setSectionRight(190);
    canvas.home();
    reader.setVorlage(write(bytes));
    reader.DruckeVorlage();
    const QStringList second = QuyReportPageDump(canvas.document(), 2);
    ASSERT_EQ(second.size(), 2);
    EXPECT_TRUE(second[0].startsWith("2 text 30.0 13.0 Arial 10 ") && second[0].endsWith("6\""))
        << qPrintable(second[0]);
    EXPECT_TRUE(second[1].startsWith("2 text 30.0 17.0 Arial 10 ")) << qPrintable(second[1]);
}

TEST_F(ReaderTest, CommentsJumpsAndStop)
{
    reader.prefix = QStringLiteral("..");
    int jumps = 0;
    reader.onSegment = [&](TestReader& r, const QString& segment) {
        // jumps counts the visits to "zurück"; jumping on the first visit alone keeps the run from
        // going round forever.
        if (segment == QStringLiteral("zurück") && jumps++ == 0)
            r.jumpTo(r.offsets.first());
        if (segment == QStringLiteral("halt"))
            r.SetVorlageAbbruch(true);
    };
    const QByteArray bytes = "Anfang\\par\r\n..Kommentar \\b noch Kommentar\\par\r\n"
                             "zur\xFC"
                             "ck\\par\r\nhalt\\par\r\nnie";
    const QStringList texts = print(bytes);
    // A comment runs to its \par: the part after \b is neither handed over nor does it switch bold
    // on. The segment that jumps or stops is still printed, which makes five texts.
    EXPECT_EQ(reader.segments, QStringList({"Anfang", "zurück", "Anfang", "zurück", "halt"}));
    EXPECT_EQ(reader.offsets.first(), 0);
    EXPECT_EQ(reader.offsets[1], bytes.indexOf("zur"));
    EXPECT_EQ(texts.size(), 5);
    EXPECT_FALSE(canvas.font().bold);

    reader.onSegment = [&](TestReader& r, const QString&) { r.jumpTo(10000); };
    EXPECT_THROW(print("Text", "sprung.txt"), QuyException);
    EXPECT_TRUE(
        vt::test::recordedMessages().last().text().contains("Auswertungsposition nicht gefunden."));
    reader.onSegment = nullptr; // the file was closed: the next run opens it again
    EXPECT_EQ(print("Text", "sprung.txt").size(), 1);
}

} // namespace
