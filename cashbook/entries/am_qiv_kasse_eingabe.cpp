/*
 * A modal form that creates, edits or copies an account in VQ_QIV. The three entry methods open a
 * row, fill the choice lists, bring the data set into edit or insert state and call run, which
 * loads the controls and shows the form. Closing with OK passes through ZymFormCloseQuery, which
 * writes the controls back, checks, posts and commits the row and notes its id in savedId_. The
 * lists are filled before run, because readControls selects entries in them by key.
 */
#include "cashbook/entries/am_qiv_kasse_eingabe.h"

#include "base/dates/program_date.h"
#include "base/db/db_exec.h"
#include "base/db/db_read.h"
#include "base/db/db_records.h"
#include "base/db/db_transactions.h"
#include "base/message_boxes.h"
#include "database/datenbank.h"
#include "framework/controls/db_text_edit.h"
#include "framework/controls/quy_key_combo_box.h"
#include "framework/controls/quy_key_combo_target.h"
#include "framework/forms/form_instance.h"
#include "framework/tools/tools_edit_masks.h"
#include "services/cache/dm_fast.h"
#include "services/resolvers/dm_get_qiv.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {

constexpr int kStatusFinanzkontoArt = 63;

QString field(const char* name)
{
    return QString::fromLatin1(name);
}

} // namespace

Tam_qivKasseEingabe::Tam_qivKasseEingabe(QWidget* owner) : Td_FormFIB(owner)
{
    setObjectName(QStringLiteral("am_qivKasseEingabe"));
    ed_Kurz = new TDBEdit(ClientArea());
    ed_Kurz->setObjectName(QStringLiteral("ed_Kurz"));
    ed_Kurz->setMaxLength(60);
    cb_Art = new TQuyKeyComboBox(ClientArea());
    cb_Art->setObjectName(QStringLiteral("cb_Art"));
    cb_Bearbeiter = new TQuyKeyComboBox(ClientArea());
    cb_Bearbeiter->setObjectName(QStringLiteral("cb_Bearbeiter"));

    auto* gb_Bank = new QGroupBox(
        QStringLiteral("Bankverbindung, wenn das Finanzkonto ein Bankkonto ist"), ClientArea());
    gb_Bank->setObjectName(QStringLiteral("gb_Bank"));
    ed_IBAN = new QLineEdit(gb_Bank);
    ed_IBAN->setObjectName(QStringLiteral("ed_IBAN"));
    SetIBANEditMask(ed_IBAN);
    ed_Kontoinhaber = new TDBEdit(gb_Bank);
    ed_Kontoinhaber->setObjectName(QStringLiteral("ed_Kontoinhaber"));
    ed_Kontoinhaber->setMaxLength(60);
    auto* bank = new QFormLayout(gb_Bank);
    bank->addRow(QStringLiteral("IBAN"), ed_IBAN);
    bank->addRow(QStringLiteral("Kontoinhaber"), ed_Kontoinhaber);

    gb_Kita = new QGroupBox(QStringLiteral("Finanzkonto gehört zur Einrichtung"), ClientArea());
    gb_Kita->setObjectName(QStringLiteral("gb_Kita"));
    cb_Kita = new TQuyKeyComboBox(gb_Kita);
    cb_Kita->setObjectName(QStringLiteral("cb_Kita"));
    (new QVBoxLayout(gb_Kita))->addWidget(cb_Kita);
    // The accounts of this program variant are not bound to an institution by the user.
    gb_Kita->setVisible(false);

    cx_Import = new QCheckBox(QStringLiteral("Konto für Datenimport freigegeben"), ClientArea());
    cx_Import->setObjectName(QStringLiteral("cx_Import"));

    auto* layout = new QFormLayout(ClientArea());
    layout->addRow(QStringLiteral("Kurzbezeichnung"), ed_Kurz);
    layout->addRow(QStringLiteral("Art des Finanzkontos"), cb_Art);
    layout->addRow(QStringLiteral("Bearbeiter des Finanzkontos"), cb_Bearbeiter);
    layout->addRow(gb_Bank);
    layout->addRow(gb_Kita);
    layout->addRow(cx_Import);

    // Only these two edits are bound to fields. The combo boxes, the IBAN and the check box are
    // carried over by readControls and writeControls.
    for (TDBEdit* edit : {ed_Kurz, ed_Kontoinhaber})
        edit->SetDataSource(dt);
    ed_Kurz->SetDataField(field("KURZ"));
    ed_Kontoinhaber->SetDataField(field("KONTOINHABER"));
    dt->beforePost = [this](fb::AbstractDataSet&) { dtBeforePost(); };
    dt->refuseChangedRows = true;
    connect(this, &TZymForm::activated, this, [this] { cb_Art->setFocus(); });
}

// Runs for each use of the form, since the same instance is shown again and the cached names may
// have been reloaded since the last time.
void Tam_qivKasseEingabe::fillLookups()
{
    TQuyKeyComboTarget art(*cb_Art);
    dmFast()->FillStatusComboBox(kStatusFinanzkontoArt, &art);
    cb_Art->setItemText(0, QStringLiteral("[Nicht zugeordnet.]"));
    TQuyKeyComboTarget bearbeiter(*cb_Bearbeiter);
    dmFast()->FillBearbeiterComboBox(&bearbeiter, false);
    TQuyKeyComboTarget kita(*cb_Kita);
    dmFast()->FillKitaComboBox(&kita);
}

void Tam_qivKasseEingabe::readControls()
{
    // The bound edits follow their fields on scrolling only; a filled new row is shown here.
    ed_Kurz->setText(dt->fieldByName(field("KURZ")).asString());
    ed_Kontoinhaber->setText(dt->fieldByName(field("KONTOINHABER")).asString());
    cb_Art->SetKey(dt->fieldByName(field("ART")).asString());
    cb_Bearbeiter->SetKeyAsInteger(dt->fieldByName(field("BEARBEITER")).asInteger());
    cb_Kita->SetKeyAsInteger(dt->fieldByName(field("KITA_ID")).asInteger());
    ed_IBAN->setText(dt->fieldByName(field("IBAN")).asString());
    // Any value other than 1, null included, shows as unchecked, and writeControls then stores it
    // as 0.
    cx_Import->setChecked(dt->fieldByName(field("IMPORTENABLED")).asInteger() == 1);
}

void Tam_qivKasseEingabe::writeControls()
{
    const auto setOrNull = [this](const char* name, const QString& text) {
        fb::Field& f = dt->fieldByName(field(name));
        if (text.isEmpty())
            f.clear();
        else
            f.setAsString(text);
    };
    // A missing id is stored as null and not as 0. The account list looks for KITA_ID IS NULL, so
    // an account saved with 0 would drop out of it.
    const auto setIdOrNull = [this](const char* name, int id) {
        fb::Field& f = dt->fieldByName(field(name));
        if (id == 0)
            f.clear();
        else
            f.setAsInteger(id);
    };
    setOrNull("ART", cb_Art->Key());
    setIdOrNull("BEARBEITER", cb_Bearbeiter->KeyAsInteger());
    // cb_Kita is hidden but still carries the institution through, so an edit or a copy keeps the
    // one that was set.
    setIdOrNull("KITA_ID", cb_Kita->KeyAsInteger());
    // ed_IBAN has an edit mask, so its value is taken through EditMaskValue and not as plain text.
    setOrNull("IBAN", EditMaskValue(ed_IBAN));
    dt->fieldByName(field("IMPORTENABLED")).setAsInteger(cx_Import->isChecked() ? 1 : 0);
}

bool Tam_qivKasseEingabe::ReloadRecord()
{
    if (!Td_FormFIB::ReloadRecord())
        return false;
    // The row must be in edit state again before closing, because writeControls sets its fields.
    // The controls that are not bound would otherwise keep showing the old values.
    dt->edit();
    readControls();
    return true;
}

bool Tam_qivKasseEingabe::run()
{
    // The form is used again and again, so the id of the previous account must not be left over.
    // OK is reached only after ZymFormCloseQuery has saved the row.
    savedId_ = 0;
    readControls();
    return ShowModal() == ModalResult::OK;
}

int Tam_qivKasseEingabe::NewKonto()
{
    setWindowTitle(QStringLiteral("Kassenbuch / Bankkonto anlegen ..."));
    fillLookups();
    // Id 0 stands for a row not numbered yet, so this query brings only the columns, and append
    // starts from an empty row.
    QuyOpenSQL(*dt, QStringLiteral("SELECT * FROM VQ_QIV WHERE ID=0"), false);
    dt->append();
    return run() ? savedId_ : 0;
}

bool Tam_qivKasseEingabe::EditKonto(int id)
{
    // When the account no longer exists, the form is not shown and the caller is told that nothing
    // was saved.
    if (QuyOpenById(*dt, QStringLiteral("VQ_QIV"), id) == 0)
        return false;
    setWindowTitle(QStringLiteral("Kassenbuch / Bankkonto bearbeiten ..."));
    fillLookups();
    dt->edit();
    return run();
}

int Tam_qivKasseEingabe::CopyKonto(int id)
{
    if (QuyOpenById(*dt, QStringLiteral("VQ_QIV"), id) == 0)
        return 0;
    setWindowTitle(QStringLiteral("Kassenbuch / Bankkonto kopieren ..."));
    fillLookups();
    // The values are collected before append, which moves the data set to a new row. Null fields
    // can be left out, as the new row starts empty.
    QList<std::pair<QString, fb::Value>> values;
    for (const auto& f : dt->fields()) {
        if (!f->isNull())
            values.append({f->name(), f->value()});
    }
    dt->append();
    for (const auto& [name, value] : values)
        dt->fieldByName(name).setValue(value);
    // An empty id makes dtBeforePost draw a new one instead of colliding with the source. KURZ is
    // copied too, so the test for duplicates holds the form open until the user gives the copy
    // another name.
    dt->fieldByName(field("ID")).clear();
    return run() ? savedId_ : 0;
}

bool Tam_qivKasseEingabe::ZymFormCloseQuery()
{
    // Closing in any way other than OK discards the input and is never held up by the checks.
    if (GetModalResult() != ModalResult::OK) {
        CancelChanges();
        return true;
    }
    // The checks below read the fields and not the controls, so the input has to be written back
    // first.
    writeControls();
    const QString kurz = dt->fieldByName(field("KURZ")).asString();
    // Upper case makes Kasse and KASSE the same name. ID<>:ID leaves out the row itself, so an
    // edited account may keep its name; a new row has id 0 and is compared with all accounts.
    qu->setSql(QStringLiteral("SELECT COUNT(*) FROM VQ_QIV WHERE UPPER(KURZ)=UPPER(:KURZ) AND "
                              "ID<>:ID"));
    qu->param(QStringLiteral("KURZ")).setAsString(kurz);
    qu->param(QStringLiteral("ID")).setAsInteger(dt->fieldByName(field("ID")).asInteger());
    QuyExecQuery(*qu);
    const bool doppelt = qu->fields().at(0).asInteger() > 0;
    qu->close();
    if (doppelt) {
        QuyInfoBox(QStringLiteral("Es existiert bereits ein Finanzkonto\rmit der Bezeichnung ") +
                   kurz);
        ed_Kurz->setFocus();
        return false;
    }
    // CheckRequired answers true for an empty field, after saying so.
    if (CheckRequired(dt->fieldByName(field("ART")), QStringLiteral("Art des Finanzkontos"),
                      cb_Art) ||
        CheckRequired(dt->fieldByName(field("KURZ")), QStringLiteral("Kurzbezeichnung"), ed_Kurz))
        return false;
    // A false answer keeps the form open with the input still in it.
    if (!PostUnlessChanged())
        return false;
    // A new row gets its id in dtBeforePost, so it can be read only after posting.
    savedId_ = dt->fieldByName(field("ID")).asInteger();
    // The commit comes before commitDone, so that the reloaded caches find the saved account.
    EndTransaction(fb::Transaction::EndAction::CommitRetaining);
    commitDone();
    return true;
}

void Tam_qivKasseEingabe::dtBeforePost()
{
    // Only a row without an id is numbered. An edited account keeps its id, by which its entries
    // refer to it in QIV_ID.
    fb::Field& id = dt->fieldByName(field("ID"));
    if (id.asInteger() == 0)
        id.setAsInteger(Datenbank()->NextId(QStringLiteral("VQ_QIV"), 1));
    // This runs on each post, so both fields tell of the last save and not of the account's
    // creation.
    dt->fieldByName(field("ERFASSTAM")).setAsDateTime(QuyNow());
    dt->fieldByName(field("ERFASSTVON")).setAsInteger(Datenbank()->BearbeiterID);
}

void Tam_qivKasseEingabe::commitDone()
{
    Datenbank()->PostDataChanged(0);
    // The account list takes its institution flag from dmFast(), which would otherwise still
    // reflect the state before this save.
    dmFast()->LoadAll();
    dmGetQIV()->ResetCache();
}

// The form is made on the first call and kept. Controls and data set carry over from one use to
// the next, which is why each entry method opens its row and fills the lists anew.
Tam_qivKasseEingabe* am_qivKasseEingabe()
{
    static TQuyInstance<Tam_qivKasseEingabe> instance;
    return instance.Get();
}
