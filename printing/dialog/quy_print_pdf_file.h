#pragma once

#include <QString>

// Prints a stored PDF file (an attachment of a template print): every page drawn on the printer
// of the report back end, scaled to fit the page. The printer name is the one the user chose
// (empty: the default printer). False when the file is no readable PDF or the job failed.
bool QuyPrintPDFFile(const QString& fileName, const QString& printerName);
