#pragma once

#include "cashbook/codes/qiv_code_eingabe.h"

// Creates, edits and copies one cost centre of the cash book (VQ_QIVKST). The schema does not
// keep the short name unique; this form does.
class Tam_qivKostenstellenEingabe : public TqivCodeEingabe
{
    Q_OBJECT

public:
    explicit Tam_qivKostenstellenEingabe(QWidget* owner = nullptr);

    bool EditKostenstelle(int id) { return Edit(id); }
    int CopyKostenstelle(int id) { return Copy(id); }
    int NewKostenstelle() { return New({}, {}); }
};

// The one cost-centre form, created on first use.
Tam_qivKostenstellenEingabe* am_qivKostenstellenEingabe();
