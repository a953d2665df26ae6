#pragma once

#include "framework/forms/d_form_f2.h"

class QAction;
class QPushButton;
class Tam_ProgStatusKarte;

// "Programmstatus": the program status card in a dialog that closes with "OK" and prints the
// card with "Drucken".
class Tam_ProgStatusDeluxe : public Td_FormF2
{
    Q_OBJECT

public:
    explicit Tam_ProgStatusDeluxe(QWidget* owner = nullptr);

    // Rebuilds the card and shows it modally; always true.
    bool Execute();
    Tam_ProgStatusKarte* Karte() const { return karte_; }

private:
    void ax_DruckExecute();

    QWidget* pa;
    Tam_ProgStatusKarte* karte_;
    QAction* ax_Druck;
    QPushButton* bb_Druck;
};

// Opens the dialog over the main window.
void ShowProgrammstatus();
