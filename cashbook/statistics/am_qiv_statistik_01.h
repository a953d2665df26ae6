#pragma once

#include "base/currency.h"
#include "base/dates/date_time.h"
#include "base/fb/query.h"
#include "base/fb/transaction.h"
#include "framework/forms/mdi_child.h"

#include <QList>

class QCheckBox;
class QGroupBox;
class QPrinter;
class Tam_frZeitraum;
class TQuyColorButton;
class TQuyKeyComboBox;
class TRadioGroup;
class TStatistikChart;

// "Tessaro Statistik": one of seven charts over the cash-book entries of a period: income and
// expense per month or year, their course, the balance course, and the totals per cost centre or
// category as bars or pies. The left panel chooses period, account, chart, order and display and
// is kept between runs; every change there draws the chart anew. A click on a month's bar lists
// its entries. The chart prints, goes to the clipboard, into an SVG or PDF picture, and, for
// the category and cost-centre totals, into a chart data file.
class Tam_qivStatistik_01 : public Td_MDIChild
{
    Q_OBJECT

public:
    explicit Tam_qivStatistik_01(QWidget* owner = nullptr);
    ~Tam_qivStatistik_01() override;

    // Draws the chosen statistic; nothing while the settings load.
    void BuildChart();
    // The chart stretched over the printer's page.
    void PrintChart(QPrinter& printer);
    // A click on the point at the position: the entries of its month for the monthly chart.
    void PointClicked(int index);

protected:
    void ZymFormCreate() override;
    void ZymFormAfterCreate() override;

private:
    // The month a clickable bar stands for.
    struct TKlickZeitraum
    {
        int ID;
        TDateTime von;
        TDateTime bis;
    };

    void buildLeftPanel();
    void buildActions();
    void PARBeforeLaden();
    void PARLaden();
    void PARSpeichern();

    QString ignorierenBedingung() const;
    QString kitaBedingung() const;
    QString kontoBedingung(const QString& field) const;
    // Institution and account.
    QString kontenBedingung() const;
    // Ignore mode, institution and account.
    QString filterBedingung() const;
    QString statistikText() const;

    void chartEinnahmenAusgaben();
    void chartVerlauf(bool kontostand);
    void chartSummen(bool kostenstellen, bool kreis);
    // The date steps of the course charts, by the period's display mode.
    struct TSchritt
    {
        QString label;
        TDateTime von;
        TDateTime bis;
    };
    QList<TSchritt> verlaufSchritte();
    // The rows of QivVerlaufSql or QivKontostandSql for the days from `von` to `bis`: the day (0
    // for the row without one), a count and two sums, ascending by day.
    struct TTagesSummen
    {
        TDateTime tag;
        int bewegt;
        Currency ein;
        Currency aus;
    };
    QList<TTagesSummen> tagesSummen(const QString& sql, TDateTime von, TDateTime bis);
    void addMonatsSchritte(QList<TSchritt>& schritte, TDateTime von, TDateTime bis) const;

    void ax_DruckenExecute();
    void axBitmapToClipboardExecute();
    void ax_SaveAsWMFExecute();
    void ax_ExportFusionChartsExecute();

    fb::Transaction Tr;
    fb::Query qu;

    QWidget* pa_Left;
    QWidget* pa_Zeitraum;
    Tam_frZeitraum* frZeitraum = nullptr;
    QGroupBox* gb_QIV;
    TQuyKeyComboBox* cb_QIV;
    TRadioGroup* rg_Statistik;
    TRadioGroup* rg_Sortierung;
    TRadioGroup* rg_Ignorieren;
    TRadioGroup* rg_KurzBez;
    QCheckBox* cx_Legende;
    QCheckBox* cx_Label;
    TQuyColorButton* bb_Color;
    QCheckBox* cx_TitelZeitraum;
    QCheckBox* cx_TitelFinanzkonto;
    QCheckBox* cx_TitelStatistik;
    QCheckBox* cx_TitelSumme;
    TStatistikChart* ch;

    QAction* ax_Drucken;
    QAction* axBitmapToClipboard;
    QAction* ax_SaveAsWMF;
    QAction* ax_ExportFusionCharts;

    QList<TKlickZeitraum> mclick;
    bool Laedt = true;
    Currency ChartSumme;
};

class Td_MDIMain;
// The window, made on first use.
Tam_qivStatistik_01* am_qivStatistik_01();
// Shows it in the main window.
void QuyShowStatistik01(Td_MDIMain* main);

// The course charts' grouped statements over the entries under the condition, for the days from
// :VON to the day before :BIS. Income and expense: per day the count of entries that are not 0,
// the sum of income and the sum of expense.
QString QivVerlaufSql(const QString& bedingung);
// Balance: per day before :BIS the sum of the entries, the days before :VON in one row without a
// day (the count and the third figure 0).
QString QivKontostandSql(const QString& bedingung);
