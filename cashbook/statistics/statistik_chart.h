#pragma once

#include <QChartView>
#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>

class QPaintDevice;

// The chart of the statistics window: the series as drawn (label, value and colour of every
// point), kept beside the Qt chart built from them, so that the window's logic can be read back
// point by point. Bars take one colour per point; a pie pulls its biggest slice out and gathers
// the slices under 2 % of the total into one "Andere" slice.

enum class TStatistikSerienArt
{
    Balken,
    HorizontaleBalken,
    Linie,
    Kreis
};

struct TStatistikPunkt
{
    QString Label;
    double Wert = 0;
    QColor Farbe;
    bool operator==(const TStatistikPunkt&) const = default;
};

struct TStatistikSerie
{
    TStatistikSerienArt Art = TStatistikSerienArt::Balken;
    QString Titel;
    QList<TStatistikPunkt> Punkte;
};

class TStatistikChart : public QChartView
{
    Q_OBJECT

public:
    explicit TStatistikChart(QWidget* parent = nullptr);

    // Forgets the series and the title; the options stay.
    void Clear();
    TStatistikSerie& AddSerie(TStatistikSerienArt art, const QString& titel = QString());
    const QList<TStatistikSerie>& Serien() const { return serien_; }
    // The next colour of the chart's palette, for points without a colour of their own.
    QColor AutoFarbe(int index) const;

    QStringList Titel;
    bool Legende = false;
    bool Beschriftung = true;
    QColor Hintergrund;
    // Manual value axis (a balance course): the range the values widened it to.
    bool WerteAchseManuell = false;
    double WerteMin = 0;
    double WerteMax = 0;

    // Builds the drawn chart from the series and options.
    void Zeichnen();
    // The slices a pie shows: the biggest pulled out, the small ones joined into "Andere".
    static QList<TStatistikPunkt> KreisSegmente(const QList<TStatistikPunkt>& punkte);
    // Renders the chart into the rectangle of the device, filling it.
    void RenderTo(QPaintDevice& device);

Q_SIGNALS:
    // A point of the first series was clicked, by its position.
    void punktGeklickt(int index);

private:
    void addBarSeries(const TStatistikSerie& serie);
    void addLineSeries(const TStatistikSerie& serie, int index);
    void addPieSeries(const TStatistikSerie& serie);

    QList<TStatistikSerie> serien_;
};
