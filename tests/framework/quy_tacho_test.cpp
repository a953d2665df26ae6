/*
 * Runs TQuyTacho progress runs and reads what the user would see from the window behind the static
 * ProgressWindow(). A run opens the window when it starts, rewrites the caption line with each
 * counted step and removes the window when it finishes. Because that window is shared by all runs
 * in the process, each test has to end the runs it started. Questions and reports go to the
 * recording sink, which also supplies the queued answers.
 */
#include "framework/forms/quy_tacho.h"
#include "tests/support/recording_message_sink.h"

#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace vt::test;

namespace {

// Gives an empty text when no window is open, so a closed window fails a comparison instead of
// crashing.
QString captionLine()
{
    QWidget* window = TQuyTacho::ProgressWindow();
    return window ? window->findChild<QLabel*>("laCaption")->text() : QString();
}

// Call it while a run is open, as it uses the window without a check.
QProgressBar* bar()
{
    return TQuyTacho::ProgressWindow()->findChild<QProgressBar*>("pbTacho");
}

} // namespace

TEST(QuyTacho, CounterLineAfterSteps)
{
    TQuyTacho tacho;
    tacho.SetCaption("Import");
    tacho.Start("x", 10);
    ASSERT_NE(TQuyTacho::ProgressWindow(), nullptr);
    EXPECT_EQ(TQuyTacho::ProgressWindow()->windowTitle(), "x");
    // The caption set beforehand stays until the first step replaces it with the counter.
    EXPECT_EQ(captionLine(), "Import");
    for (int i = 0; i < 3; ++i)
        tacho.Step();
    EXPECT_EQ(captionLine(), "3 / 10 = 30,00 %");
    EXPECT_EQ(bar()->value(), 3);
    tacho.StepCaption("Schritt");
    EXPECT_EQ(TQuyTacho::ProgressWindow()->windowTitle(), "Schritt");
    tacho.Finish(false);
    EXPECT_EQ(TQuyTacho::ProgressWindow(), nullptr);
}

TEST(QuyTacho, FinishingARunThatNeverStartedDoesNothing)
{
    TQuyTacho tacho;
    // Passing true asks for a closing report, yet without a start there is nothing to report.
    tacho.Finish(true);
    EXPECT_EQ(recordedMessages().count(), 0);
    EXPECT_EQ(TQuyTacho::ProgressWindow(), nullptr);
}

TEST(QuyTacho, NestedRunsShareOneWindowAndStaySilent)
{
    TQuyTacho outer;
    TQuyTacho inner;
    outer.Start("außen", 4);
    QWidget* window = TQuyTacho::ProgressWindow();
    outer.Step();
    inner.Start("innen", 100);
    EXPECT_EQ(TQuyTacho::ProgressWindow(), window);
    EXPECT_EQ(window->windowTitle(), "außen");
    inner.Step();
    outer.Step();
    // Three steps were made so far, but just the one before inner started counts, giving 1 / 4.
    EXPECT_EQ(captionLine(), "1 / 4 = 25,00 %");
    inner.Finish(false);
    EXPECT_EQ(TQuyTacho::ProgressWindow(), window);
    outer.Step();
    EXPECT_EQ(captionLine(), "2 / 4 = 50,00 %"); // steps while nested count for nothing
    outer.Finish(false);
    EXPECT_EQ(TQuyTacho::ProgressWindow(), nullptr);

    // A second start of the same run opens nothing new.
    outer.StartWait(5, false);
    window = TQuyTacho::ProgressWindow();
    outer.Start("nochmal", 5);
    EXPECT_EQ(TQuyTacho::ProgressWindow(), window);
    outer.Hide();
}

TEST(QuyTacho, OpenEndedRunShowsNoPercentage)
{
    TQuyTacho tacho;
    tacho.StartWaitOpen(false);
    // Qt shows a bar whose minimum and maximum are both 0 as a busy indicator.
    EXPECT_EQ(bar()->maximum(), 0);
    EXPECT_EQ(TQuyTacho::ProgressWindow()->findChild<QPushButton*>("btnAbbruch"), nullptr);
    tacho.Step();
    // The total is 0 here, so the percentage must come out as 0 rather than from a division by it.
    EXPECT_EQ(captionLine(), "1 / 0 = 0,00 %");
    tacho.Finish(false);
}

TEST(QuyTacho, CancelAsksFirstAndTheReportSaysSo)
{
    // Stands for the program's remaining windows, which are locked while the run is on and
    // released by Finish.
    QWidget other;
    other.show();
    TQuyTacho tacho;
    tacho.StartRun("Export", 10, true);
    EXPECT_FALSE(other.isEnabled());
    auto* cancel = TQuyTacho::ProgressWindow()->findChild<QPushButton*>("btnAbbruch");
    ASSERT_NE(cancel, nullptr);

    // The click asks its question before it returns, so the answer has to be queued first.
    recordedMessages().queueAnswer(ModalResult::No);
    cancel->click();
    EXPECT_FALSE(tacho.Cancelled());
    EXPECT_EQ(recordedMessages().last().text(),
              "Soll die Verarbeitung wirklich abgebrochen werden ?");
    recordedMessages().queueAnswer(ModalResult::Yes);
    cancel->click();
    EXPECT_TRUE(tacho.Cancelled());
    // Once confirmed, the button is disabled and the question cannot come up a second time.
    EXPECT_FALSE(cancel->isEnabled());

    tacho.Finish(true);
    // The middle of the report is left open, and its two ends are compared.
    EXPECT_TRUE(recordedMessages().last().text().startsWith("Export nach "));
    EXPECT_TRUE(recordedMessages().last().text().endsWith(" abgebrochen."));
    EXPECT_TRUE(other.isEnabled());
}
