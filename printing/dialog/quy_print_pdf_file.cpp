/*
 * Prints a PDF by having a separately loaded module draw its pages as PNG pictures and sending
 * these to the report printer as a document with one full-page image per page.
 */
#include "printing/dialog/quy_print_pdf_file.h"

#include "base/dynamic_library.h"
#include "base/errors.h"
#include "base/folder_utils.h"
#include "framework/report/report_document.h"
#include "framework/report/report_printer.h"
#include "printing/pdf_pages/pdf_pages.h"

#include <memory>

namespace {

// Dots per millimetre of the pictures the pages are drawn as (300 dpi).
constexpr double kDotsPerMm = 300 / 25.4;

struct PdfPagesModule
{
    RenderPdfPagesFunction render = nullptr;
};

std::unique_ptr<PdfPagesModule> openPdfPagesModule(const QString& fileName, QString* error)
{
    return OpenDynamicLibrary<PdfPagesModule>(
        QuyExeDir() + fileName, QStringLiteral("Das Modul zum Drucken von PDF-Dateien"), error,
        [](DynamicLibrary& module, PdfPagesModule& pages) {
            module.resolve(PdfPagesFunction, pages.render);
        });
}

// The renderer of the module beside the program, opened once and kept for the process.
RenderPdfPagesFunction renderPdfPages()
{
    QString error;
    const PdfPagesModule* module =
        LoadDynamicLibraryOnce<&openPdfPagesModule>(PdfPagesModuleFile, &error);
    // A failed load leaves module null and its reason in error, which becomes the text of the
    // exception.
    if (!module)
        throw QuyException(error);
    return module->render;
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
        // The picture's rectangle is the page size in millimetres, so it covers the page from
        // corner to corner; for A4 that is 210 by 297 from the origin.
        page.ops.append(ReportImageOp{QRectF(QPointF(0, 0), pdfPage.sizeMm), pdfPage.png});
        document.pages.append(page);
    }
    // Pages count from 1, so a three-page PDF prints as 1 to 3.
    return reportPrinter().printJob(document, 1, int(document.pages.size()));
}
