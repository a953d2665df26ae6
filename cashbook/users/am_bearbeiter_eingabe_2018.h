#pragma once

#include "framework/forms/d_form_fibmt.h"

class Tfr_AdressenEigenschaften;
class Tfr_BearbeiterEigenschaften_2018;

// Creates, copies or edits one user: the address frame with a first sheet "Bearbeiter" for
// activity, carrier, institution and role. Everything is saved in the dialog's one transaction;
// cancelling leaves nothing behind, not even a new or copied row. A user changed meanwhile on
// another workstation is not overwritten.
class Tam_BearbeiterEingabe_2018 : public Td_FormFIBMT
{
    Q_OBJECT

public:
    explicit Tam_BearbeiterEingabe_2018(QWidget* owner = nullptr);

    // True on OK.
    bool Edit(int id, const QString& kurz);
    // The new user's id on OK, else 0. The copy has no password of its own yet.
    int Copy(int id);
    int New();

    void Post() override;
    void CancelEdits() override;
    void AfterSave() override;
    bool Pruefen() override;

protected:
    void ZymFormCreate() override;
    bool ReloadRecord() override;

private:
    QWidget* pa_Adr;
    Tfr_AdressenEigenschaften* frAdresse = nullptr;
    Tfr_BearbeiterEigenschaften_2018* frBearbeiter = nullptr;
};

Tam_BearbeiterEingabe_2018* am_BearbeiterEingabe_2018();
