/*
 * The statistics chart as one widget that is both the Qt view and the interface the program holds.
 */
#pragma once

#include "cashbook/charts/charts.h"

#include <QChartView>

class StatistikChartView : public QChartView, public TStatistikChartView
{
    Q_OBJECT

public:
    StatistikChartView(QWidget* parent, std::function<void(int)> clicked);

    QWidget* Widget() override { return this; }
    void Zeichnen(const TStatistikOptionen& optionen,
                  const QList<TStatistikSerie>& serien) override;
    void RenderTo(QPaintDevice& device) override;
    void SaveSvg(const QString& fileName, const QString& title) override;

private:
    /* The three helpers add to the current chart, so Zeichnen installs a new one before calling
       them. */
    void addBarSeries(const TStatistikSerie& serie, bool beschriftung);
    void addLineSeries(const TStatistikSerie& serie, int index, const TStatistikOptionen& optionen);
    void addPieSeries(const TStatistikSerie& serie, bool beschriftung);

    /* Must hold a function, as the click handlers call it without a test. */
    std::function<void(int)> clicked_;
};
