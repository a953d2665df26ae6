/*
 * Draws the pages of a PDF file one after the other as PNG data, each with its size in
 * millimetres.
 */
#include "printing/pdf_pages/pdf_pages.h"

#include <QBuffer>
#include <QImage>
#include <QPdfDocument>
#include <type_traits>

namespace {

constexpr double PointsPerMm = 72 / 25.4;

} // namespace

extern "C" Q_DECL_EXPORT bool VtRenderPdfPages(const QString& fileName, double dotsPerMm,
                                               QList<PdfPage>& pages)
{
    QPdfDocument pdf;
    if (pdf.load(fileName) != QPdfDocument::Error::None || pdf.pageCount() < 1)
        return false;
    for (int index = 0; index < pdf.pageCount(); ++index) {
        // At 8 dots per mm a page 595 points wide is about 209.9 mm and 1679 pixels.
        const QSizeF sizeMm = pdf.pagePointSize(index) / PointsPerMm;
        const QImage image = pdf.render(index, (sizeMm * dotsPerMm).toSize());
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        if (image.isNull() || !image.save(&buffer, "PNG"))
            return false;
        // Pages drawn before a failure stay in the caller's list.
        pages.append({sizeMm, png});
    }
    return true;
}

// Stops the build when the signature drifts from the pointer type callers use.
static_assert(std::is_same_v<decltype(&VtRenderPdfPages), RenderPdfPagesFunction>);
