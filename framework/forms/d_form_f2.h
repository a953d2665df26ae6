#pragma once

#include "framework/forms/d_button_form.h"

// Base of the plain dialogs: a button panel at the bottom with "Speichern" (F2) and "Abbruch",
// and form settings that keep the geometry when the dialog closes with "Speichern". Descendants
// lay out their controls in ClientArea(); the settings are read in the create handling.
class Td_FormF2 : public Td_ButtonForm
{
    Q_OBJECT

public:
    explicit Td_FormF2(QWidget* owner = nullptr);

    // The right button panel first, then the whole button bar.
    void FontSizeChanged() override;

protected:
    void ZymFormCreate() override;
    void ZymFormClose() override;
};
