#pragma once

#include <QString>
#include <memory>
#include <xlsxwriter.h>

// libxlsxwriter, opened on the first workbook export instead of linked to the program: it pulls
// in minizip and libcrypto, which a start without exports would load for nothing. The library is
// opened once and kept for the process; callers call its functions through these pointers in
// place of the workbook_*, worksheet_* and format_* functions.
struct XlsxLibrary
{
    decltype(&workbook_new) workbookNew = nullptr;
    decltype(&workbook_add_worksheet) workbookAddWorksheet = nullptr;
    decltype(&workbook_add_format) workbookAddFormat = nullptr;
    decltype(&workbook_close) workbookClose = nullptr;
    decltype(&format_set_bold) formatSetBold = nullptr;
    decltype(&format_set_num_format) formatSetNumFormat = nullptr;
    decltype(&worksheet_write_string) worksheetWriteString = nullptr;
    decltype(&worksheet_write_number) worksheetWriteNumber = nullptr;
    decltype(&worksheet_write_datetime) worksheetWriteDatetime = nullptr;
};

// The process's libxlsxwriter, opened on the first call. nullptr when it cannot be opened or
// lacks a function; error then gets a German text naming the library.
const XlsxLibrary* LoadXlsxLibrary(QString* error);

// Opens the given library file as libxlsxwriter (LoadXlsxLibrary opens libxlsxwriter.so.4
// through it).
std::unique_ptr<XlsxLibrary> OpenXlsxLibrary(const QString& fileName, QString* error);
