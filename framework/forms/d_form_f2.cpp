#include "framework/forms/d_form_f2.h"

#include "base/ui_layout.h"
#include "framework/forms/dialog_buttons.h"
#include "framework/forms/quy_parameter.h"

#include <QAction>

Td_FormF2::Td_FormF2(QWidget* owner) : TZymForm(owner)
{
    const QuyDialogButtons b = QuyBuildDialogButtons(this);
    client_ = b.client;
    pa_button = b.panel;
    pa_ButtonRight = b.rightPanel;
    bb_OK = b.ok;
    bb_Cancel = b.cancel;
    ax_OK = b.okAction;
    ax_Cancel = b.cancelAction;
    connect(ax_OK, &QAction::triggered, this, [this] { ax_OKExecute(); });
    connect(ax_Cancel, &QAction::triggered, this, [this] { ax_CancelExecute(); });

    PAR = new TQuyParameter(this);
    PAR->SetFormPosSizeSave(true);
}

void Td_FormF2::ZymFormCreate()
{
    PAR->Laden();
    QuyFitFormToWorkArea(this);
}

void Td_FormF2::ZymFormAfterCreate()
{
    FontSizeChanged();
}

void Td_FormF2::ZymFormClose()
{
    // "Abbruch" and the close box keep the previous geometry.
    if (GetModalResult() == ModalResult::OK)
        PAR->Speichern();
}

void Td_FormF2::ax_OKExecute()
{
    SetModalResult(ModalResult::OK);
}

void Td_FormF2::ax_CancelExecute()
{
    SetModalResult(ModalResult::Cancel);
}
