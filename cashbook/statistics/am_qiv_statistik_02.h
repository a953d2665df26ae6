#pragma once

#include "base/dates/date_time.h"
#include "base/db/mem_table.h"
#include "framework/browsers/cx_browser_y.h"

#include <QList>

class QuyGrid;
class TQuyBaum;
class TRadioGroup;

// "Tessaro Meine Statistiken ": the list of the user statistics, and for the current one a grid
// with a row per line below the top (the sums of its own and its sub-lines' categories or cost
// centres), a column per period of the chosen span, the total and the average. Seeing the
// figures needs right 1403, changing the statistics right 1404. The grid prints and goes to a
// workbook.
class Tam_qivStatistik_02 : public Td_cxBrowserY
{
    Q_OBJECT

public:
    explicit Tam_qivStatistik_02(QWidget* owner = nullptr);

    struct TZeitraum
    {
        TDateTime Von;
        TDateTime Bis;
        QString Caption;
        bool operator==(const TZeitraum&) const = default;
    };
    // The periods of the span (an item of rg_Zeitraum) up to the last completed one before
    // today; "Alle Jahre" reaches back to the year of the earliest entry.
    static QList<TZeitraum> Zeitraeume(int art, TDateTime heute, int erstesJahr);

    bool AutoColumns() override { return false; }
    void BuildSQL() override;
    void OpenData() override;
    void RecordChanged() override;

    QuyGrid* Grid() const { return grz; }

protected:
    void ZymFormAfterCreate() override;

private:
    void buildStatistikPage();
    void showColumns();
    // The grid of the current statistic, built anew.
    void BuildGrid();
    int currentId() const;
    QString currentText(const char* field) const;
    void neu();
    void bearbeiten();
    void loeschen();
    void ax_gvz_DruckenExecute();
    void ax_gvz_XLSExecute();

    TRadioGroup* rg_Zeitraum;
    QAction* ax_gvz_Drucken;
    QAction* ax_gvz_XLS;
    QuyGrid* grz;
    TZymMemTable gvz;
    TQuyBaum* baum;
    QList<TZeitraum> sl_Zeitraum;
    TDateTime Heute;
    bool DarfAnzeigen = false;
    bool DarfBearbeiten = false;
};

class Td_MDIMain;
// The window, made on first use.
Tam_qivStatistik_02* am_qivStatistik_02();
// Shows it in the main window.
void QuyShowStatistik02(Td_MDIMain* main);
