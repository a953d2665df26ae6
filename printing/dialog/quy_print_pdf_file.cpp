#include "printing/dialog/quy_print_pdf_file.h"

#include "base/errors.h"
#include "framework/report/report_document.h"
#include "framework/report/report_printer.h"
#include "printing/pdf_pages/pdf_pages.h"

#include <QCoreApplication>
#include <QLibrary>

namespace {

// Dots per millimetre of the pictures the pages are drawn as (300 dpi).
constexpr double kDotsPerMm = 300 / 25.4;

// The renderer of the module beside the program, opened once and kept for the process.
RenderPdfPagesFunction renderPdfPages()
{
    static QString error;
    static const RenderPdfPagesFunction render = [] {
        QLibrary module(QCoreApplication::applicationDirPath() + u'/' +
                        QLatin1String(PdfPagesModuleFile));
        const auto function =
            reinterpret_cast<RenderPdfPagesFunction>(module.resolve(PdfPagesFunction));
        if (!function)
            error = module.errorString();
        return function;
    }();
    if (!render)
        throw QuyException(
            QStringLiteral("Das Modul zum Drucken von PDF-Dateien kann nicht geladen werden: %1")
                .arg(error));
    return render;
}

} // namespace

bool QuyPrintPDFFile(const QString& fileName, const QString& printerName)
{
    QList<PdfPage> pages;
    if (!renderPdfPages()(fileName, kDotsPerMm, pages))
        return false;
    ReportDocument document;
    document.title = fileName;
    document.printerName = printerName;
    for (const PdfPage& pdfPage : std::as_const(pages)) {
        ReportPage page;
        page.size = pdfPage.sizeMm;
        page.ops.append(ReportImageOp{QRectF(QPointF(0, 0), pdfPage.sizeMm), pdfPage.png});
        document.pages.append(page);
    }
    return reportPrinter().printJob(document, 1, int(document.pages.size()));
}
