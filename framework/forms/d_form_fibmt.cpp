/*
 * Saves inside the close query, so a failed check or a refused post can still stop the closing.
 * The virtual steps Pruefen, Post, CancelEdits, AfterSave and ReloadRecord let descendants extend
 * the fixed order.
 */
#include "framework/forms/d_form_fibmt.h"

#include "base/db/db_records.h"
#include "base/db/db_transactions.h"
#include "base/fb/error.h"
#include "framework/forms/changed_row.h"
#include "framework/forms/component_tag.h"
#include "framework/forms/form_database.h"
#include "framework/forms/form_transaction.h"
#include "framework/forms/quy_parameter.h"

#include <QAction>

Td_FormFIBMT::Td_FormFIBMT(QWidget* owner) : Td_ButtonForm(owner)
{
    // dt and qu start on the default transaction; ZymFormCreate later moves the objects not tagged
    // 99 to Tr.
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

bool Td_FormFIBMT::ReloadRecord()
{
    dt->fullRefresh();
    return !dt->isEmpty();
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
        // Edits are dropped before the rollback, through the virtual method, so a descendant can
        // include its other datasets.
        CancelEdits();
        try {
            QuyRollbackRetaining(&Tr);
        } catch (const fb::Error&) {
            // A lost connection has kept nothing that a rollback would undo.
        }
        return true;
    }
    if (!Pruefen())
        return false;
    try {
        Post();
        // A descendant's Post may have posted other datasets that put dt back into editing.
        QuyPostIfEditing(*dt);
    } catch (const fb::RowChangedError& error) {
        QuyOfferReloadOfChangedRow(
            error, Tr, this, [this] { CancelEdits(); }, [this] { return ReloadRecord(); });
        // The dialog stays open even after a successful reload, so the user sees the stored values
        // before saving again.
        return false;
    }
    // Stands outside the try: an error in the commit goes to the caller, and AfterSave does not
    // run.
    QuyCommitRetaining(&Tr);
    AfterSave();
    return true;
}
