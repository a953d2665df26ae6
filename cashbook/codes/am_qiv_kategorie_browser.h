#pragma once

#include "base/currency.h"
#include "base/dates/date_time.h"
#include "cashbook/codes/qiv_code_browser.h"

class QSplitter;
class TBudgetChartView;
class Td_MDIMain;

// The list window "Kategorien": the categories, filtered by their budgets of this or next year
// or by having no entries, with the entries and the budgets of the current one (each budget
// against the actual turnover in a bar chart), and the export of all categories as XML.
class Tam_qivKategorieBrowser : public TqivCodeBrowser
{
    Q_OBJECT

public:
    explicit Tam_qivKategorieBrowser(QWidget* owner = nullptr);

    TDateTime JahrVon, JahrBis, NaechstesJahrVon, NaechstesJahrBis;
    Currency MindestBudget = Currency::fromDouble(5000.00);

    void BuildSQL() override;
    // Writes every category to the file; the count written.
    int ExportKategorien(const QString& fileName);

protected:
    int NewCode() override;
    bool EditCode(int id) override;
    int CopyCode(int id) override;
    QString UmsatzText(int id) override;
    TQivCodeListeDruck* ListenDruck() override;
    QString FilterSQL(int key, const QString& search) override;
    void RefreshTab(QWidget* tab) override;
    void FillFilter() override;

private:
    void loadBudgets();
    void reloadBudgetsAt(int budgetId);
    void drawChart();
    void ax_ExportExecute();
    void ax_ImportExecute();

    QWidget* pc_Budget;
    TQuyBrowserPanel* bp_Budget;
    fb::DataSet dt_Budget;
    QSplitter* sp_Budget;
    QWidget* pa_Chart;
    TBudgetChartView* ch_Budget;
    QAction* ax_Export;
    QAction* ax_Import;
};

// Shows the one category window as a child of the main window.
void QuyShowKategorien(Td_MDIMain* main);
