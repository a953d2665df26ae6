/*
 * Asks for one dated value and has it stored when the dialog is confirmed. Bearbeiten and Neu both
 * go through run on the shared form, which prepares the controls, shows the form modally and
 * passes the entry to dmOT; ZymFormCloseQuery refuses to close it without a date. As the form is
 * shared, run sets list, selection and date anew for each call.
 */
#include "framework/params/d_par_his_eingabe_int_wert.h"

#include "base/internal_error.h"
#include "framework/constant_combo_fillers.h"
#include "framework/controls/quy_key_combo_box.h"
#include "framework/controls/zym_cx_date_edit.h"
#include "framework/forms/form_instance.h"
#include "framework/tools/tools_checks.h"
#include "services/dm_ot.h"

#include <QGroupBox>
#include <QVBoxLayout>

Td_ParHis_EingabeIntWert::Td_ParHis_EingabeIntWert(QWidget* owner) : Td_FormF2(owner)
{
    setWindowTitle(QStringLiteral("ParHis Eingabe"));
    auto* layout = new QVBoxLayout(ClientArea());
    gb_IntWert = new QGroupBox(ClientArea());
    gb_IntWert->setObjectName(QStringLiteral("gb_IntWert"));
    cb_IntWert = new TQuyKeyComboBox(gb_IntWert);
    cb_IntWert->setObjectName(QStringLiteral("cb_IntWert"));
    (new QVBoxLayout(gb_IntWert))->addWidget(cb_IntWert);
    layout->addWidget(gb_IntWert);
    gb_Von = new QGroupBox(QStringLiteral("Der Parameter gilt ab"), ClientArea());
    gb_Von->setObjectName(QStringLiteral("gb_Von"));
    ed_Von = new TZymcxDateEdit(gb_Von);
    ed_Von->setObjectName(QStringLiteral("ed_Von"));
    (new QVBoxLayout(gb_Von))->addWidget(ed_Von);
    layout->addWidget(gb_Von);
    resize(340, 170);
}

int Td_ParHis_EingabeIntWert::Bearbeiten(fb::Query& query, int kind, TDateTime date, int value)
{
    return d_ParHis_EingabeIntWert()->run(query, kind, date, value, true);
}

int Td_ParHis_EingabeIntWert::Neu(fb::Query& query, int kind)
{
    // The zero date and value are only fillers: with preselect false, run does not look at them.
    return d_ParHis_EingabeIntWert()->run(query, kind, TDateTime(0), 0, false);
}

int Td_ParHis_EingabeIntWert::run(fb::Query& query, int kind, TDateTime date, int value,
                                  bool preselect)
{
    // The combo box is filled before SetKey, as the key picks one of this kind's entries. Another
    // kind raises an error before the form is shown.
    if (kind == 1)
        FillEssengeldKindCombo(*cb_IntWert);
    else if (kind == 2)
        FillEssengeldMitarbeiterCombo(*cb_IntWert);
    else
        QuyRaiseNotAssigned();
    kind_ = kind;
    cb_IntWert->SetKey(preselect ? QString::number(value) : QString());
    ed_Von->SetDate(preselect ? date : TDateTime(0));
    if (ShowModal() != ModalResult::OK)
        return 0;
    return dmOT()->SetParHisInt(query, kind_, cb_IntWert->Key().toInt(), ed_Von->Date());
}

bool Td_ParHis_EingabeIntWert::ZymFormCloseQuery()
{
    if (GetModalResult() == ModalResult::Cancel)
        return true;
    // The edit is validated before its date is read. A date of 0, which run sets for a new entry,
    // counts as missing; the title of gb_Von then names the field in the message, and false keeps
    // the form open.
    ed_Von->ValidateEdit();
    if (ed_Von->Date().value() > 0)
        return true;
    ShowFieldRequired(gb_Von->title(), ed_Von);
    return false;
}

Td_ParHis_EingabeIntWert* d_ParHis_EingabeIntWert()
{
    // Created at the first call and shared by all later ones.
    static TQuyInstance<Td_ParHis_EingabeIntWert> instance;
    return instance.Get();
}
