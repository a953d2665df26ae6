#pragma once

#include "framework/forms/d_form_f2.h"

class QLineEdit;
class TQuyDatumButton;
class TQuyKeyComboBox;
class TZymEdit;

// Books one amount twelve times into an account, on the first of every month of a year; months
// up to the account's closing date are left out. The inputs are kept for the next call.
class Tam_qivKassenbuchEingabe12x : public Td_FormF2
{
    Q_OBJECT

public:
    explicit Tam_qivKassenbuchEingabe12x(QWidget* owner = nullptr);

    // True when the entries were written.
    bool Execute(int kontoId);

protected:
    void ZymFormCreate() override;
    bool ZymFormCloseQuery() override;

private:
    TQuyDatumButton* bb_Datum;
    TZymEdit* ed_Betrag;
    TQuyKeyComboBox* cb_Kategorie;
    TQuyKeyComboBox* cb_Kostenstelle;
    QLineEdit* ed_Beleg;
    QLineEdit* ed_Kurz;
};

Tam_qivKassenbuchEingabe12x* am_qivKassenbuchEingabe12x();
