#pragma once

#include "framework/report/text_measurer.h"

namespace vt::test {

// Metrics that do not depend on any installed font: every character is size / 5 mm wide (2 mm
// at 10 pt, bold and italic alike), ascent 0.3 · size, descent 0.1 · size and line spacing
// 0.4 · size mm (4 mm at 10 pt); superscript and subscript at two thirds.
class FixedTextMeasurer : public TextMeasurer
{
public:
    double width(const ReportFont& font, const QString& text) const override
    {
        return text.size() * size(font) / 5.0;
    }
    double ascent(const ReportFont& font) const override { return 0.3 * size(font); }
    double descent(const ReportFont& font) const override { return 0.1 * size(font); }
    double lineSpacing(const ReportFont& font) const override { return 0.4 * size(font); }

private:
    static double size(const ReportFont& font)
    {
        return font.superscript || font.subscript ? font.size * 2 / 3 : font.size;
    }
};

} // namespace vt::test
