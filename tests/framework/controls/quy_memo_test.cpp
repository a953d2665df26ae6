/*
 * Checks the text memo, which keeps padded plain text, HTML and rows parted by pipes side by side.
 * Column widths and alignments set beforehand decide the padding and the line width. Titles and
 * fill marks go into the plain text alone, while rows and paragraphs reach the other two as well.
 * The developer flag present when a memo is built decides the size of its popup menu.
 */
#include "base/developer_flag.h"
#include "framework/controls/quy_memo.h"
#include "tests/support/recording_message_sink.h"

#include <QAction>
#include <QMenu>
#include <gtest/gtest.h>

using namespace vt::test;

namespace {

TEST(TQuyMemo, RowsGoToTheTextAsHtmlAndAsPipeRows)
{
    TQuyMemo memo;
    EXPECT_EQ(memo.font().family(), "Courier New");
    // Columns of 40 and 20 characters plus one separator after each make 62.
    EXPECT_EQ(memo.TotalWidth(), 62);
    memo.AddRow("Miete;12,50");
    memo.AddRow("Miete;12,50;");
    ASSERT_EQ(memo.LineCount(), 2);
    EXPECT_EQ(memo.Lines().at(0), memo.Lines().at(1)) << "the trailing ; is optional";
    EXPECT_EQ(memo.Lines().at(0), "Miete" + QString(35, ' ') + " " + QString(15, ' ') + "12,50 ");
    EXPECT_EQ(memo.Lines().at(0).size(), 62);
    EXPECT_EQ(memo.HtmlLines().at(0), "<tr><td>Miete</td><td>12,50</td></tr>");
    EXPECT_EQ(memo.KorvaltLines().at(0),
              "|Miete" + QString(35, ' ') + "|" + QString(15, ' ') + "12,50|");

    memo.SetColumns("3;4;3;", "R;Z;L;");
    memo.AddRow("abcdef;xyzuvw;ab;überzählig");
    EXPECT_EQ(memo.Lines().last(), "abc xyzuvw ab  überzählig" + QString(10, ' ') + " ")
        << "right-aligned cut to its first characters, centred never cut, extra cells 20 wide";
    // The centred b has three blanks to spare in its width of 4: two go left and one right.
    memo.AddRow2("a", "b");
    EXPECT_EQ(memo.KorvaltLines().last(), "|  a|  b |");
    memo.AddRowInt("x", 7);
    EXPECT_EQ(memo.HtmlLines().last(), "<tr><td>x</td><td>7</td></tr>");
}

TEST(TQuyMemo, TitlesRulesAndFillsStayInTheText)
{
    TQuyMemo memo;
    memo.SetColumns("3;", "L;");
    memo.AppendFill();
    EXPECT_EQ(memo.LineCount(), 0) << "nothing to append to";
    memo.AddTitle("Kopf");
    // The width is 3 + 1 = 4, so the ---- under the title is full and the first mark opens a new
    // line; the second joins it. AddFill then starts a line of its own.
    memo.AppendFill();
    memo.AppendFill();
    memo.AddFill();
    EXPECT_EQ(memo.Lines(), (QStringList{"====", "Kopf", "----", "**", "*"}))
        << "a full line makes the mark start a new one";
    EXPECT_TRUE(memo.HtmlLines().isEmpty());
    EXPECT_TRUE(memo.KorvaltLines().isEmpty());

    memo.SetSuppressed(true);
    memo.AddLine("still");
    memo.Clear();
    EXPECT_EQ(memo.LineCount(), 5) << "Clear is suppressed as well";
    memo.SetSuppressed(false);
    memo.Clear();
    EXPECT_EQ(memo.LineCount(), 0);
}

TEST(TQuyMemo, ParagraphsWrapAtTheLastBlankOrInsideAWord)
{
    TQuyMemo memo;
    memo.SetColumns("9;", "L;"); // total width 10
    // The semicolon splits paragraphs. The first breaks after the blank at position 10, and the 30
    // x without a blank are cut into three lines of 10.
    memo.AddParagraph("eins zwei drei;" + QString(30, 'x'));
    EXPECT_EQ(memo.Lines(), (QStringList{"eins zwei ", "drei", QString(10, 'x'), QString(10, 'x'),
                                         QString(10, 'x')}));
    EXPECT_EQ(memo.HtmlLines(),
              (QStringList{"<p>eins zwei drei</p>", "<p>" + QString(30, 'x') + "</p>"}));
    EXPECT_EQ(memo.KorvaltLines().first(), "eins zwei drei");

    memo.SetColumns("", "");
    memo.AddParagraph("ohne Breite");
    EXPECT_EQ(memo.Lines().last(), "ohne Breite");
}

TEST(TQuyMemo, HtmlEntitiesAndTheDeveloperMenu)
{
    EXPECT_EQ(QuyToHtmlEntities("Größe & \u201EPreis\""),
              "Gr&ouml;&szlig;e &amp; &ldquo;Preis&rdquo;");
    EXPECT_EQ(QuyToHtmlEntities("&amp; <b> ñ"), "&amp;amp; &lt;b&gt; ñ");

    QuySetMeinComputer(false);
    EXPECT_EQ(TQuyMemo().PopupMenu()->actions().size(), 2);
    QuySetMeinComputer(true);
    TQuyMemo memo;
    // The flag is already off again when the menu is counted, so the five entries show that it was
    // read in the constructor.
    QuySetMeinComputer(false);
    const QList<QAction*> items = memo.PopupMenu()->actions();
    ASSERT_EQ(items.size(), 5);
    memo.AddRow("a;b");
    items.at(3)->trigger();
    EXPECT_EQ(recordedMessages().clipboard(), "<tr><td>a</td><td>b</td></tr>\r\n");
}

} // namespace
