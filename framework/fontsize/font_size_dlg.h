#pragma once

#include "framework/forms/zym_form.h"

class QAction;
class QLabel;
class QPushButton;
class QSpinBox;

// "Schriftgröße einstellen": the user picks a font size from 8 to 24 with a preview, or goes
// back to the standard size with "Standard".
class Tam_FontSizeDlg : public TZymForm
{
    Q_OBJECT

public:
    explicit Tam_FontSizeDlg(QWidget* owner = nullptr);

    // Starts at the size; on "Speichern" or "Standard" gives whether the chosen size is to be
    // used (false for "Standard") and the size. True when the dialog closed with one of them.
    bool Run(bool& enabled, int& size);

private:
    void ed_WertPropertiesChange();

    QLabel* la_Anzeige;
    QSpinBox* ed_Wert;
    QPushButton* bb_OK;
    QPushButton* bb_Cancel;
    QPushButton* bb_Standard;
    QAction* ax_OK;
    QAction* ax_Cancel;
    QAction* ax_Standard;
    bool useChosenSize_ = false;
};

// Runs a fresh font-size dialog; on OK Enabled and Size take the choice.
bool QuyFontSizeDialog(bool& enabled, int& size);
