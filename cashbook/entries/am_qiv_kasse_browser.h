#pragma once

#include "framework/browsers/cx_browser_y.h"

class Tam_rvMinimal;

// The list of the cash books and bank accounts ("Kasse & Bank (Finanzkonten)") with the
// information page of the current account; new, edit and copy go through the account input
// form. Deleting an account deletes its entries with it, so an account with entries needs the
// cash-book right and a recent backup before the question is asked.
class Tam_qivKasseBrowser : public Td_cxBrowserY
{
    Q_OBJECT

public:
    explicit Tam_qivKasseBrowser(QWidget* owner = nullptr);

    bool AutoColumns() override { return false; }
    void OpenData() override;
    void RecordChanged() override;

    Tam_rvMinimal* Info() const { return rv_; }

private:
    void showColumns();
    void inhalt();
    void neu();
    void bearbeiten();
    void kopie();
    void loeschen();

    Tam_rvMinimal* rv_;
};

// The one list of accounts, made on first use; the release frees it.
Tam_qivKasseBrowser* am_qivKasseBrowser();
void ReleaseQivKasseBrowser();
