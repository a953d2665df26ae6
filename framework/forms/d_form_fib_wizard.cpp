/*
 * Assembles the wizard, the settings, a progress object, and a dataset and query on the form's own
 * transaction. Creation binds the connection and then loads the settings.
 */
#include "framework/forms/d_form_fib_wizard.h"

#include "base/ui/ui_layout.h"
#include "framework/controls/zym_wizard.h"
#include "framework/forms/form_database.h"
#include "framework/forms/form_transaction.h"
#include "framework/forms/quy_parameter.h"
#include "framework/forms/quy_tacho.h"

Td_FormFIBWizard::Td_FormFIBWizard(QWidget* owner) : TZymForm(owner)
{
    wz = new TZymWizard(this);
    wz->setObjectName(QStringLiteral("wz"));
    PAR = new TQuyParameter(this);
    PAR->setObjectName(QStringLiteral("PAR"));
    dt = new fb::DataSet(&Tr, this);
    dt->setObjectName(QStringLiteral("dt"));
    qu = new fb::Query(&Tr, this);
    qu->setObjectName(QStringLiteral("qu"));
    tacho = new TQuyTacho(this);
    tacho->setObjectName(QStringLiteral("tacho"));
}

Td_FormFIBWizard::~Td_FormFIBWizard()
{
    // A form whose settings were never read does not overwrite them.
    if (IsCreated())
        PAR->Speichern();
    // dt and qu are children that QObject would delete only after the member Tr, so they are
    // handled while Tr is still alive.
    QuyFreeDataObjectsOn(this, &Tr);
}

void Td_FormFIBWizard::ZymFormCreate()
{
    Tr.setDefaultDatabase(QuyFormDatabase());
    PAR->Laden();
    QuyFitFormToWorkArea(this);
}
