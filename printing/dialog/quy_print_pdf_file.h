#pragma once

#include <QString>

// Prints a stored PDF file (an attachment of a template print) on the named printer (empty: the
// default printer), every page scaled to fit the printer's page. False when the file is no
// readable PDF or the job failed; raises QuyException when the PDF module beside the program
// cannot be loaded.
bool QuyPrintPDFFile(const QString& fileName, const QString& printerName);
