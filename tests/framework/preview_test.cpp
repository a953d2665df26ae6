/*
 * Takes a report file through the preview component to its ways out: printing, saving as PDF and
 * mailing. report() writes the file and points vorschau at it; a step queued with whenModal then
 * works the window that Execute opens and has to see it closed, or Execute does not return. Jobs
 * end up in a PdfTestPrinter and mails in a FakeMailProgram, while events shows whether a job went
 * out between "before" and "after". The tests of the zoom limits and of the mail function open no
 * preview.
 */
#include "framework/report/druck_vorschau_dlg.h"
#include "framework/report/drucken_dlg.h"
#include "framework/report/report_file.h"
#include "framework/report/vorschau_dlg.h"
#include "framework/report/zym_send_mail.h"
#include "tests/framework/pdf_test_printer.h"
#include "tests/support/fake_mail_program.h"
#include "tests/support/recording_message_sink.h"
#include "tests/support/temp_dir.h"

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>
#include <QToolButton>
#include <functional>
#include <gtest/gtest.h>

using namespace vt::test;

namespace {

// Runs the step on the next modal window of type T once its loop runs.
template <class T> void whenModal(std::function<void(T*)> step)
{
    // The step is copied into the timer's lambda, since the parameter is gone when it runs. Calls
    // can be nested: a step queued inside another one runs in the loop of the dialog that the
    // outer step opens next.
    QTimer::singleShot(0, [step] {
        auto* window = qobject_cast<T*>(QApplication::activeModalWidget());
        ASSERT_NE(window, nullptr);
        step(window);
    });
}

// Builds a document of A4 pages, 210 by 297, each with one text that tells it apart, such as
// "Seite 2" on the second page.
ReportDocument pages(int count)
{
    ReportDocument document;
    document.title = QStringLiteral("Test");
    for (int page = 1; page <= count; ++page) {
        ReportTextOp text;
        text.pos = QPointF(20, 20);
        text.text = QStringLiteral("Seite %1").arg(page);
        document.pages.append(ReportPage{QSizeF(210, 297), {text}});
    }
    return document;
}

class PreviewTest : public ::testing::Test
{
protected:
    // A report file of the given pages, with the component pointed at it and its events counted.
    void report(int pageCount)
    {
        QuySaveReportFile(pages(pageCount), dir.file("bericht.QuyReport"));
        vorschau.FileName = dir.file("bericht.QuyReport");
        vorschau.OnBeforePrint = [this](QObject*) { events << "before"; };
        vorschau.OnAfterPrint = [this](QObject*) { events << "after"; };
        vorschau.OnAfterPrintJob = [this](QObject*) { events << "job"; };
    }

    // Declared before the printer, which takes its path on construction; the folder is also
    // removed last, after the previous printer is back in place.
    TempDir dir;
    ScopedTestPrinter printer{dir.path()};
    TVorschauDlg vorschau;
    QStringList events;
};

TEST(VorschauDlg, ZoomFactorAndStepAreClamped)
{
    struct Case
    {
        int factor, inc, wantFactor, wantInc;
    };
    // The factor is held between 10 and 200, except that -1, the whole page, passes unchanged. The
    // step is at least 10, so 3 becomes 10, and it is cut to the factor, so 50 at a factor of 30
    // becomes 30.
    for (const Case& c : {Case{5, 10, 10, 10}, Case{500, 10, 200, 10}, Case{-1, 10, -1, 10},
                          Case{30, 50, 30, 30}, Case{100, 3, 100, 10}}) {
        TVorschauDlg dlg;
        // The factor comes first because the limit of the step depends on it.
        dlg.SetZoomFactor(c.factor);
        dlg.SetZoomInc(c.inc);
        EXPECT_EQ(dlg.ZoomFactor(), c.wantFactor) << c.factor;
        EXPECT_EQ(dlg.ZoomInc(), c.wantInc) << c.inc;
    }
}

TEST_F(PreviewTest, StatusAndButtonsFollowTheNavigation)
{
    report(3);
    // With a step of 50 two clicks lead from 100% over 150% to 200%, the upper limit, where the
    // button for enlarging is switched off.
    vorschau.SetZoomInc(50);
    whenModal<TDruckVorschauDlg>([](TDruckVorschauDlg* window) {
        EXPECT_EQ(window->windowTitle(), "Vorschau");
        EXPECT_EQ(window->SeitenStatus->text(), "Seite 1 von 3");
        EXPECT_EQ(window->ZoomStatus->text(), "100%");
        EXPECT_FALSE(window->btnAnfang->isEnabled());
        EXPECT_FALSE(window->btnZurueck->isEnabled());
        EXPECT_TRUE(window->btnVor->isEnabled());
        EXPECT_TRUE(window->btnEnde->isEnabled());
        window->btnEnde->click();
        EXPECT_EQ(window->SeitenStatus->text(), "Seite 3 von 3");
        EXPECT_FALSE(window->btnVor->isEnabled());
        EXPECT_FALSE(window->btnEnde->isEnabled());
        EXPECT_TRUE(window->btnZurueck->isEnabled());
        window->btnZurueck->click();
        EXPECT_EQ(window->SeitenStatus->text(), "Seite 2 von 3");
        window->GroesserButton->click();
        window->GroesserButton->click();
        EXPECT_EQ(window->ZoomStatus->text(), "200%");
        EXPECT_FALSE(window->GroesserButton->isEnabled());
        window->SpeedButton2->click();
        EXPECT_EQ(window->ZoomStatus->text(), "100%");
        window->EndeButton->click();
    });
    vorschau.Execute();
    // Both outer events come even when nothing was printed; only "job" stays out.
    EXPECT_EQ(events, (QStringList{"before", "after"}));
    EXPECT_TRUE(printer->jobs.isEmpty());
}

TEST_F(PreviewTest, WholePageZoomFitsThePageWhenTheWindowOpens)
{
    report(1);
    // The factor for the whole page is worked out from the window when it opens. The test
    // therefore expects a value below 100 and compares the label with the rounded zoom, not with a
    // fixed number.
    vorschau.SetZoomFactor(-1);
    whenModal<TDruckVorschauDlg>([](TDruckVorschauDlg* window) {
        EXPECT_LT(window->Zoom(), 100);
        EXPECT_EQ(window->ZoomStatus->text(), QString::number(qRound(window->Zoom())) + "%");
        window->reject();
    });
    vorschau.Execute();
}

TEST_F(PreviewTest, MissingReportFileRaisesBetweenTheEvents)
{
    report(1);
    // Set after report(), which has stored the path of the existing file. Execute and Print both
    // throw, yet "after" still follows each "before", so a handler can rely on the pair.
    vorschau.FileName = dir.file("fehlt.QuyReport");
    EXPECT_ANY_THROW(vorschau.Execute());
    EXPECT_ANY_THROW(vorschau.Print());
    EXPECT_EQ(events, (QStringList{"before", "after", "before", "after"}));
}

TEST_F(PreviewTest, PrintAsksForAValidRangeAndPrintsIt)
{
    report(4);
    whenModal<TDruckVorschauDlg>([](TDruckVorschauDlg* window) {
        // Queued inside the outer step, just before the click, so that it runs in the loop of the
        // range dialog and not in that of the preview.
        whenModal<TDruckenDlg>([](TDruckenDlg* range) {
            EXPECT_EQ(range->windowTitle(), "Drucken");
            EXPECT_EQ(range->VonSeite->text(), "1");
            EXPECT_EQ(range->BisSeite->text(), "4");
            EXPECT_EQ(range->VonSeite->maxLength(), 10);
            const int beeps = recordedMessages().beeps();
            // With 4 pages these are an end past the last page, a start before page 1, a start
            // after the end, and a start that is no number. Each one beeps once and leaves the
            // dialog open, which gives the 4 beeps counted below.
            const QList<std::pair<QString, QString>> refused{
                {"2", "5"}, {"0", "2"}, {"3", "2"}, {"x", "2"}};
            for (const auto& [from, to] : refused) {
                range->VonSeite->setText(from);
                range->BisSeite->setText(to);
                range->OKBtn->click();
                EXPECT_TRUE(range->isVisible()) << from.toStdString() << "-" << to.toStdString();
            }
            EXPECT_EQ(recordedMessages().beeps(), beeps + 4);
            range->VonSeite->setText("2");
            range->BisSeite->setText("3");
            range->OKBtn->click();
        });
        window->DruckButton->click();
    });
    // The step does not close the preview itself, so the return of Execute shows that a finished
    // print does.
    vorschau.Execute();
    // Pages 2 to 3 form one job of 2 pages.
    EXPECT_EQ(printer->jobs, QList<int>{2});
    EXPECT_EQ(events, (QStringList{"before", "job", "after"}));
}

TEST_F(PreviewTest, CopiesAreJobsOfTheirOwnAndOnePageAsksNoRange)
{
    report(1);
    whenModal<TDruckVorschauDlg>([](TDruckVorschauDlg* window) {
        // Three copies arrive as three jobs of one page each. No step is queued for a range
        // dialog, because a report of one page is printed without asking.
        window->UpDown1->setValue(3);
        window->DruckButton->click();
    });
    vorschau.Execute();
    EXPECT_EQ(printer->jobs, (QList<int>{1, 1, 1}));
}

TEST_F(PreviewTest, CancelledRangeAndDirectPrint)
{
    report(2);
    whenModal<TDruckVorschauDlg>([](TDruckVorschauDlg* window) {
        // Cancelling the range only leads back to the preview, so this step has to close the
        // window itself afterwards.
        whenModal<TDruckenDlg>([](TDruckenDlg* range) { range->CancelBtn->click(); });
        window->DruckButton->click();
        EXPECT_TRUE(window->isVisible());
        window->reject();
    });
    vorschau.Execute();
    EXPECT_TRUE(printer->jobs.isEmpty());
    events.clear();
    // Print needs no step, as it opens neither window and sends both pages as one job. The events
    // of the preview were cleared before, so the list shows this call alone.
    vorschau.Print();
    EXPECT_EQ(printer->jobs, QList<int>{2});
    EXPECT_EQ(events, (QStringList{"before", "job", "after"}));
}

TEST_F(PreviewTest, SaveAsPdfForcesTheExtension)
{
    report(2);
    // This event comes before the file dialog opens, which makes it the place to queue the answer:
    // when the timer fires, the dialog is the active modal window.
    vorschau.OnInitSaveDlg = [this](QObject*, QFileDialog* save) {
        whenModal<QFileDialog>([this](QFileDialog* dialog) {
            dialog->selectFile(dir.file("bericht.txt"));
            QMetaObject::invokeMethod(dialog, "accept");
        });
        save->setDirectory(dir.path());
    };
    whenModal<TDruckVorschauDlg>([](TDruckVorschauDlg* window) { window->btnPdf->click(); });
    vorschau.Execute();
    // The chosen bericht.txt becomes bericht.pdf, so the extension is replaced and not appended.
    // Saving counts as a job and closes the preview, as printing does.
    QFile pdf(dir.file("bericht.pdf"));
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    EXPECT_TRUE(pdf.read(5).startsWith("%PDF"));
    EXPECT_FALSE(QFile::exists(dir.file("bericht.txt")));
    EXPECT_EQ(events, (QStringList{"before", "job", "after"}));
}

TEST_F(PreviewTest, MailHandsThePdfToTheMailProgram)
{
    // With 0 the sending counts as done; the tests of a failed sending pass 1 and 3.
    FakeMailProgram mail(0);
    report(1);
    whenModal<TDruckVorschauDlg>([](TDruckVorschauDlg* window) { window->btnEmail->click(); });
    vorschau.Execute();
    // An empty subject and body are left out: xdg-email refuses either option without text.
    const QStringList args = mail.arguments();
    // The three are --utf8, --attach and the path, so without a recipient no argument is passed
    // for one either.
    ASSERT_EQ(args.size(), 3) << args.join(u' ').toStdString();
    EXPECT_EQ(args.mid(0, 2), (QStringList{"--utf8", "--attach"}));
    EXPECT_TRUE(args.at(2).startsWith(QuyMailAttachmentFolder())) << args.at(2).toStdString();
    EXPECT_TRUE(args.at(2).endsWith("/Druck.pdf"));
    EXPECT_TRUE(QFile::exists(args.at(2)));
    // In QFile's permission flags 0x0077 covers reading, writing and executing for the group and
    // for others, so the attachment folder is open to its owner alone.
    EXPECT_EQ(QFile::permissions(QuyMailAttachmentFolder()) & 0x0077, 0);
    EXPECT_EQ(events, (QStringList{"before", "job", "after"}));
    EXPECT_EQ(recordedMessages().count(), 0);
}

TEST_F(PreviewTest, AMailThatDidNotLeaveKeepsThePreviewOpen)
{
    FakeMailProgram failing(1);
    report(1);
    bool stillOpen = false;
    whenModal<TDruckVorschauDlg>([&](TDruckVorschauDlg* window) {
        window->btnEmail->click();
        // Noted before reject(), which would hide the window in any case. A failed sending reports
        // no job, shows one error and leaves the closing to the user.
        stillOpen = window->isVisible();
        window->reject();
    });
    vorschau.Execute();
    EXPECT_TRUE(stillOpen);
    EXPECT_EQ(events, (QStringList{"before", "after"}));
    ASSERT_EQ(recordedMessages().count(), 1);
    EXPECT_EQ(recordedMessages().last().type(), MsgType::Error);
}

TEST_F(PreviewTest, MailEventsNameTheFileAndMayTakeTheSending)
{
    report(1);
    QStringList sent;
    // The texts are passed by reference, so what the handler assigns here is what OnSendEMail
    // receives further down.
    vorschau.OnInitEMail = [](QObject*, QString&, QString& email, QString& subject, QString&,
                              QString& file) {
        email = "a@b.de";
        subject = "Liste";
        file = "Meine Liste.txt";
    };
    // By returning true the handler takes over the sending, which is why this test sets up no
    // FakeMailProgram. The sender is the component, not its window.
    vorschau.OnSendEMail = [&](QObject* sender, QString&, QString& email, QString& subject,
                               QString&, QString& file) {
        EXPECT_EQ(sender, &vorschau);
        sent << email << subject << file;
        return true;
    };
    whenModal<TDruckVorschauDlg>([](TDruckVorschauDlg* window) { window->btnEmail->click(); });
    vorschau.Execute();
    ASSERT_EQ(sent.size(), 3);
    EXPECT_EQ(sent.mid(0, 2), (QStringList{"a@b.de", "Liste"}));
    // The handler named the file "Meine Liste.txt"; it arrives with the extension pdf and the full
    // path in the attachment folder.
    EXPECT_EQ(sent.at(2), QuyMailAttachmentFolder() + "Meine Liste.pdf");
}

TEST(ZymMAPISendMail, RecipientAttachmentsAndFailure)
{
    struct Case
    {
        QString name, address, wantRecipient;
    };
    // Without a name the address is used as it stands, except that "ab<" gets a space before the
    // bracket while the single letter in "a<" does not. In a name the comma and the semicolon,
    // which separate recipients in mail programs, each become a space, so "Berg, Anna; Dr." ends
    // up with double spaces.
    for (const Case& c : {Case{"", "Anna Berg <anna@berg.de>", "Anna Berg <anna@berg.de>"},
                          Case{"", "ab<anna@berg.de>", "ab <anna@berg.de>"},
                          Case{"", "a<anna@berg.de>", "a<anna@berg.de>"},
                          Case{"Berg, Anna; Dr.", "anna@berg.de", "Berg  Anna  Dr. <anna@berg.de>"},
                          Case{"", "anna@berg.de", "anna@berg.de"}}) {
        FakeMailProgram mail(0);
        EXPECT_TRUE(ZymMAPISendMail(c.name, c.address, "Betreff", {}, "Text"));
        EXPECT_EQ(mail.arguments(), (QStringList{"--utf8", "--subject", "Betreff", "--body", "Text",
                                                 c.wantRecipient}));
    }

    QStringList files;
    for (int file = 1; file <= 12; ++file)
        files << QStringLiteral("/tmp/a%1.pdf").arg(file);
    FakeMailProgram mail(0);
    ZymMAPISendMail("", "", "Größe", files, "Grüße");
    const QStringList args = mail.arguments();
    // Of the 12 files the first 10 are attached, each with an option of its own.
    EXPECT_EQ(args.count("--attach"), 10);
    EXPECT_TRUE(args.contains("/tmp/a10.pdf"));
    EXPECT_FALSE(args.contains("/tmp/a11.pdf"));
    // Index 2 is the subject, after --utf8 and --subject; its umlaut and sharp s have to arrive
    // unchanged.
    EXPECT_EQ(args.at(2), "Größe");

    FakeMailProgram failing(3);
    EXPECT_FALSE(ZymMAPISendMail("", "a@b.de", "x", {}, "y"));
    // A count of exactly 1 also shows that the successful calls before left no message.
    ASSERT_EQ(recordedMessages().count(), 1);
    EXPECT_EQ(recordedMessages().last().type(), MsgType::Error);
    EXPECT_TRUE(recordedMessages().last().text().contains("E-Mail-Programm"));
}

} // namespace
