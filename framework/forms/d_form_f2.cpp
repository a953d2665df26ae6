/*
 * Loads the settings on creation and stores them only when the dialog closes with OK.
 */
#include "framework/forms/d_form_f2.h"

#include "base/ui/ui_layout.h"
#include "framework/fontsize/button_rows.h"
#include "framework/forms/quy_parameter.h"

Td_FormF2::Td_FormF2(QWidget* owner) : Td_ButtonForm(owner) {}

void Td_FormF2::ZymFormCreate()
{
    PAR->Laden();
    // Runs after Laden, so that a geometry restored from the settings is fitted too.
    QuyFitFormToWorkArea(this);
}

void Td_FormF2::FontSizeChanged()
{
    QuyResizeButtonsAfterFontSizeChanging(pa_ButtonRight);
    QuyResizeButtonsAfterFontSizeChanging(pa_button);
}

void Td_FormF2::ZymFormClose()
{
    // "Abbruch" and the close box keep the previous geometry.
    if (GetModalResult() == ModalResult::OK)
        PAR->Speichern();
}
