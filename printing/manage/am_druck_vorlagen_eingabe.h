#pragma once

#include "framework/forms/d_form_fib.h"

class QCheckBox;
class QLabel;
class QLineEdit;

// Edits one print template's name and its release and read-only flags ("J"/"N").
class Tam_DruckVorlagenEingabe : public Td_FormFIB
{
    Q_OBJECT

public:
    explicit Tam_DruckVorlagenEingabe(QWidget* owner = nullptr);

    // False when there is no template with the id or the dialog was cancelled.
    bool Execute(int id);

protected:
    bool ZymFormCloseQuery() override;
    bool event(QEvent* event) override;

private:
    QLabel* la_BEZPFAD;
    QLabel* la_DATEINAME;
    QLineEdit* ed_BEZDATEI;
    QCheckBox* cx_FREIGEGEBEN;
    QCheckBox* cx_READONLY;
};

Tam_DruckVorlagenEingabe* am_DruckVorlagenEingabe();
