#pragma once

#include <QByteArray>
#include <QList>
#include <QSizeF>
#include <QString>

// The pages of a PDF file drawn as PNG pictures, by a module of its own beside the program: Qt Pdf
// and what it pulls in (Qt Network, Kerberos, ...) are loaded on the first PDF print instead of
// at every start. Module and program are built together, so Qt types cross between them.

struct PdfPage
{
    QSizeF sizeMm;
    QByteArray png;
};

// The module's file and its one function: every page drawn at the given dots per millimetre;
// false when the file is no readable PDF with pages or a page cannot be drawn.
inline constexpr char PdfPagesModuleFile[] = "libvt_pdf_pages.so";
inline constexpr char PdfPagesFunction[] = "VtRenderPdfPages";
using RenderPdfPagesFunction = bool (*)(const QString& fileName, double dotsPerMm,
                                        QList<PdfPage>& pages);
