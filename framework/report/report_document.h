#pragma once

#include "framework/report/report_font.h"

#include <QByteArray>
#include <QList>
#include <QPointF>
#include <QPolygonF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <variant>

// The recording of a report: every page as the list of drawing operations the canvas made on
// it, in millimetres from the page's top left corner. The painter draws it, the report file
// stores it and the dump shows it as text.

enum class ReportPenStyle
{
    Solid,
    Dash,
    Dot,
    DashDot,
    DashDotDot,
    Clear
};

enum class ReportPenMode
{
    Copy,
    Xor,
    NotXor,
    Merge,
    Mask
};

// The pen record: colour, style, width (mm; 0 is the thinnest line the device draws) and mode.
struct ReportPen
{
    int color = 0;
    ReportPenStyle style = ReportPenStyle::Solid;
    double width = 0;
    ReportPenMode mode = ReportPenMode::Copy;

    bool operator==(const ReportPen&) const = default;
};

enum class ReportBrushStyle
{
    Solid,
    Clear,
    CrossHatch
};

struct ReportBrush
{
    int color = 0;
    ReportBrushStyle style = ReportBrushStyle::Solid;

    bool operator==(const ReportBrush&) const = default;
};

// A text with its baseline starting at pos; symbol-font codes are already Unicode.
struct ReportTextOp
{
    QPointF pos;
    ReportFont font;
    QString text;
};

struct ReportLineOp
{
    QPointF from;
    QPointF to;
    ReportPen pen;
};

struct ReportRectOp
{
    QRectF rect;
    ReportPen pen;
    ReportBrush brush;
};

struct ReportPolygonOp
{
    QPolygonF points;
    ReportPen pen;
    ReportBrush brush;
};

// A picture stretched into rect; data holds the file's bytes (BMP, JPG, PNG).
struct ReportImageOp
{
    QRectF rect;
    QByteArray data;
};

using ReportOp =
    std::variant<ReportTextOp, ReportLineOp, ReportRectOp, ReportPolygonOp, ReportImageOp>;

struct ReportPage
{
    QSizeF size; // mm; wider than high for a landscape page
    QList<ReportOp> ops;
};

struct ReportDocument
{
    QString title;
    QList<ReportPage> pages;
    // The printer a print of it goes to; empty: the default printer. Not kept in report files.
    QString printerName = {};
};
