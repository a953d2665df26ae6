#pragma once

#include "framework/report/report_document.h"

#include <QString>
#include <memory>

// Where printed reports go. The program prints on the system's printers; tests install a back end
// that writes each job into a PDF file and counts the jobs.

class ReportPrinter
{
public:
    virtual ~ReportPrinter() = default;
    // Prints the pages first..last (from 1, within the document) as one job; false when the job
    // could not be started (the back end has told the user why).
    virtual bool printJob(const ReportDocument& document, int firstPage, int lastPage) = 0;
    // Whether a job has a printer to go to at all.
    virtual bool hasPrinter() const { return true; }
};

// The back end in use: the system's default printer unless another is installed.
ReportPrinter& reportPrinter();
// Installs a back end and returns the previous one (nullptr: the system's printers again).
std::unique_ptr<ReportPrinter> setReportPrinter(std::unique_ptr<ReportPrinter> printer);
// The pages first..last of the document, clamped to its pages.
ReportDocument QuyReportPageRange(const ReportDocument& document, int firstPage, int lastPage);
