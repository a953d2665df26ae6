#pragma once

#include "framework/browsers/cx_browser_y.h"

class Tam_QivEAFrame;
class Td_MDIMain;
class TQuyKeyComboBox;
struct TcxStyle;

// Income and expense grouped by month or by year ("Qiv Statistik gruppiert"): per period the
// income, the expense, their net sum and the balance of all cash books and bank accounts of
// every institution together, newest period first, with footer sums. Ignored entries count only
// in the balance; a period is listed when it has an entry that is not ignored. Rows whose net sum
// is negative are drawn in red; the tab "E/A" lists the entries of the current row's period.
class Tam_qivStatistik_04 : public Td_cxBrowserY
{
    Q_OBJECT

public:
    explicit Tam_qivStatistik_04(QWidget* owner = nullptr);

    void OpenData() override;
    // The entry list follows the current row: its month, or its whole year.
    void RecordChanged() override;

    // True while the list shows years rather than months.
    bool Jahresweise() const;

protected:
    void PARBeforeLaden() override;

private:
    // The style of every cell of the row: red text for a negative net sum.
    const TcxStyle* rowStyle(int row) const;

    TQuyKeyComboBox* cb_Filter;
    QWidget* pc_EA;
    Tam_QivEAFrame* fr_EA;
};

// The one grouped statistic, made on first use.
Tam_qivStatistik_04* am_qivStatistik_04();
// Shows the window as a registered child of the main window; a second call brings it forward.
void QuyShowStatistik04(Td_MDIMain* main);
// The statistic's one grouped statement, by month (newest first) or by year.
QString QivStatistik04Sql(bool jahresweise);
