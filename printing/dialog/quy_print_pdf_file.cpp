#include "printing/dialog/quy_print_pdf_file.h"

#include "framework/report/report_document.h"
#include "framework/report/report_printer.h"

#include <QBuffer>
#include <QImage>
#include <QPdfDocument>

namespace {

// Dots per millimetre of the pictures the pages are drawn as (300 dpi).
constexpr double kDotsPerMm = 300 / 25.4;
constexpr double kPointsPerMm = 72 / 25.4;

} // namespace

bool QuyPrintPDFFile(const QString& fileName, const QString& printerName)
{
    QPdfDocument pdf;
    if (pdf.load(fileName) != QPdfDocument::Error::None || pdf.pageCount() < 1)
        return false;
    ReportDocument document;
    document.title = fileName;
    document.printerName = printerName;
    for (int index = 0; index < pdf.pageCount(); ++index) {
        const QSizeF pageMm = pdf.pagePointSize(index) / kPointsPerMm;
        const QImage image = pdf.render(index, (pageMm * kDotsPerMm).toSize());
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        if (image.isNull() || !image.save(&buffer, "PNG"))
            return false;
        ReportPage page;
        page.size = pageMm;
        page.ops.append(ReportImageOp{QRectF(QPointF(0, 0), pageMm), png});
        document.pages.append(page);
    }
    return reportPrinter().printJob(document, 1, int(document.pages.size()));
}
