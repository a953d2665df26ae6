#pragma once

#include "framework/report/report_document.h"

#include <QString>

class QPainter;
class QPrinter;

// The one page painter: the preview, the printer and PDF files all draw a recorded page through
// it, so every output shows the same page.

// Draws the page with its top left corner at the painter's origin, pixelsPerMm device units per
// millimetre.
void QuyPaintReportPage(QPainter& painter, const ReportPage& page, double pixelsPerMm);
// Prints every page on the printer in full-page mode, each page in its own orientation; false
// when the printer could not be started.
bool QuyPrintReport(const ReportDocument& document, QPrinter& printer);
// The document as PDF bytes at 1200 dpi with its title and the program as creator.
QByteArray QuyReportPdf(const ReportDocument& document);
