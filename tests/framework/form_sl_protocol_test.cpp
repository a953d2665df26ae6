/*
 * Checks the protocol window: how it formats rows and paragraphs, how it runs as a modal list or
 * as an open protocol, and how it loads and saves files. Modal calls block, so the button press is
 * queued beforehand and runs in the window's own loop. The last test reaches the window through
 * the list viewer service.
 */
#include "framework/controls/quy_memo.h"
#include "framework/forms/form_sl.h"
#include "services/list_viewer.h"
#include "tests/framework/program_ini_fixture.h"
#include "tests/support/find_child.h"

#include <QAction>
#include <QFile>
#include <QRegularExpression>
#include <QTimer>

using vt::test::child;

namespace {

class FormSLTest : public vt::test::ProgramIniTest
{
protected:
    // Presses the action once the window's own loop runs.
    void pressLater(QAction* action)
    {
        // With the form as context the timer is dropped if the form is destroyed first.
        QTimer::singleShot(0, &form, [action] { action->trigger(); });
    }

    Td_FormSL form;
};

TEST_F(FormSLTest, TableOperationsFormatRowsRulesAndParagraphs)
{
    // Each column is followed by one blank, so a row is 10 + 1 + 6 + 1 = 18 wide, and the rules
    // below take that width. "12" is right-aligned in 6: four blanks of padding, the separator and
    // four left over from "Kinder" make nine.
    form.SetTableColumns("10;6;", "L;R;");
    form.AddRow("Kinder", "12");
    form.AddRowInt("Summe", 1234);
    form.AddSingleLine();
    form.AddDoubleLine();
    // Paragraphs wrap at the same 18. "eins zwei drei vier" has 19 characters, so "vier" moves
    // down and the blank before it stays. The word of 20 letters has no blank and is cut after 18.
    // CrLf, a semicolon and a single Cr each start a new line.
    form.AddParagraphs("eins zwei drei vier\r\nfuenf sechs;sieben\rachtachtachtachtacht");
    form.AddLine("Ende");
    // Puts the "*" directly behind the last line, without starting a new one.
    form.AppendFill();

    const QStringList expected{"Kinder" + QString(9, ' ') + "12 ",
                               "Summe" + QString(8, ' ') + "1234 ",
                               QString(18, '-'),
                               QString(18, '='),
                               "eins zwei drei ",
                               "vier",
                               "fuenf sechs",
                               "sieben",
                               "achtachtachtachtac",
                               "ht",
                               "Ende*"};
    EXPECT_EQ(form.Lines(), expected);
    EXPECT_EQ(form.LineCount(), expected.size());
    EXPECT_TRUE(form.Memo()->isReadOnly());
}

TEST_F(FormSLTest, MemoLinesAreSkippedWhileOutputIsSuppressed)
{
    // Suppression holds back AddMemoLine, while AddLine still gets through.
    form.Memo()->SetSuppressed(true);
    form.AddMemoLine("still");
    form.AddLine("immer");
    EXPECT_EQ(form.Lines(), QStringList{"immer"});
}

TEST_F(FormSLTest, ModalListAnswersWithTheButtonPressed)
{
    pressLater(child<QAction>(&form, "ax_OK"));
    EXPECT_TRUE(form.ShowList({"a", "b"}, "Liste"));
    EXPECT_EQ(form.windowTitle(), "Liste");
    EXPECT_EQ(form.Memo()->toPlainText(), "a\nb");
    EXPECT_FALSE(form.isVisible());

    pressLater(child<QAction>(&form, "ax_Cancel"));
    EXPECT_FALSE(form.ShowModalProtocol("Nochmal"));
    // Showing the protocol again keeps the lines of the earlier list.
    EXPECT_EQ(form.Lines(), (QStringList{"a", "b"}));
}

TEST_F(FormSLTest, ProtocolStartsEmptyRunsWithoutWaitingAndClosesOnOK)
{
    form.AddLine("alt");
    // Drops the line "alt" and returns at once, so lines can be added while the window is open. OK
    // hides it, but its lines remain readable.
    form.StartProtocol("Lauf");
    EXPECT_TRUE(form.isVisible());
    EXPECT_FALSE(form.Modal());
    EXPECT_EQ(form.LineCount(), 0);
    form.AddLine("Schritt 1");
    child<QAction>(&form, "ax_OK")->trigger();
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(form.Lines(), QStringList{"Schritt 1"});
}

TEST_F(FormSLTest, FileIsShownAndLinesAreSavedWithCrLf)
{
    const QString in = dir_.file("in.txt");
    QFile file(in);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Mixed line ends on purpose: both are read as plain line breaks, and saving writes CrLf after
    // each line, the last included.
    file.write("Zeile 1\r\nZeile 2\n");
    file.close();
    pressLater(child<QAction>(&form, "ax_OK"));
    EXPECT_TRUE(form.ShowFile(in, "Datei"));
    EXPECT_EQ(form.Lines(), (QStringList{"Zeile 1", "Zeile 2"}));

    const QString out = dir_.file("out.txt");
    ASSERT_TRUE(form.SaveToFile(out));
    QFile saved(out);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_EQ(saved.readAll(), QByteArray("Zeile 1\r\nZeile 2\r\n"));

    // The title "Datei" is followed by eight and six digits, so the name differs from one call to
    // a later one.
    EXPECT_TRUE(form.DefaultFileName().contains(QRegularExpression("Datei_\\d{8}_\\d{6}\\.txt$")))
        << form.DefaultFileName().toStdString();
}

TEST_F(FormSLTest, ServicesShowTheirListsInTheWindow)
{
    // The viewer is program-wide, so the previous one is kept and put back before the shared
    // window is deleted.
    const ListViewer previous = SetListViewer(nullptr);
    InstallFormSLListViewer();
    Td_FormSL* shared = d_FormSL();
    QTimer::singleShot(0, shared, [shared] { child<QAction>(shared, "ax_OK")->trigger(); });
    EXPECT_TRUE(ShowListLines({"x"}, "Aus dem Dienst"));
    EXPECT_EQ(shared->windowTitle(), "Aus dem Dienst");
    EXPECT_EQ(shared->Lines(), QStringList{"x"});
    SetListViewer(previous);
    delete shared;
}

} // namespace
