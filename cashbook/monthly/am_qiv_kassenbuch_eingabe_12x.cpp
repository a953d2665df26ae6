/*
 * Asks for a year, an amount, a category, a cost centre, a voucher and a short text, and hands
 * them to the data module, which does the booking. The amount is checked while the dialog is
 * closing, so a refused one leaves the dialog open with its inputs; the data module is called only
 * after the dialog has closed with OK.
 */
#include "cashbook/monthly/am_qiv_kassenbuch_eingabe_12x.h"

#include "base/busy_cursor.h"
#include "base/dates/program_date.h"
#include "cashbook/import/dm_qiv.h"
#include "framework/controls/quy_datum_button.h"
#include "framework/controls/quy_key_combo_box.h"
#include "framework/controls/quy_key_combo_target.h"
#include "framework/controls/zym_edit.h"
#include "framework/forms/component_tag.h"
#include "framework/forms/form_instance.h"
#include "framework/tools/tools_checks.h"
#include "services/cache/dm_fast.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {

constexpr int kTagPersist = 99;

// Puts the control into a captioned group box at the end of the parent's layout and returns it
// with its own type, so the constructor can assign it directly. The parent must have a layout
// already, since it is used without a test.
template <class T> T* inBox(QWidget* parent, T* control, const char* name, const QString& caption)
{
    auto* box = new QGroupBox(caption, parent);
    auto* layout = new QVBoxLayout(box);
    // The box becomes the owner, so the control is deleted together with it.
    control->setParent(box);
    control->setObjectName(QLatin1String(name));
    QuySetTag(control, kTagPersist);
    layout->addWidget(control);
    parent->layout()->addWidget(box);
    return control;
}

} // namespace

Tam_qivKassenbuchEingabe12x::Tam_qivKassenbuchEingabe12x(QWidget* owner) : Td_FormF2(owner)
{
    setObjectName(QStringLiteral("am_qivKassenbuchEingabe12x"));
    setWindowTitle(QStringLiteral("12 Monatliche Beträge eintragen"));
    // Has to come before the first inBox call, which adds its box to this layout. The order of the
    // calls below is the order on the screen.
    new QVBoxLayout(ClientArea());
    bb_Datum = inBox(ClientArea(), new TQuyDatumButton, "bb_Datum", QStringLiteral("Jahr"));
    bb_Datum->SetAnzeigeModus(quydbm_Jahr);
    bb_Datum->SetDatum(QuyToday());
    ed_Betrag = inBox(ClientArea(), new TZymEdit, "ed_Betrag", QStringLiteral("Betrag"));
    ed_Betrag->SetDataType(zymdtCurrency);
    cb_Kategorie =
        inBox(ClientArea(), new TQuyKeyComboBox, "cb_Kategorie", QStringLiteral("Kategorie"));
    cb_Kostenstelle =
        inBox(ClientArea(), new TQuyKeyComboBox, "cb_Kostenstelle", QStringLiteral("Kostenstelle"));
    ed_Beleg = inBox(ClientArea(), new QLineEdit, "ed_Beleg", QStringLiteral("Beleg"));
    ed_Kurz = inBox(ClientArea(), new QLineEdit, "ed_Kurz",
                    QStringLiteral("Kurzname (wird um MM/JJJJ ergänzt)"));
}

void Tam_qivKassenbuchEingabe12x::ZymFormCreate()
{
    TQuyKeyComboTarget kategorie(*cb_Kategorie);
    dmFast()->FillKategorieComboBox(&kategorie);
    TQuyKeyComboTarget kostenstelle(*cb_Kostenstelle);
    dmFast()->FillKostenstelleComboBox(&kostenstelle);
    Td_FormF2::ZymFormCreate();
}

bool Tam_qivKassenbuchEingabe12x::ZymFormCloseQuery()
{
    // Cancel closes at once, without a check. With OK the form closes only when the amount is not
    // found too large.
    return GetModalResult() != ModalResult::OK ||
           !CheckAmountTooLarge(QStringLiteral("VQ_QIVEA"), QStringLiteral("BETRAG"),
                                QStringLiteral("Betrag"), ed_Betrag->GetAsCurrency(), ed_Betrag);
}

// False means either that the dialog was cancelled or that InsertMonthly reported nothing written;
// the caller cannot tell the two apart.
bool Tam_qivKassenbuchEingabe12x::Execute(int kontoId)
{
    if (ShowModal() != ModalResult::OK)
        return false;
    // Made after the dialog has closed and alive until the return value is computed, so the busy
    // cursor covers just the booking.
    QuyHourglass busy;
    // The year goes over as the start date of the chosen period. The short text is passed as
    // typed, without the month that its caption announces.
    return dmQIV()->InsertMonthly(ed_Beleg->text(), ed_Kurz->text(), bb_Datum->Von(),
                                  ed_Betrag->GetAsCurrency(), kontoId, cb_Kategorie->KeyAsInteger(),
                                  cb_Kostenstelle->KeyAsInteger());
}

Tam_qivKassenbuchEingabe12x* am_qivKassenbuchEingabe12x()
{
    static TQuyInstance<Tam_qivKassenbuchEingabe12x> instance;
    return instance.Get();
}
