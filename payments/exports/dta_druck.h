#pragma once

#include "printing/lists/d_druck_text.h"

class QCheckBox;

// "Kassenschnittstelle drucken": the protocol of one run, printed by the run module of the
// bookkeeping system the settings name (ZBVFIBU).
class Tam_DTADruck : public Td_DruckText
{
    Q_OBJECT
public:
    explicit Tam_DTADruck(QWidget* owner = nullptr);
    ~Tam_DTADruck() override;

    // Shows the dialog for the run; true when it closes with OK.
    bool Execute(int dtaId);

    void BeforePrint(ReportCanvas* report) override;
    void PrintBody(ReportCanvas* report) override;

    QCheckBox* cx_MitInfomaFeldnummern;

private:
    int dtaId_ = 0;
};

// The dialog, created on first use.
Tam_DTADruck* am_DTADruck();
