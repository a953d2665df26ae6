#include "cashbook/statistics/statistik_chart.h"

#include "base/ui/qt_edge.h"

#include <QBarCategoryAxis>
#include <QBarSet>
#include <QChart>
#include <QHorizontalStackedBarSeries>
#include <QLineSeries>
#include <QLocale>
#include <QPainter>
#include <QPieSeries>
#include <QPieSlice>
#include <QStackedBarSeries>
#include <QValueAxis>
#include <cmath>

namespace {

// Slices below this share of the pie's total are joined into one.
constexpr double kKleinsterAnteil = 0.02;
const QString kAndere = QStringLiteral("Andere");

const QList<QColor>& chartPalette()
{
    static const QList<QColor> colors = {QColor(0xFF0000), QColor(0x008000), QColor(0xFFD700),
                                         QColor(0x0000FF), QColor(0xFF8C00), QColor(0x800080),
                                         QColor(0x00CED1), QColor(0xA52A2A), QColor(0xFF69B4),
                                         QColor(0x808000), QColor(0x4682B4), QColor(0x808080)};
    return colors;
}

QStringList labelsOf(const TStatistikSerie& serie)
{
    QStringList labels;
    for (const TStatistikPunkt& punkt : serie.Punkte)
        labels.append(punkt.Label);
    return labels;
}

} // namespace

TStatistikChart::TStatistikChart(QWidget* parent) : QChartView(parent)
{
    setObjectName(QStringLiteral("ch"));
    setRenderHint(QPainter::Antialiasing);
    setRubberBand(QChartView::NoRubberBand);
    Hintergrund = Qt::white;
    Zeichnen();
}

void TStatistikChart::Clear()
{
    serien_.clear();
    Titel.clear();
    WerteAchseManuell = false;
    WerteMin = WerteMax = 0;
}

TStatistikSerie& TStatistikChart::AddSerie(TStatistikSerienArt art, const QString& titel)
{
    serien_.append({art, titel, {}});
    return serien_.last();
}

QColor TStatistikChart::AutoFarbe(int index) const
{
    return chartPalette().at(index % chartPalette().size());
}

QList<TStatistikPunkt> TStatistikChart::KreisSegmente(const QList<TStatistikPunkt>& punkte)
{
    double total = 0;
    for (const TStatistikPunkt& punkt : punkte)
        total += std::abs(punkt.Wert);
    QList<TStatistikPunkt> segmente;
    TStatistikPunkt andere{kAndere, 0, chartPalette().last()};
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
    auto* chart = new QChart;
    chart->setLocalizeNumbers(true);
    chart->setLocale(QLocale(QLocale::German, QLocale::Germany));
    chart->setBackgroundBrush(Hintergrund.isValid() ? Hintergrund : QColor(Qt::white));
    chart->setPlotAreaBackgroundBrush(Qt::white);
    chart->setPlotAreaBackgroundVisible(true);
    chart->setTitle(Titel.join(QStringLiteral("<br>")));
    chart->legend()->setVisible(Legende);
    chart->legend()->setAlignment(Qt::AlignRight);
    // The view releases the old chart without freeing it.
    QChart* old = QChartView::chart();
    setChart(chart);
    delete old;

    for (int i = 0; i < serien_.size(); ++i) {
        const TStatistikSerie& serie = serien_.at(i);
        switch (serie.Art) {
        case TStatistikSerienArt::Balken:
        case TStatistikSerienArt::HorizontaleBalken:
            addBarSeries(serie);
            break;
        case TStatistikSerienArt::Linie:
            addLineSeries(serie, i);
            break;
        case TStatistikSerienArt::Kreis:
            addPieSeries(serie);
            break;
        }
    }
}

void TStatistikChart::addBarSeries(const TStatistikSerie& serie)
{
    const bool horizontal = serie.Art == TStatistikSerienArt::HorizontaleBalken;
    QAbstractBarSeries* series =
        horizontal ? static_cast<QAbstractBarSeries*>(new QHorizontalStackedBarSeries)
                   : static_cast<QAbstractBarSeries*>(new QStackedBarSeries);
    series->setName(serie.Titel);
    // One set per colour, each holding its points and zeros elsewhere, stacked so that every
    // position shows one full-width bar in its point's colour.
    QList<QBarSet*> sets;
    for (int i = 0; i < serie.Punkte.size(); ++i) {
        const TStatistikPunkt& punkt = serie.Punkte.at(i);
        QBarSet* set = nullptr;
        for (QBarSet* existing : sets)
            if (existing->color() == punkt.Farbe)
                set = existing;
        if (!set) {
            set = new QBarSet(punkt.Label);
            set->setColor(punkt.Farbe);
            set->setBorderColor(punkt.Farbe.darker());
            for (int j = 0; j < serie.Punkte.size(); ++j)
                set->append(0);
            sets.append(set);
            connect(set, &QBarSet::clicked, this, &TStatistikChart::punktGeklickt);
        }
        set->replace(i, punkt.Wert);
    }
    series->append(sets);
    series->setLabelsVisible(Beschriftung);
    series->setLabelsFormat(QStringLiteral("@value"));
    series->setLabelsPrecision(12);
    chart()->addSeries(series);

    auto* categories = new QBarCategoryAxis;
    categories->append(labelsOf(serie));
    categories->setLabelsVisible(Beschriftung);
    auto* values = new QValueAxis;
    values->setLabelsVisible(Beschriftung);
    values->setLabelFormat(QStringLiteral("%.2f"));
    chart()->addAxis(categories, horizontal ? Qt::AlignLeft : Qt::AlignBottom);
    chart()->addAxis(values, horizontal ? Qt::AlignBottom : Qt::AlignLeft);
    series->attachAxis(categories);
    series->attachAxis(values);
}

void TStatistikChart::addLineSeries(const TStatistikSerie& serie, int index)
{
    auto* series = new QLineSeries;
    series->setName(serie.Titel);
    if (!serie.Punkte.isEmpty())
        series->setColor(serie.Punkte.first().Farbe);
    for (int i = 0; i < serie.Punkte.size(); ++i)
        series->append(i, serie.Punkte.at(i).Wert);
    series->setPointsVisible(true);
    series->setPointLabelsVisible(Beschriftung);
    series->setPointLabelsFormat(QStringLiteral("@yPoint"));
    if (index == 0)
        connect(series, &QLineSeries::clicked, this, QuyGuard([this](const QPointF& point) {
                    Q_EMIT punktGeklickt(qRound(point.x()));
                }));
    chart()->addSeries(series);

    // The first line series carries the labels of the common category axis.
    QBarCategoryAxis* categories = nullptr;
    QValueAxis* values = nullptr;
    for (QAbstractAxis* axis : chart()->axes()) {
        if (auto* c = qobject_cast<QBarCategoryAxis*>(axis))
            categories = c;
        if (auto* v = qobject_cast<QValueAxis*>(axis))
            values = v;
    }
    if (!categories) {
        categories = new QBarCategoryAxis;
        categories->append(labelsOf(serie));
        categories->setLabelsVisible(Beschriftung);
        chart()->addAxis(categories, Qt::AlignBottom);
        values = new QValueAxis;
        values->setLabelsVisible(Beschriftung);
        values->setLabelFormat(QStringLiteral("%.2f"));
        chart()->addAxis(values, Qt::AlignLeft);
    }
    series->attachAxis(categories);
    series->attachAxis(values);
    if (WerteAchseManuell)
        values->setRange(WerteMin, WerteMax);
}

void TStatistikChart::addPieSeries(const TStatistikSerie& serie)
{
    auto* series = new QPieSeries;
    series->setName(serie.Titel);
    series->setPieSize(0.7);
    const QList<TStatistikPunkt> segmente = KreisSegmente(serie.Punkte);
    QPieSlice* biggest = nullptr;
    for (const TStatistikPunkt& punkt : segmente) {
        QPieSlice* slice = series->append(
            punkt.Label + QStringLiteral(": ") +
                QLocale(QLocale::German, QLocale::Germany).toString(punkt.Wert, 'f', 2),
            punkt.Wert);
        slice->setColor(punkt.Farbe);
        slice->setLabelVisible(Beschriftung);
        if (!biggest || punkt.Wert > biggest->value())
            biggest = slice;
    }
    if (biggest) {
        biggest->setExploded(true);
        biggest->setExplodeDistanceFactor(0.1);
    }
    connect(series, &QPieSeries::clicked, this, QuyGuard([this, series](QPieSlice* slice) {
                Q_EMIT punktGeklickt(int(series->slices().indexOf(slice)));
            }));
    chart()->addSeries(series);
}

void TStatistikChart::RenderTo(QPaintDevice& device)
{
    QPainter painter(&device);
    render(&painter, QRectF(0, 0, device.width(), device.height()), viewport()->rect(),
           Qt::IgnoreAspectRatio);
}
