#include "framework/forms/d_form_fibmt.h"

#include "base/db_records.h"
#include "base/db_transactions.h"
#include "framework/forms/component_tag.h"
#include "framework/forms/dialog_buttons.h"
#include "framework/forms/form_database.h"
#include "framework/forms/form_transaction.h"
#include "framework/forms/quy_parameter.h"

#include <QAction>

Td_FormFIBMT::Td_FormFIBMT(QWidget* owner) : TZymForm(owner)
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
    dt = new fb::DataSet(QuyFormTransaction(), this);
    dt->setObjectName(QStringLiteral("dt"));
    qu = new fb::Query(QuyFormTransaction(), this);
    qu->setObjectName(QStringLiteral("qu"));
}

Td_FormFIBMT::~Td_FormFIBMT()
{
    if (IsCreated())
        PAR->Speichern();
    QuyFreeDataObjectsOn(this, &Tr);
}

void Td_FormFIBMT::ZymFormCreate()
{
    QuySetDatabaseAndTransaction(this, &Tr, QuyFormDatabase(), 99);
    PAR->Laden();
}

void Td_FormFIBMT::ZymFormAfterCreate()
{
    FontSizeChanged();
}

void Td_FormFIBMT::Post()
{
    QuyPostIfEditing(*dt);
}

void Td_FormFIBMT::CancelEdits()
{
    QuyCancelIfEditing(*dt);
}

bool Td_FormFIBMT::ZymFormCloseQuery()
{
    if (GetModalResult() == ModalResult::Cancel) {
        CancelEdits();
        QuyRollbackRetaining(&Tr);
        return true;
    }
    if (!Pruefen())
        return false;
    Post();
    // A descendant's Post may have posted other datasets that put dt back into editing.
    QuyPostIfEditing(*dt);
    QuyCommitRetaining(&Tr);
    AfterSave();
    return true;
}

void Td_FormFIBMT::ax_OKExecute()
{
    SetModalResult(ModalResult::OK);
}

void Td_FormFIBMT::ax_CancelExecute()
{
    SetModalResult(ModalResult::Cancel);
}
