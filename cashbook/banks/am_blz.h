#pragma once

#include "framework/browsers/cx_browser_y.h"

class Td_MDIMain;
class TQuyKeyComboBox;
class Tam_rvMinimal;

// The list of German bank codes the program knows (VQ_BLZ), filtered by whether an address uses
// a code, ordered by code or bank name. New codes and changes go through the bank-code dialog;
// a code that an address uses cannot be deleted.
class Tam_BLZ : public Td_cxBrowserY
{
    Q_OBJECT

public:
    explicit Tam_BLZ(QWidget* owner = nullptr);

    void OpenData() override;
    void RecordChanged() override;

    void ax_NeuExecute();
    void ax_EditExecute();
    void ax_DelExecute();

protected:
    void ZymFormCreate() override;
    void PARBeforeLaden() override;

private:
    void cb_FilterChange();
    void BuildInfoPage();
    void reloadAt(int id);

    TQuyKeyComboBox* cb_Filter;
    TQuyKeyComboBox* cb_OrderBy;
    QWidget* ts_BLZ;
    Tam_rvMinimal* rv_Info;
};

Tam_BLZ* am_BLZ();
void FreeAm_BLZ();
// Shows the list as a child of the main window.
void QuyShowBLZ(Td_MDIMain* main);
