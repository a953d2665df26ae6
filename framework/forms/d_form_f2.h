#pragma once

#include "framework/forms/zym_form.h"

class QAction;
class QPushButton;
class TQuyParameter;

// Base of the plain dialogs: a button panel at the bottom with "Speichern" (F2) and "Abbruch",
// and form settings that keep the geometry when the dialog closes with "Speichern". Descendants
// lay out their controls in ClientArea(); the settings are read in the create handling.
class Td_FormF2 : public TZymForm
{
    Q_OBJECT

public:
    explicit Td_FormF2(QWidget* owner = nullptr);

    QWidget* ClientArea() const { return client_; }

    // Re-lays out the button panel after a change of the font size.
    virtual void FontSizeChanged() {}
    // Called by no base; descendants that run something on confirmation override it.
    virtual bool Ausfuehren() { return true; }

    QWidget* pa_button;
    QWidget* pa_ButtonRight;
    QPushButton* bb_OK;
    QPushButton* bb_Cancel;
    QAction* ax_OK;
    QAction* ax_Cancel;
    TQuyParameter* PAR;

protected:
    void ZymFormCreate() override;
    void ZymFormAfterCreate() override;
    void ZymFormClose() override;
    virtual void ax_OKExecute();
    virtual void ax_CancelExecute();

private:
    QWidget* client_;
};
