#pragma once

#include "base/fb/data_set.h"
#include "base/fb/query.h"
#include "base/fb/transaction.h"
#include "framework/forms/zym_form.h"

class TQuyParameter;
class TQuyTacho;
class TZymWizard;

// Base of the wizard dialogs: the wizard filling the form, its own transaction on the program's
// connection with a dataset and a query on it, and a progress window. Nothing of the form is
// kept in the settings unless a descendant writes it.
class Td_FormFIBWizard : public TZymForm
{
    Q_OBJECT

public:
    explicit Td_FormFIBWizard(QWidget* owner = nullptr);
    ~Td_FormFIBWizard() override;

    // Called by no base; descendants that run something at the end override it.
    virtual bool Ausfuehren() { return true; }

    TQuyParameter* PAR;
    // Named "tr" in the other data forms too; QObject::tr takes that name.
    fb::Transaction Tr;
    fb::DataSet* dt;
    fb::Query* qu;

protected:
    TZymWizard* wz;
    TQuyTacho* tacho;

    void ZymFormCreate() override;
};
