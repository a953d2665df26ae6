/*
 * Runs one modal dialog for editing, copying or creating a user. Edit, Copy and New load a row
 * into the address frame, set the carrier combo to match and show the dialog; the user sheet works
 * on the address frame's own dataset, so both change the same row. Pruefen moves the carrier from
 * the sheet into an address variable, while Post and CancelEdits go to the frame first and then to
 * the base class.
 */
#include "cashbook/users/am_bearbeiter_eingabe_2018.h"

#include "base/db/db_transactions.h"
#include "cashbook/frames/fr_adressen_eigenschaften.h"
#include "cashbook/users/dm_get_bearbeiter.h"
#include "cashbook/users/fr_bearbeiter_eigenschaften_2018.h"
#include "framework/forms/form_instance.h"
#include "services/record_operations.h"
#include "services/resolvers/variables.h"

#include <QVBoxLayout>

Tam_BearbeiterEingabe_2018::Tam_BearbeiterEingabe_2018(QWidget* owner) : Td_FormFIBMT(owner)
{
    setObjectName(QStringLiteral("am_BearbeiterEingabe_2018"));
    setWindowTitle(QStringLiteral("Bearbeiter"));
    auto* layout = new QVBoxLayout(ClientArea());
    layout->setContentsMargins(0, 0, 0, 0);
    pa_Adr = new QWidget(ClientArea());
    pa_Adr->setObjectName(QStringLiteral("pa_Adr"));
    layout->addWidget(pa_Adr);
    resize(760, 560);
    // frAdresse and frBearbeiter are null until ZymFormCreate has run, and Edit, Copy and New use
    // them without a check.
    EnsureCreated();
}

void Tam_BearbeiterEingabe_2018::ZymFormCreate()
{
    Td_FormFIBMT::ZymFormCreate();
    frAdresse = new Tfr_AdressenEigenschaften(pa_Adr, this, &Tr);
    frBearbeiter = Td4FrameEingabeODT::Create<Tfr_BearbeiterEigenschaften_2018>(frAdresse->AddTab(),
                                                                                frAdresse->dt);
    frAdresse->FinishSetup();
    frAdresse->dt->refuseChangedRows = true;
}

bool Tam_BearbeiterEingabe_2018::Edit(int id, const QString& kurz)
{
    setWindowTitle(QStringLiteral("Bearbeiter ") + kurz + QStringLiteral(" bearbeiten"));
    frAdresse->Load(id);
    frBearbeiter->SetTraegerId(frAdresse->GetVar(kAdrVTraeger));
    return ShowModal() == ModalResult::OK;
}

int Tam_BearbeiterEingabe_2018::Copy(int id)
{
    setWindowTitle(QStringLiteral("Bearbeiter kopieren ..."));
    const int neu = frAdresse->Copy(id);
    if (neu == 0)
        return 0;
    // Pruefen stores whatever the combo holds, so a carrier left from a user edited before must
    // not stay in it.
    frBearbeiter->SetTraegerId(0);
    return ShowModal() == ModalResult::OK ? neu : 0;
}

int Tam_BearbeiterEingabe_2018::New()
{
    setWindowTitle(QStringLiteral("Neuen Bearbeiter anlegen"));
    // The row is created before the dialog opens, so the frame can load it by id like an existing
    // user.
    const int neu = record_operations::AddAdresse(*qu, QStringLiteral("B"), QString());
    frAdresse->Load(neu);
    frBearbeiter->SetTraegerId(0);
    return ShowModal() == ModalResult::OK ? neu : 0;
}

bool Tam_BearbeiterEingabe_2018::Pruefen()
{
    if (!frAdresse->Check())
        return false;
    frAdresse->SetVar(kAdrVTraeger, frBearbeiter->TraegerId());
    return true;
}

void Tam_BearbeiterEingabe_2018::Post()
{
    frAdresse->Post();
    Td_FormFIBMT::Post();
}

void Tam_BearbeiterEingabe_2018::CancelEdits()
{
    frAdresse->Cancel();
    Td_FormFIBMT::CancelEdits();
}

bool Tam_BearbeiterEingabe_2018::ReloadRecord()
{
    fb::DataSet& user = *frAdresse->dt;
    // The dataset is empty after the refresh when the row no longer exists; there is then nothing
    // to load and the result is false.
    user.fullRefresh();
    if (user.isEmpty())
        return false;
    frAdresse->Load(user.fieldByName(QStringLiteral("ID")).asInteger());
    frBearbeiter->SetTraegerId(frAdresse->GetVar(kAdrVTraeger));
    return true;
}

void Tam_BearbeiterEingabe_2018::AfterSave()
{
    dmGetBearbeiter()->Reload();
}

Tam_BearbeiterEingabe_2018* am_BearbeiterEingabe_2018()
{
    static TQuyInstance<Tam_BearbeiterEingabe_2018> instance;
    return instance.Get();
}
