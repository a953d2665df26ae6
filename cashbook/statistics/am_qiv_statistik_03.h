#pragma once

#include "base/fb/data_set.h"
#include "base/fb/transaction.h"
#include "framework/forms/mdi_child.h"

class Td_MDIMain;
class TQuyBrowserCxPanel;
class TQuyDatumButton;
class TQuyKeyComboBox;

// The comparison of two periods ("Tessaro Vergleich von zwei Zeiträumen"): the entries of the
// left period beside those of the right one, both under the same account, category and
// cost-centre filters and in the same order, each list with its count and sum in the footer. At
// first the left side shows the current month and the right side the same month a year earlier;
// periods, filters and order are kept between runs. Ignored entries are listed like all others.
class Tam_QivStatistik_03 : public Td_MDIChild
{
    Q_OBJECT

public:
    explicit Tam_QivStatistik_03(QWidget* owner = nullptr);
    ~Tam_QivStatistik_03() override;

    // Opens both lists anew; nothing while the settings load.
    void Reload();
    // True until the kept settings have been read.
    bool Laedt() const { return laedt_; }

protected:
    void ZymFormCreate() override;
    void ZymFormAfterCreate() override;

private:
    void buildTopPanel();
    void buildLists();
    void defineFields(fb::DataSet& dataSet);
    void beforeLaden();
    // The select of one side: the button's period and the shared filters, in the chosen order.
    QString statement(const TQuyDatumButton& button) const;
    void openSide(fb::DataSet& dataSet, TQuyBrowserCxPanel& panel, const TQuyDatumButton& button);

    fb::Transaction Tr; // "tr" would hide QObject::tr
    fb::DataSet dt_L;
    fb::DataSet dt_R;

    TQuyDatumButton* bb_L;
    TQuyDatumButton* bb_R;
    TQuyKeyComboBox* cb_OrderBy;
    TQuyKeyComboBox* cb_FilterQiv;
    TQuyKeyComboBox* cb_FilterKst;
    TQuyKeyComboBox* cb_FilterKat;
    TQuyBrowserCxPanel* bp_L;
    TQuyBrowserCxPanel* bp_R;

    bool laedt_ = true;
};

// The one comparison window, made on first use.
Tam_QivStatistik_03* am_QivStatistik_03();
// Shows the window as a registered child of the main window; a second call brings it forward.
void QuyShowStatistik03(Td_MDIMain* main);
