/*
 * Measures report texts in millimetres with the very QFont that drawing uses, translating symbol
 * codes first, and keeps the metrics of the last font for the next call.
 */
#include "framework/report/text_measurer.h"

#include <QFontMetricsF>

namespace {

double toMm(double units)
{
    return units / kReportFontUnitsPerMm;
}

} // namespace

const QFontMetricsF& FontTextMeasurer::metrics(const ReportFont& font) const
{
    // font_ starts empty, so the first call builds the metrics. The returned reference holds only
    // until a call with another font replaces them.
    if (font_ != font) {
        metrics_.emplace(QuyReportQFont(font));
        font_ = font;
    }
    return *metrics_;
}

double FontTextMeasurer::width(const ReportFont& font, const QString& text) const
{
    if (text.isEmpty())
        return 0;
    return toMm(metrics(font).horizontalAdvance(QuySymbolFontText(font.name, text)));
}

double FontTextMeasurer::ascent(const ReportFont& font) const
{
    return toMm(metrics(font).ascent());
}

double FontTextMeasurer::descent(const ReportFont& font) const
{
    return toMm(metrics(font).descent());
}

double FontTextMeasurer::lineSpacing(const ReportFont& font) const
{
    return toMm(metrics(font).lineSpacing());
}

std::shared_ptr<const TextMeasurer> QuyDefaultTextMeasurer()
{
    static const auto measurer = std::make_shared<const FontTextMeasurer>();
    return measurer;
}
