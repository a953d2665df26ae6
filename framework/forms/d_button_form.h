#pragma once

#include "framework/forms/zym_form.h"

class QAction;
class QPushButton;
class TQuyParameter;

// What the dialog bases share: the button panel at the bottom with "Speichern" (F2) and
// "Abbruch", the client area above it, and the form settings with their geometry.
class Td_ButtonForm : public TZymForm
{
    Q_OBJECT

public:
    explicit Td_ButtonForm(QWidget* owner = nullptr);

    QWidget* ClientArea() const { return client_; }

    // Re-lays out the button panel after a change of the font size.
    virtual void FontSizeChanged();
    // Called by no base; descendants that run something on confirmation override it.
    virtual bool Ausfuehren() { return true; }

protected:
    QWidget* pa_button;
    QWidget* pa_ButtonRight;
    QPushButton* bb_OK;
    QPushButton* bb_Cancel;
    QAction* ax_OK;
    QAction* ax_Cancel;
    TQuyParameter* PAR;

    void ZymFormAfterCreate() override;
    virtual void ax_OKExecute();
    virtual void ax_CancelExecute();

private:
    QWidget* client_;
};
