/*
 * Binds libxlsxwriter at run time: the dynamic library helper opens the file and runs a callback
 * that fills an XlsxLibrary by symbol name.
 */
#include "base/xlsx_library.h"

#include "base/dynamic_library.h"

std::unique_ptr<XlsxLibrary> OpenXlsxLibrary(const QString& fileName, QString* error)
{
    return OpenDynamicLibrary<XlsxLibrary>(
        fileName, QStringLiteral("Die Excel-Bibliothek %1").arg(fileName), error,
        [](DynamicLibrary& library, XlsxLibrary& xlsx) {
            // Each name must belong to the function whose type the pointer beside it has. A
            // pointer added to XlsxLibrary needs its own resolve here, or it stays nullptr.
            library.resolve("workbook_new", xlsx.workbookNew)
                .resolve("workbook_add_worksheet", xlsx.workbookAddWorksheet)
                .resolve("workbook_add_format", xlsx.workbookAddFormat)
                .resolve("workbook_close", xlsx.workbookClose)
                .resolve("format_set_bold", xlsx.formatSetBold)
                .resolve("format_set_num_format", xlsx.formatSetNumFormat)
                .resolve("worksheet_write_string", xlsx.worksheetWriteString)
                .resolve("worksheet_write_number", xlsx.worksheetWriteNumber)
                .resolve("worksheet_write_datetime", xlsx.worksheetWriteDatetime);
        });
}

const XlsxLibrary* LoadXlsxLibrary(QString* error)
{
    return LoadDynamicLibraryOnce<&OpenXlsxLibrary>("libxlsxwriter.so.4", error);
}
