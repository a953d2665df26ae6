/*
 * Decides which back end prints a report and, for the system's printers, which printer gets the
 * job. One back end is held in installed(); reportPrinter() lends it out and setReportPrinter()
 * swaps it. SystemPrinter picks the printer from the document's printerName, cuts the document to
 * the wanted pages and has them painted into a QPrinter.
 */
#include "framework/report/report_printer.h"

#include "base/message_boxes.h"
#include "framework/report/page_painter.h"

#include <QPrinter>
#include <QPrinterInfo>

namespace {

// The named printer, else the default printer, else the first one installed; null for none.
QPrinterInfo printerFor(const QString& name)
{
    QPrinterInfo info = name.isEmpty() ? QPrinterInfo() : QPrinterInfo::printerInfo(name);
    if (info.isNull())
        info = QPrinterInfo::defaultPrinter();
    if (info.isNull() && !QPrinterInfo::availablePrinters().isEmpty())
        info = QPrinterInfo::availablePrinters().first();
    return info;
}

// The system's printers through Qt.
class SystemPrinter : public ReportPrinter
{
public:
    // The empty name goes straight to the default printer and then to the first one, so this is
    // true as soon as one printer is installed.
    bool hasPrinter() const override { return !printerFor(QString()).isNull(); }

    bool printJob(const ReportDocument& document, int firstPage, int lastPage) override
    {
        const QPrinterInfo info = printerFor(document.printerName);
        if (info.isNull()) {
            QuyErrorBox(QStringLiteral("Es ist kein Drucker eingerichtet."));
            return false;
        }
        QPrinter printer(info, QPrinter::HighResolution);
        if (!QuyPrintReport(QuyReportPageRange(document, firstPage, lastPage), printer)) {
            QuyErrorBox(QStringLiteral("Der Drucker \"%1\" konnte nicht gestartet werden.")
                            .arg(info.printerName()));
            return false;
        }
        return true;
    }
};

std::unique_ptr<ReportPrinter>& installed()
{
    static std::unique_ptr<ReportPrinter> printer = std::make_unique<SystemPrinter>();
    return printer;
}

} // namespace

ReportPrinter& reportPrinter()
{
    return *installed();
}

std::unique_ptr<ReportPrinter> setReportPrinter(std::unique_ptr<ReportPrinter> printer)
{
    // The old back end now belongs to the caller, and a reference taken earlier from
    // reportPrinter() lasts only as long as the caller keeps it. installed() is null until the
    // next statement fills it again.
    std::unique_ptr<ReportPrinter> previous = std::move(installed());
    installed() = printer ? std::move(printer) : std::make_unique<SystemPrinter>();
    return previous;
}

ReportDocument QuyReportPageRange(const ReportDocument& document, int firstPage, int lastPage)
{
    ReportDocument range;
    range.title = document.title;
    range.printerName = document.printerName;
    // Pages 0 to 99 of a three-page document become 1 to 3; a start behind the last page gives a
    // document without pages.
    const int first = std::max(firstPage, 1);
    const int last = std::min(lastPage, int(document.pages.size()));
    for (int page = first; page <= last; ++page)
        range.pages.append(document.pages.at(page - 1));
    return range;
}
