/*
 * Checks printing and mailing from the protocol window. One test fills the window, triggers the
 * print action and takes the pages out of the modal preview; the other calls the preview's
 * handlers directly and looks at the names they derive from the window caption.
 */
#include "framework/controls/quy_memo.h"
#include "framework/forms/form_sl.h"
#include "framework/report/druck_vorschau_dlg.h"
#include "framework/report/preview_mail.h"
#include "framework/report/vorschau_dlg.h"
#include "tests/framework/program_ini_fixture.h"
#include "tests/support/find_child.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QTimer>
#include <QToolButton>
#include <variant>

using namespace vt::test;

namespace {

class FormSLPrintTest : public vt::test::ProgramIniTest
{
protected:
    Td_FormSL form;
};

TEST_F(FormSLPrintTest, LongProtocolPrintsTwoPortraitPagesAndLeavesNoReportFile)
{
    for (int line = 1; line <= 100; ++line)
        form.AddLine(QStringLiteral("Zeile %1").arg(line));
    form.setWindowTitle("Lauf: 1/2");
    QList<ReportPage> shown;
    // Queued before the trigger because the preview is modal and blocks there; the lambda runs
    // inside its loop.
    QTimer::singleShot(0, [&] {
        auto* window = qobject_cast<TDruckVorschauDlg*>(QApplication::activeModalWidget());
        ASSERT_NE(window, nullptr);
        // Copied while the window is open, because the pages are checked after it has been
        // rejected.
        shown = window->Document().pages;
        window->reject();
    });
    child<QAction>(&form, "ax_Druck")->trigger();

    // Must stop the test on failure: the next line calls first(), which needs a non-empty list.
    ASSERT_EQ(shown.size(), 2);
    EXPECT_LT(shown.first().size.width(), shown.first().size.height());
    QStringList printed;
    for (const ReportPage& page : shown) {
        for (const ReportOp& op : page.ops) {
            if (const auto* text = std::get_if<ReportTextOp>(&op)) {
                printed << text->text;
                EXPECT_EQ(text->font.name, form.Memo()->font().family());
            }
        }
    }
    EXPECT_EQ(printed.size(), 100);
    EXPECT_EQ(printed.first(), "Zeile 1");
    EXPECT_EQ(printed.last(), "Zeile 100");
    // The report file behind the preview must be gone once the window is closed.
    EXPECT_FALSE(QFile::exists(form.Preview()->FileName));
}

TEST_F(FormSLPrintTest, PreviewNamesThePdfAndTheMailAfterTheCaption)
{
    form.setWindowTitle("Import: Vorlagen");
    QFileDialog save;
    form.Preview()->OnInitSaveDlg(form.Preview(), &save);
    // In the file name the colon and the blank together become one underscore. The mail subject
    // below keeps the caption as it is.
    EXPECT_TRUE(save.selectedFiles().value(0).endsWith("/Import_Vorlagen.pdf"))
        << save.selectedFiles().value(0).toStdString();

    QString name, address, subject, text, file;
    form.Preview()->OnInitEMail(form.Preview(), name, address, subject, text, file);
    EXPECT_EQ(subject, "Import: Vorlagen");
    EXPECT_EQ(file, "Import_Vorlagen");

    QString sentFile;
    SetPreviewMailSender([&](QObject*, QString&, QString&, QString&, QString&, QString& dateiName) {
        sentFile = dateiName;
        return true;
    });
    QString attachment = "/tmp/x.pdf";
    form.Preview()->OnSendEMail(form.Preview(), name, address, subject, text, attachment);
    // Takes the sender out before the test ends, since its lambda refers to a local variable.
    SetPreviewMailSender(nullptr);
    EXPECT_EQ(sentFile, "/tmp/x.pdf");
}

} // namespace
