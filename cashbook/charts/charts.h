#pragma once

#include "framework/tools/tools_budget_bar.h"

#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

class QPaintDevice;
class QWidget;

// The charts are drawn by a module of our own beside the program (libvt_charts.so): Qt Charts,
// Qt Svg and the Qt OpenGL under them are loaded when the first window with a chart opens instead
// of at every start. The program decides what a chart shows, the module draws it. Module and
// program are built together, so Qt types and the structs below cross between them; the module
// holds no code of the program's libraries. Each chart is a widget of the module, owned by its
// parent, behind an interface of its own.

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

// How a statistics chart is drawn.
struct TStatistikOptionen
{
    QStringList Titel;
    bool Legende = false;
    bool Beschriftung = true;
    QColor Hintergrund = Qt::white;
    // Manual value axis (a balance course): the range the values widened it to.
    bool WerteAchseManuell = false;
    double WerteMin = 0;
    double WerteMax = 0;
};

// The chart of the statistics window. Bars take one colour per point; a pie shows its points as
// slices and pulls the biggest out.
class TStatistikChartView
{
public:
    virtual QWidget* Widget() = 0;
    // Draws the series anew.
    virtual void Zeichnen(const TStatistikOptionen& optionen,
                          const QList<TStatistikSerie>& serien) = 0;
    // Renders the chart into the rectangle of the device, filling it.
    virtual void RenderTo(QPaintDevice& device) = 0;
    // Writes the chart as an SVG file of its size.
    virtual void SaveSvg(const QString& fileName, const QString& title) = 0;

protected:
    ~TStatistikChartView() = default;
};

// A budget chart: its bars side by side, values on them, no legend.
class TBudgetChartView
{
public:
    virtual QWidget* Widget() = 0;
    // Shows these bars in place of the ones before; none leaves the chart empty.
    virtual void SetBalken(const QList<TBudgetBalken>& balken) = 0;

protected:
    ~TBudgetChartView() = default;
};

// Makes the charts, each a widget owned by its parent.
class TChartModule
{
public:
    // clicked gets the position of a clicked point of the first series.
    virtual TStatistikChartView* NewStatistikChart(QWidget* parent,
                                                   std::function<void(int)> clicked) const = 0;
    virtual TBudgetChartView* NewBudgetChart(QWidget* parent) const = 0;

protected:
    ~TChartModule() = default;
};

// The module's file and its one function, which gives the module's charts.
inline constexpr char ChartModuleFile[] = "libvt_charts.so";
inline constexpr char ChartModuleFunction[] = "VtChartModule";
using ChartModuleEntry = const TChartModule* (*)();

// The module beside the program, loaded at the first call and kept for the process; raises
// QuyException when it cannot be loaded.
const TChartModule& ChartModule();
