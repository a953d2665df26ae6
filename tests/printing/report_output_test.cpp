/*
 * Checks that a report document survives saving and loading, and that its pages come out alike as
 * a rendered PDF and through a printer. twoPages() draws the sample on a ReportCanvas, and
 * pdfTexts() reads the text of each page back from a PDF for comparison. Damaged or missing report
 * files must be refused, the first with an exception, the second with a message box and the result
 * false.
 */
#include "base/errors.h"
#include "framework/report/page_painter.h"
#include "framework/report/report_canvas.h"
#include "framework/report/report_dump.h"
#include "framework/report/report_file.h"
#include "framework/report/report_routines.h"
#include "tests/support/recording_message_sink.h"
#include "tests/support/temp_dir.h"

#include <QFile>
#include <QPdfDocument>
#include <QPrinter>
#include <gtest/gtest.h>

namespace {

// Two pages with the real font metrics, as a print writes them.
ReportDocument twoPages()
{
    ReportCanvas canvas;
    canvas.setTitle(QStringLiteral("Beitragsliste"));
    QuyRPSetupPage(&canvas);
    // The drawing runs inside execute(), so the document is complete only after that call. The
    // lambda refers to the local canvas, which lives until then.
    canvas.onPrint = [&] {
        canvas.setBold(true);
        canvas.print(QStringLiteral("Erste Seite"));
        canvas.setBold(false);
        canvas.newLine();
        canvas.setPen(ReportPen{255, ReportPenStyle::Dash, 0.3, ReportPenMode::Copy});
        canvas.moveTo(20, 40);
        canvas.lineTo(190, 40);
        canvas.setBrush(ReportBrush{12632256, ReportBrushStyle::CrossHatch});
        canvas.rectangle(20, 50, 100, 80);
        canvas.polygon(QPolygonF({QPointF(120, 50), QPointF(150, 80), QPointF(180, 50)}));
        // Landscape is set before newPage(), so it takes effect with the second page while the
        // first stays upright.
        QuyRPLandscape(&canvas);
        canvas.newPage();
        canvas.print(QStringLiteral("Zweite Seite mit Umlauten äöü €"));
    };
    canvas.execute();
    return canvas.document();
}

// Returns one string per page. simplified() folds line breaks and runs of blanks into single
// spaces, so differences in layout do not matter. If the file does not load, the check is reported
// and the list should come back empty.
QStringList pdfTexts(const QString& fileName)
{
    QPdfDocument pdf;
    EXPECT_EQ(pdf.load(fileName), QPdfDocument::Error::None);
    QStringList texts;
    for (int page = 0; page < pdf.pageCount(); ++page)
        texts << pdf.getAllText(page).text().simplified();
    return texts;
}

TEST(ReportOutput, ReportFileRoundTripsAndRefusesForeignFiles)
{
    vt::test::TempDir dir;
    const ReportDocument document = twoPages();
    const QString fileName = dir.file("liste.QuyReport");
    QuySaveReportFile(document, fileName);
    const ReportDocument loaded = QuyLoadReportFile(fileName);
    EXPECT_EQ(loaded.title, "Beitragsliste");
    // The dumps are compared in place of the documents, so the drawing on both pages counts and
    // not just the title.
    EXPECT_EQ(QuyReportDump(loaded), QuyReportDump(document));
    EXPECT_TRUE(QuyNewReportFileName().endsWith(".QuyReport"));

    QFile file(fileName);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    // Cut to half its size, the file still begins like a report but is incomplete, and loading it
    // must throw.
    file.resize(file.size() / 2);
    file.close();
    EXPECT_THROW(QuyLoadReportFile(fileName), QuyException);
}

TEST(ReportOutput, PdfAndPrinterShowTheSamePagesAndTexts)
{
    vt::test::TempDir dir;
    const QString reportFile = dir.file("liste.QuyReport");
    QuySaveReportFile(twoPages(), reportFile);
    const QString pdfFile = dir.file("liste.pdf");
    QFile old(pdfFile);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    // The target already exists with other content, which the rendering has to replace.
    old.write("alter Inhalt");
    old.close();

    ASSERT_TRUE(QuyRPRenderPDF(reportFile, pdfFile));
    const QStringList texts = pdfTexts(pdfFile);
    // Asserted, since the next lines index both entries.
    ASSERT_EQ(texts.size(), 2);
    EXPECT_TRUE(texts[0].contains("Erste Seite")) << qPrintable(texts[0]);
    EXPECT_TRUE(texts[1].contains("Zweite Seite mit Umlauten äöü €")) << qPrintable(texts[1]);
    QPdfDocument pdf;
    pdf.load(pdfFile);
    EXPECT_EQ(pdf.metaData(QPdfDocument::MetaDataField::Title).toString(), "Beitragsliste");
    EXPECT_EQ(pdf.metaData(QPdfDocument::MetaDataField::Creator).toString(), "Vaxo Tessaro");
    // Pages count from 0, so this is the second, landscape page.
    EXPECT_GT(pdf.pagePointSize(1).width(), pdf.pagePointSize(1).height());

    QPrinter printer(QPrinter::HighResolution);
    // The printer writes a PDF as well, so the test needs no device and pdfTexts() can read the
    // result.
    printer.setOutputFormat(QPrinter::PdfFormat);
    const QString printed = dir.file("gedruckt.pdf");
    printer.setOutputFileName(printed);
    ASSERT_TRUE(QuyPrintReport(QuyLoadReportFile(reportFile), printer));
    EXPECT_EQ(pdfTexts(printed), texts);
}

TEST(ReportOutput, RenderPdfOfAMissingReportFileShowsTheBoxAndWritesNothing)
{
    vt::test::TempDir dir;
    const QString missing = dir.file("fehlt.QuyReport");
    EXPECT_FALSE(QuyRPRenderPDF(missing, dir.file("neu.pdf")));
    // The failed call must not leave even an empty target file behind.
    EXPECT_FALSE(QFile::exists(dir.file("neu.pdf")));
    ASSERT_EQ(vt::test::recordedMessages().count(), 1);
    EXPECT_EQ(vt::test::recordedMessages().last().text(),
              "Datei\r" + missing + "\rnicht vorhanden.");
}

} // namespace
