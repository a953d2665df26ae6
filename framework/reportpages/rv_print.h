#pragma once

#include <QRect>
#include <QString>
#include <functional>

class QPainter;
class QPrinter;
class QTextDocument;

// Printing a report page: the document is laid out for the printer's print area and cut into
// pages; a callback paints the header and footer of each page in page coordinates.

// Where the header and footer lines stand for a text height h: the header at the page's top
// + h, the footer at the print area's bottom + half the bottom margin - h (integer halves).
struct TQuyrvPageLines
{
    int headerY = 0;
    int footerY = 0;
};
TQuyrvPageLines QuyrvPageLines(const QRect& page, const QRect& printArea, int textHeight);

// The left edge of a text of that width: at the print area's left, centred on its middle, or
// ending at its right edge.
int QuyrvTextLeft(Qt::Alignment where, const QRect& printArea, int textWidth);

// The printer report pages go to, by name; empty (the default) leaves the current printer.
QString QuyReportPrinterName();
void QuySetReportPrinterName(const QString& name);

// Makes the printer with exactly that name (case-sensitive) the printer; false, with the
// printer unchanged, when no installed printer has it.
bool QuySelectPrinterByName(QPrinter& printer, const QString& name);

// Readies the printer of a page print (Drucken): the default selects the report printer by name;
// a test or an output into a file installs another. Returns the one installed before.
using TQuyrvPrinterSetup = std::function<void(QPrinter& printer)>;
TQuyrvPrinterSetup QuySetReportPageSetup(TQuyrvPrinterSetup setup);
void QuySetupReportPagePrinter(QPrinter& printer);

using TQuyrvPagePrepaint = std::function<void(QPainter& painter, int page, int pages,
                                              const QRect& pageRect, const QRect& printArea)>;

// Prints the document into the printer's print area, page by page (pages count from 1).
// Returns the number of pages.
int QuyPrintDocument(const QTextDocument& document, QPrinter& printer,
                     const TQuyrvPagePrepaint& prepaint);
