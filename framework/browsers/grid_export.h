#pragma once

#include <QString>

class QuyGrid;

// Writes every row the grid shows (its filter applied, in its order) with the visible columns
// in their order and a caption row to an Excel workbook (Office Open XML; a name ending in
// ".xls" gets ".xlsx"). An existing file of the name is replaced: the caller has asked about
// overwriting. True only when this run wrote the file; otherwise the message
// "Datei <name> konnte nicht erzeugt werden." has been shown.

// Cells as the grid shows them (texts).
bool QuyCxExportXLS(const QString& fileName, QuyGrid* grid);
// Numbers as numbers, dates as date cells, other cells as texts.
bool QuyCxExportXLSNative(const QString& fileName, QuyGrid* grid);

// The name a workbook is written under: ".xls" becomes ".xlsx", a name without ".xlsx" gets it.
QString QuyXlsxFileName(const QString& fileName);
