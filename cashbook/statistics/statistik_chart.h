#pragma once

#include "cashbook/charts/charts.h"

#include <QWidget>

// The chart of the statistics window: the series as drawn (label, value and colour of every
// point), kept beside the chart the chart module draws from them, so that the window's logic can
// be read back point by point. A pie gathers the slices under 2 % of the total into one "Andere"
// slice.
class TStatistikChart : public QWidget, public TStatistikOptionen
{
    Q_OBJECT

public:
    // Raises QuyException when the chart module cannot be loaded.
    explicit TStatistikChart(QWidget* parent = nullptr);

    // Forgets the series and the title; the options stay.
    void Clear();
    TStatistikSerie& AddSerie(TStatistikSerienArt art, const QString& titel = QString());
    const QList<TStatistikSerie>& Serien() const { return serien_; }
    // The next colour of the chart's palette, for points without a colour of their own.
    QColor AutoFarbe(int index) const;

    // Draws the chart from the series and options.
    void Zeichnen();
    // The slices a pie shows: the small ones joined into "Andere".
    static QList<TStatistikPunkt> KreisSegmente(const QList<TStatistikPunkt>& punkte);
    // Renders the chart into the rectangle of the device, filling it.
    void RenderTo(QPaintDevice& device);
    // Writes the chart as an SVG file of its size.
    void SaveSvg(const QString& fileName, const QString& title);

Q_SIGNALS:
    // A point of the first series was clicked, by its position.
    void punktGeklickt(int index);

private:
    TStatistikChartView* view_;
    QList<TStatistikSerie> serien_;
};
