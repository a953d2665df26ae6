#pragma once

#include "framework/forms/d_form_fib.h"

class QCheckBox;
class QGroupBox;
class QLineEdit;
class TDBEdit;
class TQuyKeyComboBox;

// The input form of a finance account (cash book "K" or bank account "B"): new, edit and copy,
// each modal in the form's own transaction. Saving refuses a name that another account has in
// any letter case and an account without kind or name; after a commit every window sees the
// changed account at once.
class Tam_qivKasseEingabe : public Td_FormFIB
{
    Q_OBJECT

public:
    explicit Tam_qivKasseEingabe(QWidget* owner = nullptr);

    // The new account's id, or 0.
    int NewKonto();
    // True when saved; false also for an unknown id (no window then).
    bool EditKonto(int id);
    // The copy's id, or 0 (also for an unknown id).
    int CopyKonto(int id);

protected:
    bool ZymFormCloseQuery() override;
    bool ReloadRecord() override;

private:
    void fillLookups();
    // Shows the current row in the controls that are not bound to their field.
    void readControls();
    void writeControls();
    void dtBeforePost();
    void commitDone();
    bool run();

    TDBEdit* ed_Kurz;
    TQuyKeyComboBox* cb_Art;
    TQuyKeyComboBox* cb_Bearbeiter;
    QLineEdit* ed_IBAN;
    TDBEdit* ed_Kontoinhaber;
    QGroupBox* gb_Kita;
    TQuyKeyComboBox* cb_Kita;
    QCheckBox* cx_Import;
    int savedId_ = 0;
};

// The one input form, made on first use.
Tam_qivKasseEingabe* am_qivKasseEingabe();
