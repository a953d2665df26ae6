#pragma once

#include "framework/report/page_painter.h"
#include "framework/report/report_printer.h"

#include <QFile>
#include <QList>
#include <QStringList>
#include <memory>

namespace vt::test {

// A printer back end for tests: each job is written as a PDF file into a folder and its page
// count noted. Installed for the fixture's lifetime.
class PdfTestPrinter : public ReportPrinter
{
public:
    explicit PdfTestPrinter(const QString& folder) : folder_(folder) {}

    bool printJob(const ReportDocument& document, int firstPage, int lastPage) override
    {
        const ReportDocument job = QuyReportPageRange(document, firstPage, lastPage);
        jobs.append(int(job.pages.size()));
        printerNames.append(job.printerName);
        QFile file(folder_ + QStringLiteral("job%1.pdf").arg(jobs.size()));
        return file.open(QIODevice::WriteOnly) && file.write(QuyReportPdf(job)) > 0;
    }

    bool hasPrinter() const override { return printerPresent; }

    QList<int> jobs; // pages per job
    QStringList printerNames;
    bool printerPresent = true; // false: a machine without any printer

private:
    QString folder_;
};

// Installs a PdfTestPrinter and puts the previous back end back at the end of the scope.
class ScopedTestPrinter
{
public:
    explicit ScopedTestPrinter(const QString& folder)
    {
        auto printer = std::make_unique<PdfTestPrinter>(folder);
        printer_ = printer.get();
        previous_ = setReportPrinter(std::move(printer));
    }
    ~ScopedTestPrinter() { setReportPrinter(std::move(previous_)); }
    PdfTestPrinter& operator*() const { return *printer_; }
    PdfTestPrinter* operator->() const { return printer_; }

private:
    PdfTestPrinter* printer_;
    std::unique_ptr<ReportPrinter> previous_;
};

} // namespace vt::test
