/*
 * Turns recorded page operations into QPainter calls for whichever device is given. The painter is
 * scaled so that one unit is a millimetre, then each operation is dispatched to its OpPainter
 * overload in recorded order, later ones on top. Printing and PDF output share paintPages, which
 * switches the layout between pages; the caller sets the first page's layout before its painter
 * begins.
 */
#include "framework/report/page_painter.h"

#include "base/ui/windows_color.h"

#include <QBuffer>
#include <QImage>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>

namespace {

// Dots per inch for the writer and also the base of the drawing scale, 1200 / 25.4 = 47.24 units
// per mm. Both must use the same value, or the drawing no longer fills the page.
constexpr int kPdfResolution = 1200;

Qt::PenStyle qtPenStyle(ReportPenStyle style)
{
    switch (style) {
    case ReportPenStyle::Solid:
        return Qt::SolidLine;
    case ReportPenStyle::Dash:
        return Qt::DashLine;
    case ReportPenStyle::Dot:
        return Qt::DotLine;
    case ReportPenStyle::DashDot:
        return Qt::DashDotLine;
    case ReportPenStyle::DashDotDot:
        return Qt::DashDotDotLine;
    case ReportPenStyle::Clear:
        return Qt::NoPen;
    }
    return Qt::SolidLine;
}

QPainter::CompositionMode compositionMode(ReportPenMode mode)
{
    switch (mode) {
    case ReportPenMode::Xor:
        return QPainter::RasterOp_SourceXorDestination;
    case ReportPenMode::NotXor:
        return QPainter::RasterOp_NotSourceXorDestination;
    case ReportPenMode::Merge:
        return QPainter::RasterOp_SourceOrDestination;
    case ReportPenMode::Mask:
        return QPainter::RasterOp_SourceAndDestination;
    case ReportPenMode::Copy:
        break;
    }
    // Copy ends here and is ordinary painting over what is already there.
    return QPainter::CompositionMode_SourceOver;
}

QPen qtPen(const ReportPen& pen)
{
    QPen result(QuyColorToQColor(pen.color));
    result.setStyle(qtPenStyle(pen.style));
    // The width is in millimetres and grows with the painter's scale: 0.5 mm is about 1.9 pixels
    // at 96 dpi. A width of 0 becomes a cosmetic pen, one device pixel thin at any scale.
    result.setWidthF(pen.width);
    result.setCosmetic(pen.width <= 0);
    return result;
}

QBrush qtBrush(const ReportBrush& brush)
{
    switch (brush.style) {
    case ReportBrushStyle::Clear:
        return Qt::NoBrush;
    case ReportBrushStyle::CrossHatch:
        return QBrush(QuyColorToQColor(brush.color), Qt::CrossPattern);
    case ReportBrushStyle::Solid:
        break;
    }
    return QBrush(QuyColorToQColor(brush.color));
}

// Draws in millimetres; texts in report font units.
class OpPainter
{
public:
    explicit OpPainter(QPainter& painter) : painter_(painter) {}

    // The order of the transforms matters: moving to op.pos first makes the text turn around its
    // own starting point on the baseline. Save and restore keep the transform away from the next
    // operation.
    void operator()(const ReportTextOp& op)
    {
        const QFont font = QuyReportQFont(op.font);
        painter_.save();
        painter_.translate(op.pos);
        // Qt turns clockwise for positive angles, so the sign is reversed to make recorded angles
        // run counterclockwise.
        painter_.rotate(-op.font.rotation);
        painter_.scale(1 / kReportFontUnitsPerMm, 1 / kReportFontUnitsPerMm);
        // The y axis points down, so a negative shift raises the text: a pixel size of 100 gives
        // -50 for superscript and +25 for subscript. The font size itself is not changed here.
        double shift = 0;
        if (op.font.superscript)
            shift = -font.pixelSize() * 0.5;
        else if (op.font.subscript)
            shift = font.pixelSize() * 0.25;
        painter_.setFont(font);
        painter_.setPen(QuyColorToQColor(op.font.color));
        painter_.drawText(QPointF(0, shift), op.text);
        painter_.restore();
    }
    void operator()(const ReportLineOp& op)
    {
        applyPen(op.pen);
        painter_.drawLine(op.from, op.to);
    }
    void operator()(const ReportRectOp& op)
    {
        applyPen(op.pen);
        painter_.setBrush(qtBrush(op.brush));
        painter_.drawRect(op.rect);
    }
    void operator()(const ReportPolygonOp& op)
    {
        applyPen(op.pen);
        painter_.setBrush(qtBrush(op.brush));
        painter_.drawPolygon(op.points);
    }
    void operator()(const ReportImageOp& op)
    {
        QImage image;
        // Bytes that cannot be decoded draw nothing, and the rest of the page goes on. Decoding is
        // repeated on each paint.
        if (image.loadFromData(op.data))
            painter_.drawImage(op.rect, image);
    }

private:
    void applyPen(const ReportPen& pen)
    {
        painter_.setPen(qtPen(pen));
        // Set along with every pen, so a Xor line does not affect the line, rectangle or polygon
        // after it.
        painter_.setCompositionMode(compositionMode(pen.mode));
    }

    QPainter& painter_;
};

// QPageSize is given upright and the orientation separately, so a page of 297 by 210 mm becomes
// 210 by 297 in landscape. A square page counts as portrait.
QPageLayout layoutOf(const ReportPage& page)
{
    const bool landscape = page.size.width() > page.size.height();
    const QSizeF portrait = landscape ? page.size.transposed() : page.size;
    return QPageLayout(QPageSize(portrait, QPageSize::Millimeter),
                       landscape ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF());
}

// Draws the pages on a device that is already begun with the first page's layout.
void paintPages(QPainter& painter, QPagedPaintDevice& device, const ReportDocument& document,
                double pixelsPerMm)
{
    for (qsizetype i = 0; i < document.pages.size(); ++i) {
        if (i > 0) {
            // The new layout must be set before newPage(), because it applies to the page that
            // call starts.
            device.setPageLayout(layoutOf(document.pages[i]));
            device.newPage();
        }
        QuyPaintReportPage(painter, document.pages[i], pixelsPerMm);
    }
}

} // namespace

void QuyPaintReportPage(QPainter& painter, const ReportPage& page, double pixelsPerMm)
{
    // Without save and restore the scale would multiply from page to page, since a print job uses
    // one painter for all of them.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.scale(pixelsPerMm, pixelsPerMm);
    OpPainter opPainter(painter);
    for (const ReportOp& op : page.ops)
        std::visit(opPainter, op);
    painter.restore();
}

// An empty report counts as success and starts no job. Full-page mode puts the origin at the
// paper's corner instead of the printable area's.
bool QuyPrintReport(const ReportDocument& document, QPrinter& printer)
{
    if (document.pages.isEmpty())
        return true;
    printer.setFullPage(true);
    printer.setDocName(document.title);
    printer.setPageLayout(layoutOf(document.pages.first()));
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    paintPages(painter, printer, document, printer.resolution() / 25.4);
    return painter.end();
}

QByteArray QuyReportPdf(const ReportDocument& document)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setResolution(kPdfResolution);
        writer.setTitle(document.title);
        writer.setCreator(QStringLiteral("Vaxo Tessaro"));
        if (!document.pages.isEmpty())
            writer.setPageLayout(layoutOf(document.pages.first()));
        QPainter painter(&writer);
        paintPages(painter, writer, document, kPdfResolution / 25.4);
    }
    return buffer.data();
}
