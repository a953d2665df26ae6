#pragma once

#include <QFont>
#include <QString>

// The font of a report text as the canvas keeps and records it: the Windows name the templates
// use, the size in points, the colour as a Windows colour number (R + 256·G + 65536·B), the
// styles and the rotation in whole degrees (counter-clockwise). Drawing and measuring map the
// name to a shipped, metric-compatible family, so a page looks the same on every machine.

struct ReportFont
{
    QString name = QStringLiteral("Arial");
    double size = 10;
    int color = 0;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool superscript = false;
    bool subscript = false;
    int rotation = 0;

    bool operator==(const ReportFont&) const = default;
};

// Length units of report fonts: 100 per millimetre. Fonts are made at a whole pixel size in this
// unit, so measuring and drawing use the same outline on every device.
inline constexpr double kReportFontUnitsPerMm = 100.0;

// The shipped family for a Windows font name: Arial → Liberation Sans, Times New Roman →
// Liberation Serif, Courier New → Liberation Mono, Tahoma and MS Sans Serif → DejaVu Sans; the
// symbol fonts draw from DejaVu Sans through QuySymbolFontText. Other names stay as they are.
QString QuyReportFontFamily(const QString& windowsName);
// Whether the name is one of the symbol fonts (Wingdings, Symbol) whose codes are translated.
bool QuyIsSymbolFont(const QString& windowsName);
// The text with the codes of a symbol font turned into the Unicode characters they show; other
// fonts' texts unchanged.
QString QuySymbolFontText(const QString& windowsName, const QString& text);
// The QFont for drawing and measuring in report font units, hinting off; superscript and
// subscript come out at two thirds of the size.
QFont QuyReportQFont(const ReportFont& font);
