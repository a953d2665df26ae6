/*
 * Builds the shared button panel, ties its two actions to virtual handlers that set the modal
 * result, and creates the settings object. After creation the main form's font size is applied
 * first, and the virtual FontSizeChanged then fits the buttons to it.
 */
#include "framework/forms/d_button_form.h"

#include "base/ui/qt_edge.h"
#include "framework/fontsize/button_rows.h"
#include "framework/fontsize/font_sizing.h"
#include "framework/forms/dialog_buttons.h"
#include "framework/forms/quy_parameter.h"

#include <QAction>

Td_ButtonForm::Td_ButtonForm(QWidget* owner) : TZymForm(owner)
{
    const QuyDialogButtons b = QuyBuildDialogButtons(this);
    client_ = b.client;
    pa_button = b.panel;
    pa_ButtonRight = b.rightPanel;
    bb_OK = b.ok;
    bb_Cancel = b.cancel;
    ax_OK = b.okAction;
    ax_Cancel = b.cancelAction;
    // The handler is looked up when the action fires, so a descendant's override runs although the
    // connection is made in this constructor.
    connect(ax_OK, &QAction::triggered, this, QuyGuard([this] { ax_OKExecute(); }));
    connect(ax_Cancel, &QAction::triggered, this, QuyGuard([this] { ax_CancelExecute(); }));

    PAR = new TQuyParameter(this);
    PAR->SetFormPosSizeSave(true);
}

void Td_ButtonForm::ZymFormAfterCreate()
{
    QuyApplyMainFormFontSize(this);
    FontSizeChanged();
}

void Td_ButtonForm::FontSizeChanged()
{
    QuyResizeButtonsAfterFontSizeChanging(pa_button);
}

void Td_ButtonForm::ax_OKExecute()
{
    SetModalResult(ModalResult::OK);
}

void Td_ButtonForm::ax_CancelExecute()
{
    SetModalResult(ModalResult::Cancel);
}
