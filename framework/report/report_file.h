#pragma once

#include "framework/report/report_document.h"

#include <QString>

// The report file: a recording serialised in our own versioned format. Report files are
// temporary; they live in the program's private temporary folder and their host deletes them.

// A new free ".QuyReport" path in the program's temporary folder.
QString QuyNewReportFileName();
// Writes the recording; an I/O error raises QuyException.
void QuySaveReportFile(const ReportDocument& document, const QString& fileName);
// Reads a recording; a missing, foreign or damaged file raises QuyException.
ReportDocument QuyLoadReportFile(const QString& fileName);
