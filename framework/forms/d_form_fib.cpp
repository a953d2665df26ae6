#include "framework/forms/d_form_fib.h"

#include "base/message_boxes.h"
#include "base/ui_layout.h"
#include "framework/forms/dialog_buttons.h"
#include "framework/forms/form_database.h"
#include "framework/forms/form_transaction.h"
#include "framework/forms/quy_parameter.h"
#include "framework/forms/window_message.h"

#include <QAction>

Td_FormFIB::Td_FormFIB(QWidget* owner) : TZymForm(owner)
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
    dt = new fb::DataSet(&Tr, this);
    dt->setObjectName(QStringLiteral("dt"));
    qu = new fb::Query(&Tr, this);
    qu->setObjectName(QStringLiteral("qu"));
}

Td_FormFIB::~Td_FormFIB()
{
    // A form whose settings were never read does not overwrite them.
    if (IsCreated())
        PAR->Speichern();
    QuyFreeDataObjectsOn(this, &Tr);
}

void Td_FormFIB::ZymFormCreate()
{
    Tr.setDefaultDatabase(QuyFormDatabase());
    PAR->Laden();
    QuyFitFormToWorkArea(this);
}

void Td_FormFIB::ZymFormAfterCreate()
{
    FontSizeChanged();
}

void Td_FormFIB::EndTransaction(fb::Transaction::EndAction action)
{
    Tr.end(action);
    trAfterEnd(action);
}

void Td_FormFIB::trAfterEnd(fb::Transaction::EndAction action)
{
    if (action == fb::Transaction::EndAction::Commit ||
        action == fb::Transaction::EndAction::CommitRetaining)
        QuyPostMainFormMessage(QuyMsgDataChanged);
}

bool Td_FormFIB::CheckRequired(const fb::Field& field, const QString& caption, QWidget* control)
{
    if (!field.asString().isEmpty())
        return false;
    QuyInfoBoxFmt(QStringLiteral("Das Feld %s muss ausgefüllt werden."), {caption});
    QuyFocusControl(control);
    return true;
}

void Td_FormFIB::ax_OKExecute()
{
    SetModalResult(ModalResult::OK);
}

void Td_FormFIB::ax_CancelExecute()
{
    SetModalResult(ModalResult::Cancel);
}
