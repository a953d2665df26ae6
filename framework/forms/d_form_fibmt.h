#pragma once

#include "base/fb/data_set.h"
#include "base/fb/query.h"
#include "base/fb/transaction.h"
#include "framework/forms/d_button_form.h"

// Base of the data dialogs whose datasets all run in the form's own transaction: closing with
// anything but Cancel checks, posts and commits in a fixed order; Cancel rolls back, also on a
// lost connection. A post refused because another workstation changed the row meanwhile rolls
// back and offers to reload it (see refuseChangedRows), keeping the form open. Datasets
// and queries of the form tagged 99 stay on the connection's default transaction.
class Td_FormFIBMT : public Td_ButtonForm
{
    Q_OBJECT

public:
    explicit Td_FormFIBMT(QWidget* owner = nullptr);
    ~Td_FormFIBMT() override;

    // Posts the form's datasets; the base posts dt when it is editing.
    virtual void Post();
    virtual void CancelEdits();
    // Runs after the commit.
    virtual void AfterSave() {}
    // False keeps the dialog open.
    virtual bool Pruefen() { return true; }

    fb::DataSet* dt;
    fb::Query* qu;
    // The form's own transaction ("tr"; QObject::tr takes that name).
    fb::Transaction Tr;

protected:
    void ZymFormCreate() override;
    bool ZymFormCloseQuery() override;
    // Reads the edited row again after another workstation changed it; false when it is gone.
    virtual bool ReloadRecord();
};
