#pragma once

#include "framework/params/d_par_global.h"

class QCheckBox;
class QGroupBox;
class TQuyKeyComboBox;

// The program-wide cash-book settings an administrator sets: how voucher numbers are made and
// formatted, split income and expense input, and the backup at exit. Each control is named after
// the VQ_PAR setting it edits.
class Tam_ParGlobal_Qiv : public Td_ParGlobal
{
    Q_OBJECT

public:
    explicit Tam_ParGlobal_Qiv(QWidget* owner = nullptr);

    void InitControls() override;

private:
    QWidget* ts_Tessaro;
    TQuyKeyComboBox* ED_QIV_BELEGNUMMERN_MODUS;
    QCheckBox* ED_QIV_EINGABE_EA_GETRENNT;
    TQuyKeyComboBox* ED_QIV_BELEGNUMMERN_FORMAT;
    QGroupBox* gb_Datensicherung;
    QCheckBox* ED_DATENSICHERUNG_BEIM_BEENDEN;
};

// The single instance, made on first use.
Tam_ParGlobal_Qiv* am_ParGlobal_Qiv();
