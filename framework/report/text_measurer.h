#pragma once

#include "framework/report/report_font.h"

#include <QFontMetricsF>
#include <QString>
#include <memory>
#include <optional>

// How the canvas measures texts, in millimetres. Real output measures the shipped fonts at one
// fixed resolution without hinting, so wrapping and page breaks do not depend on the device;
// tests install fixed metrics, so they do not depend on the installed fonts either.
class TextMeasurer
{
public:
    virtual ~TextMeasurer() = default;
    virtual double width(const ReportFont& font, const QString& text) const = 0;
    virtual double ascent(const ReportFont& font) const = 0;
    virtual double descent(const ReportFont& font) const = 0;
    // Distance from one baseline to the next.
    virtual double lineSpacing(const ReportFont& font) const = 0;
};

// Measures through QFontMetricsF on the report fonts; keeps the metrics of the last font, as
// a print measures many texts in one font.
class FontTextMeasurer : public TextMeasurer
{
public:
    double width(const ReportFont& font, const QString& text) const override;
    double ascent(const ReportFont& font) const override;
    double descent(const ReportFont& font) const override;
    double lineSpacing(const ReportFont& font) const override;

private:
    const QFontMetricsF& metrics(const ReportFont& font) const;

    mutable std::optional<ReportFont> font_;
    mutable std::optional<QFontMetricsF> metrics_;
};

// The measurer canvases get unless they are given another.
std::shared_ptr<const TextMeasurer> QuyDefaultTextMeasurer();
