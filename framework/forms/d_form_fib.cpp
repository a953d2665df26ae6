/*
 * Gives a data dialog its own transaction with a dataset and a query on it, and wires the end of
 * that transaction to the notice for the main form. The connection is bound on creation, not in
 * the constructor. Posting, cancelling and reloading all work on dt and Tr, and a reload goes
 * through the virtual ReloadRecord.
 */
#include "framework/forms/d_form_fib.h"

#include "base/db/db_records.h"
#include "base/db/db_transactions.h"
#include "base/fb/error.h"
#include "base/message_boxes.h"
#include "base/ui/ui_layout.h"
#include "framework/forms/changed_row.h"
#include "framework/forms/form_database.h"
#include "framework/forms/form_transaction.h"
#include "framework/forms/quy_parameter.h"
#include "framework/forms/window_message.h"
#include "framework/tools/tools_checks.h"

#include <QAction>

Td_FormFIB::Td_FormFIB(QWidget* owner) : Td_ButtonForm(owner)
{
    dt = new fb::DataSet(&Tr, this);
    dt->setObjectName(QStringLiteral("dt"));
    qu = new fb::Query(&Tr, this);
    qu->setObjectName(QStringLiteral("qu"));
    Tr.afterEnd = [this](fb::Transaction::EndAction action) { trAfterEnd(action); };
    // Saving locks rows (the voucher drawer the account's) that another workstation may hold
    // for the moment of its own save.
    Tr.lockTimeout = fb::Transaction::kWorkstationLockTimeout;
}

Td_FormFIB::~Td_FormFIB()
{
    // Cleared first, so that an end of the transaction during the teardown below no longer calls
    // into this form.
    Tr.afterEnd = nullptr;
    // A form whose settings were never read does not overwrite them.
    if (IsCreated())
        PAR->Speichern();
    // QObject deletes its children only after the member Tr is gone. dt and qu refer to Tr, so
    // they are dealt with while it still exists.
    QuyFreeDataObjectsOn(this, &Tr);
}

void Td_FormFIB::ZymFormCreate()
{
    Tr.setDefaultDatabase(QuyFormDatabase());
    PAR->Laden();
    QuyFitFormToWorkArea(this);
}

void Td_FormFIB::EndTransaction(fb::Transaction::EndAction action)
{
    Tr.end(action);
}

void Td_FormFIB::trAfterEnd(fb::Transaction::EndAction action)
{
    if (action == fb::Transaction::EndAction::Commit ||
        action == fb::Transaction::EndAction::CommitRetaining)
        QuyPostMainFormMessage(QuyMsgDataChanged);
}

void Td_FormFIB::CancelChanges()
{
    QuyCancelIfEditing(*dt);
    try {
        QuyRollbackRetaining(&Tr);
    } catch (const fb::Error&) {
        // A lost connection has kept nothing that a rollback would undo.
    }
}

bool Td_FormFIB::PostUnlessChanged()
{
    try {
        // Only a row changed elsewhere is handled here; other errors pass on to the caller.
        QuyPostIfEditing(*dt);
        return true;
    } catch (const fb::RowChangedError& error) {
        QuyOfferReloadOfChangedRow(
            error, Tr, this, [this] { QuyCancelIfEditing(*dt); },
            [this] { return ReloadRecord(); });
        return false;
    }
}

bool Td_FormFIB::ReloadRecord()
{
    dt->fullRefresh();
    return !dt->isEmpty();
}

bool Td_FormFIB::CheckRequired(const fb::Field& field, const QString& caption, QWidget* control)
{
    return CheckFieldFilled(field, caption, control);
}
