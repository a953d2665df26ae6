/*
 * Turns the program's series descriptions into Qt Charts objects. Zeichnen replaces the whole
 * chart and then adds the series in list order, each through the helper for its kind. A bar series
 * brings its own category and value axes, while a line series uses axes already on the chart and
 * makes them only when there are none, so the order of the list decides whose labels are shown.
 * Clicks are passed on as the position of a point. RenderTo paints the view on a given device, and
 * SaveSvg calls it with an SVG generator.
 */
#include "cashbook/charts/module/statistik_chart_view.h"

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
#include <QSvgGenerator>
#include <QValueAxis>

namespace {

QStringList labelsOf(const TStatistikSerie& serie)
{
    QStringList labels;
    for (const TStatistikPunkt& punkt : serie.Punkte)
        labels.append(punkt.Label);
    return labels;
}

} // namespace

StatistikChartView::StatistikChartView(QWidget* parent, std::function<void(int)> clicked)
    : QChartView(parent), clicked_(std::move(clicked))
{
    setRenderHint(QPainter::Antialiasing);
    setRubberBand(QChartView::NoRubberBand);
}

void StatistikChartView::Zeichnen(const TStatistikOptionen& optionen,
                                  const QList<TStatistikSerie>& serien)
{
    auto* chart = new QChart;
    // Qt Charts leaves numbers unlocalised by default; without this the German locale set next
    // would not show in the axis labels.
    chart->setLocalizeNumbers(true);
    chart->setLocale(QLocale(QLocale::German, QLocale::Germany));
    // A default-constructed QColor is invalid and falls back to white here.
    chart->setBackgroundBrush(optionen.Hintergrund.isValid() ? optionen.Hintergrund
                                                             : QColor(Qt::white));
    chart->setPlotAreaBackgroundBrush(Qt::white);
    chart->setPlotAreaBackgroundVisible(true);
    // Chart titles accept HTML, so the break tag puts each entry of Titel on a line of its own.
    chart->setTitle(optionen.Titel.join(QStringLiteral("<br>")));
    chart->legend()->setVisible(optionen.Legende);
    chart->legend()->setAlignment(Qt::AlignRight);
    // The view releases the old chart without freeing it.
    QChart* old = QChartView::chart();
    // Installed before the loop below, because the helpers add their series and axes to chart(),
    // the view's current chart.
    setChart(chart);
    delete old;

    for (int i = 0; i < serien.size(); ++i) {
        const TStatistikSerie& serie = serien.at(i);
        switch (serie.Art) {
        case TStatistikSerienArt::Balken:
        case TStatistikSerienArt::HorizontaleBalken:
            addBarSeries(serie, optionen.Beschriftung);
            break;
        case TStatistikSerienArt::Linie:
            addLineSeries(serie, i, optionen);
            break;
        case TStatistikSerienArt::Kreis:
            addPieSeries(serie, optionen.Beschriftung);
            break;
        }
    }
}

void StatistikChartView::addBarSeries(const TStatistikSerie& serie, bool beschriftung)
{
    const bool horizontal = serie.Art == TStatistikSerienArt::HorizontaleBalken;
    QAbstractBarSeries* series =
        horizontal ? static_cast<QAbstractBarSeries*>(new QHorizontalStackedBarSeries)
                   : static_cast<QAbstractBarSeries*>(new QStackedBarSeries);
    series->setName(serie.Titel);
    // One set per colour, each holding its points and zeros elsewhere, stacked so that every
    // position shows one full-width bar in its point's colour.
    QList<QBarSet*> sets;
    // Points of red 5, blue 3 and red 2 give two sets, red (5, 0, 2) and blue (0, 3, 0); stacked,
    // the second position is 0 + 3 and shows blue alone.
    for (int i = 0; i < serie.Punkte.size(); ++i) {
        const TStatistikPunkt& punkt = serie.Punkte.at(i);
        QBarSet* set = nullptr;
        for (QBarSet* existing : sets)
            if (existing->color() == punkt.Farbe)
                set = existing;
        if (!set) {
            // The set is named after the first point in its colour, and the legend shows that name
            // for the colour.
            set = new QBarSet(punkt.Label);
            set->setColor(punkt.Farbe);
            set->setBorderColor(punkt.Farbe.darker());
            // Filled to full length first, since replace() below needs an existing index.
            for (int j = 0; j < serie.Punkte.size(); ++j)
                set->append(0);
            sets.append(set);
            // The sets are as long as the list of points, so an index within a set is also the
            // position of the point.
            connect(set, &QBarSet::clicked, this, [this](int index) { clicked_(index); });
        }
        set->replace(i, punkt.Wert);
    }
    series->append(sets);
    series->setLabelsVisible(beschriftung);
    series->setLabelsFormat(QStringLiteral("@value"));
    // The precision counts significant digits: 1234567.89 needs nine, and Qt's default of 6 would
    // round it.
    series->setLabelsPrecision(12);
    chart()->addSeries(series);

    auto* categories = new QBarCategoryAxis;
    categories->append(labelsOf(serie));
    categories->setLabelsVisible(beschriftung);
    auto* values = new QValueAxis;
    values->setLabelsVisible(beschriftung);
    values->setLabelFormat(QStringLiteral("%.2f"));
    chart()->addAxis(categories, horizontal ? Qt::AlignLeft : Qt::AlignBottom);
    chart()->addAxis(values, horizontal ? Qt::AlignBottom : Qt::AlignLeft);
    // attachAxis works only once both the series and the axis belong to the chart, so it has to
    // follow addSeries and addAxis.
    series->attachAxis(categories);
    series->attachAxis(values);
}

void StatistikChartView::addLineSeries(const TStatistikSerie& serie, int index,
                                       const TStatistikOptionen& optionen)
{
    auto* series = new QLineSeries;
    series->setName(serie.Titel);
    if (!serie.Punkte.isEmpty())
        series->setColor(serie.Punkte.first().Farbe);
    // The x value is the point's index, because a category axis centres its category number i on
    // the value i.
    for (int i = 0; i < serie.Punkte.size(); ++i)
        series->append(i, serie.Punkte.at(i).Wert);
    series->setPointsVisible(true);
    series->setPointLabelsVisible(optionen.Beschriftung);
    series->setPointLabelsFormat(QStringLiteral("@yPoint"));
    // Only the first series reports clicks. Its points lie at whole x values, so a click at 2.3 is
    // rounded to point 2.
    if (index == 0)
        connect(series, &QLineSeries::clicked, this,
                [this](const QPointF& point) { clicked_(qRound(point.x())); });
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
    // Both helpers add the two axes as a pair, so when categories was found, values is set as
    // well.
    if (!categories) {
        categories = new QBarCategoryAxis;
        categories->append(labelsOf(serie));
        categories->setLabelsVisible(optionen.Beschriftung);
        chart()->addAxis(categories, Qt::AlignBottom);
        values = new QValueAxis;
        values->setLabelsVisible(optionen.Beschriftung);
        values->setLabelFormat(QStringLiteral("%.2f"));
        chart()->addAxis(values, Qt::AlignLeft);
    }
    series->attachAxis(categories);
    series->attachAxis(values);
    // Each line series sets the same bounds again, so the manual range also holds when a bar
    // series supplied the axes.
    if (optionen.WerteAchseManuell)
        values->setRange(optionen.WerteMin, optionen.WerteMax);
}

void StatistikChartView::addPieSeries(const TStatistikSerie& serie, bool beschriftung)
{
    auto* series = new QPieSeries;
    series->setName(serie.Titel);
    series->setPieSize(0.7);
    QPieSlice* biggest = nullptr;
    for (const TStatistikPunkt& punkt : serie.Punkte) {
        // The label joins the text and the value in German notation: "Miete" with 1234.5 becomes
        // "Miete: 1.234,50".
        QPieSlice* slice = series->append(
            punkt.Label + QStringLiteral(": ") +
                QLocale(QLocale::German, QLocale::Germany).toString(punkt.Wert, 'f', 2),
            punkt.Wert);
        slice->setColor(punkt.Farbe);
        slice->setLabelVisible(beschriftung);
        // The comparison is strict, so among equal values the first wins: of 5, 9 and 9 the second
        // slice is pulled out. Without points biggest stays null.
        if (!biggest || punkt.Wert > biggest->value())
            biggest = slice;
    }
    if (biggest) {
        biggest->setExploded(true);
        biggest->setExplodeDistanceFactor(0.1);
    }
    // Slices are appended in the order of the points, so a slice's index is the point's position.
    // The captured series is the sender itself and therefore exists whenever the handler runs.
    connect(series, &QPieSeries::clicked, this,
            [this, series](QPieSlice* slice) { clicked_(int(series->slices().indexOf(slice))); });
    chart()->addSeries(series);
}

void StatistikChartView::RenderTo(QPaintDevice& device)
{
    QPainter painter(&device);
    // The view is stretched to the device without keeping its proportions: 800 by 400 drawn on
    // 1000 by 1000 is scaled by 1.25 across and 2.5 down.
    render(&painter, QRectF(0, 0, device.width(), device.height()), viewport()->rect(),
           Qt::IgnoreAspectRatio);
}

void StatistikChartView::SaveSvg(const QString& fileName, const QString& title)
{
    QSvgGenerator svg;
    svg.setFileName(fileName);
    // The size must be set before RenderTo, which reads the device's width and height; taking the
    // widget's size keeps the proportions.
    svg.setSize(size());
    svg.setViewBox(QRect(QPoint(0, 0), size()));
    svg.setTitle(title);
    RenderTo(svg);
}
