/*
 * Shows and edits the bank and SEPA fields of one address row and derives values from other fields
 * of that row. The constructor builds the edits and binds them; BIC and IBAN go through field
 * links with input masks, the mandate date, creditor ID and mandate reference through data-bound
 * edits. Reset chooses the masks from the row's IBAN, so it belongs after each change of row.
 * UpdateMandate recomputes the mandate reference when the mode changes or focus moves, and Save
 * stores the mode as a parameter, apart from the row.
 */
#include "cashbook/frames/fr_iban.h"

#include "base/banking/iban.h"
#include "base/banking/sepa_text.h"
#include "base/db/db_records.h"
#include "base/developer_flag.h"
#include "base/message_boxes.h"
#include "base/text/string_numbers.h"
#include "base/ui/qt_edge.h"
#include "framework/controls/db_date_edit.h"
#include "framework/controls/db_text_edit.h"
#include "framework/controls/field_link.h"
#include "framework/controls/quy_key_combo_box.h"
#include "framework/controls/quy_key_combo_target.h"
#include "framework/controls/radio_group.h"
#include "framework/tools/tools_edit_masks.h"
#include "services/cache/dm_fast.h"
#include "services/dm_ot.h"
#include "services/tools/tools_bank.h"

#include <QAction>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Keys of the mode combo box for which the reference is computed. With another key the reference
// stays free for typing. They must match the keys that FillMandatsreferenzModusComboBox enters.
constexpr int ModusAusPersonenkonto = 1;
constexpr int ModusMitMandatdatum = 2;

// The parent must already have a layout, since the box is added to it unchecked. The box gets its
// own horizontal layout, which callers fill through box->layout().
QGroupBox* addBox(QWidget* parent, const QString& name, const QString& caption)
{
    auto* box = new QGroupBox(caption, parent);
    box->setObjectName(name);
    new QHBoxLayout(box);
    parent->layout()->addWidget(box);
    return box;
}

} // namespace

Tfr_IBAN::Tfr_IBAN(QWidget* parent, fb::AbstractDataSet* address, fb::Query* query)
    : TZymFrame(parent), address_(address), query_(query)
{
    setObjectName(QStringLiteral("frIBAN"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);

    QGroupBox* box = addBox(this, QStringLiteral("gb_BIC"), QStringLiteral("BIC"));
    ed_BIC = new QLineEdit(box);
    ed_BIC->setObjectName(QStringLiteral("ed_BIC"));
    box->layout()->addWidget(ed_BIC);

    box = addBox(this, QStringLiteral("gb_IBAN"), QStringLiteral("IBAN"));
    ed_IBAN = new QLineEdit(box);
    ed_IBAN->setObjectName(QStringLiteral("ed_IBAN"));
    box->layout()->addWidget(ed_IBAN);

    // The callbacks look up linkBIC_ when they run, not when they are created, because the pointer
    // is set only after make_unique returns.
    linkBIC_ = std::make_unique<QuyFieldLink>(
        ed_BIC, [this] { readMasked(ed_BIC, *linkBIC_); },
        [this] { readMasked(ed_BIC, *linkBIC_); });
    linkIBAN_ = std::make_unique<QuyFieldLink>(
        ed_IBAN, [this] { readMasked(ed_IBAN, *linkIBAN_); },
        [this] { readMasked(ed_IBAN, *linkIBAN_); });
    // textEdited reports typing, not setText, and reading_ also blocks writes while a stored value
    // is being displayed. EditMaskValue supplies the value for the field instead of the raw text
    // of the edit.
    connect(ed_BIC, &QLineEdit::textEdited, this, QuyGuard([this] {
                if (!reading_)
                    linkBIC_->Write(EditMaskValue(ed_BIC));
            }));
    connect(ed_IBAN, &QLineEdit::textEdited, this, QuyGuard([this] {
                if (!reading_)
                    linkIBAN_->Write(EditMaskValue(ed_IBAN));
            }));

    rg_IBANFormat = new TRadioGroup(this);
    rg_IBANFormat->setObjectName(QStringLiteral("rg_IBANFormat"));
    rg_IBANFormat->SetItems({QStringLiteral("deutsch"), QStringLiteral("andere")});
    rg_IBANFormat->SetColumns(2);
    rg_IBANFormat->OnClick = [this](TRadioGroup*) { rg_IBANFormatClick(); };
    layout->addWidget(rg_IBANFormat);
    ax_BerechneDeutscheIBAN = new QAction(QStringLiteral("Berechne Deutsche IBAN"), this);
    ax_BerechneDeutscheIBAN->setObjectName(QStringLiteral("ax_BerechneDeutscheIBAN"));
    connect(ax_BerechneDeutscheIBAN, &QAction::triggered, this,
            QuyGuard([this] { ax_BerechneDeutscheIBANExecute(); }));
    bb_BerechneDeutscheIBAN = new QPushButton(ax_BerechneDeutscheIBAN->text(), this);
    bb_BerechneDeutscheIBAN->setObjectName(QStringLiteral("bb_BerechneDeutscheIBAN"));
    connect(bb_BerechneDeutscheIBAN, &QPushButton::clicked, ax_BerechneDeutscheIBAN,
            &QAction::trigger);
    layout->addWidget(bb_BerechneDeutscheIBAN);

    box = addBox(this, QStringLiteral("gb_MANDATDATUM"), QStringLiteral("Mandatdatum"));
    ed_MANDATDATUM = new TDBDateEdit(box);
    ed_MANDATDATUM->setObjectName(QStringLiteral("ed_MANDATDATUM"));
    ed_MANDATDATUM->SetDataSource(address);
    ed_MANDATDATUM->SetDataField(QStringLiteral("MANDATDATUM"));
    // The filter lets eventFilter notice when focus leaves the date, which is part of the
    // reference in mode 2.
    ed_MANDATDATUM->installEventFilter(this);
    box->layout()->addWidget(ed_MANDATDATUM);

    box = addBox(this, QStringLiteral("gb_GLAEUBIGERID"), QStringLiteral("SEPA-Gläubiger-ID "));
    gb_GLAEUBIGERID = box;
    ed_GLAEUBIGERID = new TDBEdit(box);
    ed_GLAEUBIGERID->setObjectName(QStringLiteral("ed_GLAEUBIGERID"));
    ed_GLAEUBIGERID->SetDataSource(address);
    ed_GLAEUBIGERID->SetDataField(QStringLiteral("GLAEUBIGERID"));
    box->layout()->addWidget(ed_GLAEUBIGERID);
    ax_DemoGlaeubigerID = new QAction(QStringLiteral("D"), this);
    ax_DemoGlaeubigerID->setObjectName(QStringLiteral("ax_DemoGlaeubigerID"));
    connect(ax_DemoGlaeubigerID, &QAction::triggered, this,
            QuyGuard([this] { ax_DemoGlaeubigerIDExecute(); }));
    bb_DemoGlaeubigerID = new QToolButton(box);
    bb_DemoGlaeubigerID->setObjectName(QStringLiteral("bb_DemoGlaeubigerID"));
    bb_DemoGlaeubigerID->setDefaultAction(ax_DemoGlaeubigerID);
    bb_DemoGlaeubigerID->setVisible(QuyIsMeinComputer());
    box->layout()->addWidget(bb_DemoGlaeubigerID);

    box =
        addBox(this, QStringLiteral("gb_MANDATSREFERENZ"), QStringLiteral("SEPA-Mandatsreferenz"));
    ed_MANDATSREFERENZ = new TDBEdit(box);
    ed_MANDATSREFERENZ->setObjectName(QStringLiteral("ed_MANDATSREFERENZ"));
    ed_MANDATSREFERENZ->SetDataSource(address);
    ed_MANDATSREFERENZ->SetDataField(QStringLiteral("MANDATSREFERENZ"));
    ed_MANDATSREFERENZ->installEventFilter(this);
    box->layout()->addWidget(ed_MANDATSREFERENZ);

    box = addBox(this, QStringLiteral("gb_MandatsreferenzModus"),
                 QStringLiteral("Die Mandatsreferenz"));
    cb_MandatsreferenzModus = new TQuyKeyComboBox(box);
    cb_MandatsreferenzModus->setObjectName(QStringLiteral("cb_MandatsreferenzModus"));
    box->layout()->addWidget(cb_MandatsreferenzModus);
    TQuyKeyComboTarget targetMandatsreferenzModus(*cb_MandatsreferenzModus);
    dmFast()->FillMandatsreferenzModusComboBox(&targetMandatsreferenzModus);
    // Connected after the first fill, so that fill cannot run UpdateMandate. The refill in Reset
    // happens with this connection live.
    connect(cb_MandatsreferenzModus, &TQuyKeyComboBox::changed, this,
            QuyGuard([this] { UpdateMandate(); }));
    layout->addStretch(1);

    // Binding comes last: the callbacks dereference both links, so a read started by binding must
    // find them already assigned.
    linkBIC_->SetDataSource(address);
    linkBIC_->SetDataField(QStringLiteral("BIC"));
    linkIBAN_->SetDataSource(address);
    linkIBAN_->SetDataField(QStringLiteral("IBAN"));
}

// Defined here because the unique_ptr members need the complete QuyFieldLink type to delete it.
Tfr_IBAN::~Tfr_IBAN() = default;

QWidget* Tfr_IBAN::MandatsreferenzEdit() const
{
    return ed_MANDATSREFERENZ;
}

// Brings the edit in line with the field. An inactive link gives no field, which shows as empty
// text.
void Tfr_IBAN::readMasked(QLineEdit* edit, const QuyFieldLink& link)
{
    const fb::Field* field = link.Active() ? link.Field() : nullptr;
    // Set before the early return below, so the enabled state follows the row even when the text
    // is unchanged.
    edit->setEnabled(link.WritableField() != nullptr);
    const QString value = field ? field->asString() : QString();
    // While the user types, the field already holds the edit's value. Setting the same text again
    // would move the cursor to the end.
    if (value == EditMaskValue(edit))
        return;
    reading_ = true;
    edit->setText(value);
    reading_ = false;
}

// An empty IBAN or one starting with "DE" selects item 0, the German mask; "AT..." selects item 1.
// The comparison is case-sensitive. Without an address the German mask applies.
void Tfr_IBAN::Reset()
{
    const QString iban = address_ ? address_->fieldByName(QStringLiteral("IBAN")).asString() : "";
    rg_IBANFormat->SetItemIndex(iban.isEmpty() || iban.startsWith(QLatin1String("DE")) ? 0 : 1);
    // Called directly so that the mask is applied even when the item index stays the same.
    rg_IBANFormatClick();
    SetBICEditMask(ed_BIC);
    readMasked(ed_BIC, *linkBIC_);
    TQuyKeyComboTarget targetMandatsreferenzModus(*cb_MandatsreferenzModus);
    dmFast()->FillMandatsreferenzModusComboBox(&targetMandatsreferenzModus);
}

void Tfr_IBAN::rg_IBANFormatClick()
{
    if (rg_IBANFormat->ItemIndex() == 1)
        SetIBANEditMaskAusland(ed_IBAN);
    else
        SetIBANEditMask(ed_IBAN);
    // The new mask shows the stored value anew.
    ed_IBAN->clear();
    // Clearing emits no textEdited, so the row keeps its IBAN. readMasked then compares with an
    // emptied edit and sets a stored IBAN again under the new mask.
    readMasked(ed_IBAN, *linkIBAN_);
}

void Tfr_IBAN::SetCreditorVisible(bool visible)
{
    gb_GLAEUBIGERID->setVisible(visible);
}

// Computes the reference from PERSONALNUMMER when ART is "M", otherwise from BVAKTENZ. With
// BVAKTENZ 4711 and a mandate date of 5 March 2024, SEPAMandateReference receives "4711" in mode 1
// and "4711-20240305" in mode 2.
void Tfr_IBAN::UpdateMandate()
{
    if (!address_ || !address_->active() || address_->isEmpty())
        return;
    const int modus = cb_MandatsreferenzModus->KeyAsInteger();
    const bool automatisch = modus == ModusAusPersonenkonto || modus == ModusMitMandatdatum;
    // Locked before the checks below, so in an automatic mode the edit is read-only even if no
    // reference can be formed yet.
    ed_MANDATSREFERENZ->setReadOnly(automatisch);
    if (!automatisch)
        return;
    const bool mitarbeiter =
        address_->fieldByName(QStringLiteral("ART")).asString() == QLatin1String("M");
    const QString basis = address_
                              ->fieldByName(mitarbeiter ? QStringLiteral("PERSONALNUMMER")
                                                        : QStringLiteral("BVAKTENZ"))
                              .asString();
    // Without a number the stored reference stays as it is.
    if (basis.trimmed().isEmpty())
        return;
    QString referenz;
    if (modus == ModusAusPersonenkonto) {
        referenz = SEPAMandateReference(basis);
    } else {
        const fb::Field& datum = address_->fieldByName(QStringLiteral("MANDATDATUM"));
        // A date value of zero or less counts as no date, and the stored reference stays.
        if (datum.isNull() || datum.asDateTime().value() <= 0)
            return;
        referenz =
            SEPAMandateReference(basis + u'-' + datum.asDateTime().toQDate().toString(u"yyyyMMdd"));
    }
    fb::Field& feld = address_->fieldByName(QStringLiteral("MANDATSREFERENZ"));
    // Moving focus through the edits must not put an unchanged row into edit mode.
    if (feld.asString() == referenz)
        return;
    QuyEnsureEdit(*address_);
    feld.setAsString(referenz);
}

void Tfr_IBAN::Save()
{
    const int modus = cb_MandatsreferenzModus->KeyAsInteger();
    // Written only when the choice differs from the loaded parameter; query_ must be set by then.
    if (modus != dmFast()->Par().SEPA_MANDATSREFERENZ_MODUS)
        dmOT()->SetParInt(*query_, QStringLiteral("SEPA_MANDATSREFERENZ_MODUS"), modus);
}

// Fills IBAN and BIC from the digits of BLZ and KONTO, but only where the field is empty. With an
// IBAN present and no BIC, only the BIC is written.
void Tfr_IBAN::ax_BerechneDeutscheIBANExecute()
{
    if (!address_ || !address_->active())
        return;
    const QString blz = QuyDigitsOnly(address_->fieldByName(QStringLiteral("BLZ")).asString());
    const QString konto = QuyDigitsOnly(address_->fieldByName(QStringLiteral("KONTO")).asString());
    if (blz.isEmpty() || konto.isEmpty())
        return;
    const QString iban = BlzKontoToIBAN(blz, konto);
    const QString bic = BLZToBIC(blz);
    // Without a BIC for the BLZ neither field is written. This check precedes the one for filled
    // fields, so the message also appears when both already have values.
    if (bic.isEmpty()) {
        QuyInfoBox(QStringLiteral("Zur BLZ ") + blz + QStringLiteral("\r") +
                   QStringLiteral("gibt es keine BIC.\r") +
                   QStringLiteral("Ist die Bankleitzahl richtig?"));
        return;
    }
    fb::Field& ibanFeld = address_->fieldByName(QStringLiteral("IBAN"));
    fb::Field& bicFeld = address_->fieldByName(QStringLiteral("BIC"));
    if (!ibanFeld.asString().isEmpty() && !bicFeld.asString().isEmpty())
        return;
    QuyEnsureEdit(*address_);
    if (ibanFeld.asString().isEmpty())
        ibanFeld.setAsString(iban);
    if (bicFeld.asString().isEmpty())
        bicFeld.setAsString(bic);
    // Selects the mask that fits the IBAN now in the row and displays both values.
    Reset();
}

void Tfr_IBAN::ax_DemoGlaeubigerIDExecute()
{
    if (!address_ || !address_->active())
        return;
    fb::Field& id = address_->fieldByName(QStringLiteral("GLAEUBIGERID"));
    // An existing creditor ID is never overwritten.
    if (!id.asString().isEmpty())
        return;
    QuyEnsureEdit(*address_);
    // The published creditor identifier for tests.
    id.setAsString(QStringLiteral("DE98ZZZ09999999999"));
}

// The function try block catches exceptions here, because they must not travel through Qt's event
// dispatch.
bool Tfr_IBAN::eventFilter(QObject* watched, QEvent* event)
try {
    const bool enter = event->type() == QEvent::FocusIn;
    const bool leave = event->type() == QEvent::FocusOut;
    // Entering the reference recomputes it too, which picks up a PERSONALNUMMER or BVAKTENZ
    // changed elsewhere in the row.
    if ((watched == ed_MANDATSREFERENZ && (enter || leave)) || (watched == ed_MANDATDATUM && leave))
        UpdateMandate();
    return TZymFrame::eventFilter(watched, event);
} catch (...) {
    QuyShowCaught();
    // After an error the event counts as handled and does not reach the watched edit.
    return true;
}
