/*
 * Lays a text document out for a printer and paints it in slices one print area high, calling back
 * after each slice for the page's header and footer. Two geometry helpers work out where such
 * lines and texts stand, in the same pixels the callback receives. The printer is prepared
 * separately through a replaceable setup function, whose default looks up the stored printer name.
 * That name and the setup function are function-local statics, so they hold for the whole process.
 */
#include "framework/reportpages/rv_print.h"

#include "base/text/string_utils.h"

#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTextDocument>
#include <memory>

TQuyrvPageLines QuyrvPageLines(const QRect& page, const QRect& printArea, int textHeight)
{
    // Top plus height is used because QRect::bottom() is one less. With a page 1000 high from 0, a
    // print area from 50 with height 900 and a text height of 20, the header is at 20 and the
    // footer at 950 + 25 - 20 = 955.
    const int bottom = printArea.top() + printArea.height();
    const int pageBottom = page.top() + page.height();
    return {page.top() + textHeight, bottom + (pageBottom - bottom) / 2 - textHeight};
}

int QuyrvTextLeft(Qt::Alignment where, const QRect& printArea, int textWidth)
{
    if (where & Qt::AlignHCenter)
        return printArea.left() + printArea.width() / 2 - textWidth / 2;
    if (where & Qt::AlignRight)
        return printArea.left() + printArea.width() - textWidth;
    return printArea.left();
}

namespace {

QString& reportPrinterName()
{
    static QString name;
    return name;
}

void selectReportPrinter(QPrinter& printer)
{
    const QString name = QuyReportPrinterName();
    if (!QuyIsBlank(name))
        QuySelectPrinterByName(printer, name);
}

TQuyrvPrinterSetup& pageSetup()
{
    static TQuyrvPrinterSetup setup = selectReportPrinter;
    return setup;
}

} // namespace

QString QuyReportPrinterName()
{
    return reportPrinterName();
}

void QuySetReportPrinterName(const QString& name)
{
    reportPrinterName() = name;
}

bool QuySelectPrinterByName(QPrinter& printer, const QString& name)
{
    for (const QPrinterInfo& info : QPrinterInfo::availablePrinters()) {
        if (info.printerName() == name) {
            printer.setPrinterName(name);
            return true;
        }
    }
    return false;
}

TQuyrvPrinterSetup QuySetReportPageSetup(TQuyrvPrinterSetup setup)
{
    TQuyrvPrinterSetup previous = std::move(pageSetup());
    // An empty setup brings the default back, so the stored function can be called without a test.
    pageSetup() = setup ? std::move(setup) : selectReportPrinter;
    return previous;
}

void QuySetupReportPagePrinter(QPrinter& printer)
{
    pageSetup()(printer);
}

int QuyPrintDocument(const QTextDocument& document, QPrinter& printer,
                     const TQuyrvPagePrepaint& prepaint)
{
    // Puts the painter's origin at the paper's corner, so the margins can be painted too.
    printer.setFullPage(true);
    const int resolution = printer.resolution();
    const QRect page = printer.pageLayout().fullRectPixels(resolution);
    const QRect printArea = printer.pageLayout().paintRectPixels(resolution);
    // The layout changes below go to a copy; the caller's document keeps its page size and paint
    // device.
    std::unique_ptr<QTextDocument> copy(document.clone());
    copy->documentLayout()->setPaintDevice(&printer);
    copy->setPageSize(printArea.size());
    const int pages = qMax(1, copy->pageCount());
    QPainter painter(&printer);
    for (int number = 1; number <= pages; ++number) {
        if (number > 1)
            printer.newPage();
        // For page 3 and a print area 900 high the slice starts at 1800; the translation moves
        // that row up to the print area's top.
        const QRectF slice(0, (number - 1) * printArea.height(), printArea.width(),
                           printArea.height());
        painter.save();
        painter.translate(printArea.left(), printArea.top() - slice.top());
        copy->drawContents(&painter, slice);
        painter.restore();
        if (prepaint)
            prepaint(painter, number, pages, page, printArea);
    }
    return pages;
}
