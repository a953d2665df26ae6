/*
 * Keeps the series of a chart as plain data and hands a prepared copy to the view that the chart
 * module supplies. Callers fill the series and options first and then call Zeichnen, since adding
 * or clearing data draws nothing by itself. A click in the view comes back through a callback and
 * leaves as a signal.
 */
#include "cashbook/statistics/statistik_chart.h"

#include <QVBoxLayout>
#include <cmath>

namespace {

// Slices below this share of the pie's total are joined into one.
constexpr double kKleinsterAnteil = 0.02;

const QList<QColor>& chartPalette()
{
    static const QList<QColor> colors = {QColor(0xFF0000), QColor(0x008000), QColor(0xFFD700),
                                         QColor(0x0000FF), QColor(0xFF8C00), QColor(0x800080),
                                         QColor(0x00CED1), QColor(0xA52A2A), QColor(0xFF69B4),
                                         QColor(0x808000), QColor(0x4682B4), QColor(0x808080)};
    return colors;
}

} // namespace

TStatistikChart::TStatistikChart(QWidget* parent)
    : QWidget(parent), view_(ChartModule().NewStatistikChart(
                           this, [this](int index) { Q_EMIT punktGeklickt(index); }))
{
    setObjectName(QStringLiteral("ch"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(view_->Widget());
    Zeichnen();
}

void TStatistikChart::Clear()
{
    serien_.clear();
    Titel.clear();
    WerteAchseManuell = false;
    WerteMin = WerteMax = 0;
}

// The reference points into the list, so finish with it before the next AddSerie or Clear, which
// may move or destroy the series.
TStatistikSerie& TStatistikChart::AddSerie(TStatistikSerienArt art, const QString& titel)
{
    serien_.append({art, titel, {}});
    return serien_.last();
}

// The index wraps after the twelve colours, so 12 gives red again; it must not be negative.
QColor TStatistikChart::AutoFarbe(int index) const
{
    return chartPalette().at(index % chartPalette().size());
}

// Shares are measured on absolute values. With 95, 4 and 1 the limit is 2, so 4 stays a slice and
// 1 goes into "Andere"; with a total of 0 nothing is joined.
QList<TStatistikPunkt> TStatistikChart::KreisSegmente(const QList<TStatistikPunkt>& punkte)
{
    double total = 0;
    for (const TStatistikPunkt& punkt : punkte)
        total += std::abs(punkt.Wert);
    QList<TStatistikPunkt> segmente;
    TStatistikPunkt andere{QStringLiteral("Andere"), 0, chartPalette().last()};
    for (const TStatistikPunkt& punkt : punkte) {
        if (total > 0 && std::abs(punkt.Wert) < total * kKleinsterAnteil)
            andere.Wert += punkt.Wert;
        else
            segmente.append(punkt);
    }
    if (andere.Wert != 0)
        segmente.append(andere);
    return segmente;
}

void TStatistikChart::Zeichnen()
{
    // The pies are reduced in a copy, so Serien() keeps the original points.
    QList<TStatistikSerie> gezeichnet = serien_;
    for (TStatistikSerie& serie : gezeichnet)
        if (serie.Art == TStatistikSerienArt::Kreis)
            serie.Punkte = KreisSegmente(serie.Punkte);
    view_->Zeichnen(*this, gezeichnet);
}

void TStatistikChart::RenderTo(QPaintDevice& device)
{
    view_->RenderTo(device);
}

void TStatistikChart::SaveSvg(const QString& fileName, const QString& title)
{
    view_->SaveSvg(fileName, title);
}
