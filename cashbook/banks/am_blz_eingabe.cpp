/*
 * Runs the dialog that adds or edits one bank code. The entry points all end in Execute, which
 * opens the row by its code, or appends one, and shows the dialog. Checking, posting and
 * committing happen while the dialog closes, so a result of OK means the row is stored. The id and
 * code of the saved row are noted just before posting and handed back to the caller from there. A
 * cancelled dialog leaves the table unchanged.
 */
#include "cashbook/banks/am_blz_eingabe.h"

#include "base/db/db_exec.h"
#include "base/db/db_read.h"
#include "base/db/db_records.h"
#include "base/db/db_transactions.h"
#include "base/message_boxes.h"
#include "base/text/string_numbers.h"
#include "base/ui/qt_edge.h"
#include "database/datenbank.h"
#include "framework/controls/db_text_edit.h"
#include "framework/forms/form_database.h"
#include "framework/forms/form_instance.h"
#include "framework/forms/form_transaction.h"
#include "services/cache/dm_fast.h"
#include "services/duplicate_checks.h"

#include <QEvent>
#include <QGroupBox>
#include <QVBoxLayout>

namespace {

// Returns the edit and hands the surrounding box back through the reference. The parent needs a
// layout before the call.
TDBEdit* fieldBox(QWidget* parent, QGroupBox*& box, const QString& boxName, const QString& title,
                  const QString& editName, fb::DataSet* dataSet, const QString& field)
{
    box = new QGroupBox(title, parent);
    box->setObjectName(boxName);
    auto* edit = new TDBEdit(box);
    edit->setObjectName(editName);
    edit->SetDataSource(dataSet);
    edit->SetDataField(field);
    auto* layout = new QVBoxLayout(box);
    layout->addWidget(edit);
    parent->layout()->addWidget(box);
    return edit;
}

} // namespace

Tam_BLZEingabe::Tam_BLZEingabe(QWidget* owner) : Td_FormF2(owner)
{
    setObjectName(QStringLiteral("am_BLZEingabe"));
    setWindowTitle(QStringLiteral("BLZ"));
    // Data set and query share the form's transaction, so the duplicate checks and the saving
    // belong to the same unit of work.
    dtBlz = new fb::DataSet(&Tr, this);
    dtBlz->setObjectName(QStringLiteral("dtBlz"));
    dtBlz->updateTable = QStringLiteral("VQ_BLZ");
    dtBlz->beforePost = [this](fb::AbstractDataSet&) { dtBlzBeforePost(); };
    qu = new fb::Query(&Tr, this);
    qu->setObjectName(QStringLiteral("qu"));

    new QVBoxLayout(ClientArea());
    ed_BLZ =
        fieldBox(ClientArea(), gb_BLZ, QStringLiteral("gb_BLZ"), QStringLiteral("Bankleitzahl"),
                 QStringLiteral("ed_BLZ"), dtBlz, QStringLiteral("BLZ"));
    ed_Kurz =
        fieldBox(ClientArea(), gb_Kurz, QStringLiteral("gb_Kurz"), QStringLiteral("Name der Bank"),
                 QStringLiteral("ed_Kurz"), dtBlz, QStringLiteral("KURZ"));
    resize(360, 170);
}

Tam_BLZEingabe::~Tam_BLZEingabe()
{
    // Tr is a member and is destroyed before QObject deletes the children. The data set and the
    // query use Tr, so they must be freed here, while it still exists.
    QuyFreeDataObjectsOn(this, &Tr);
}

QString Tam_BLZEingabe::Execute(const QString& blz)
{
    Tr.setDefaultDatabase(QuyFormDatabase());
    // Preset for each run, because the instance is reused and would otherwise still hold the id of
    // the row saved before. dtBlzBeforePost overwrites both.
    savedBlz_ = blz;
    savedId_ = 0;
    QuyOpenSQL(*dtBlz, QStringLiteral("SELECT * FROM VQ_BLZ WHERE BLZ = :BLZ"), {{"BLZ", blz}});
    if (dtBlz->isEmpty()) {
        dtBlz->append();
        setWindowTitle(QStringLiteral("BLZ anlegen"));
    } else {
        dtBlz->edit();
        setWindowTitle(QStringLiteral("Eigenschaften von BLZ"));
    }
    // ShowModal returns only after ZymFormCloseQuery has let the dialog close, so with OK the row
    // is already committed.
    const bool saved = ShowModal() == ModalResult::OK;
    dtBlz->close();
    return saved ? savedBlz_ : QString();
}

bool Tam_BLZEingabe::EditById(int id)
{
    Tr.setDefaultDatabase(QuyFormDatabase());
    // Only looks up the code for the id, since Execute opens by code. The read is closed and
    // rolled back before Execute starts anew. An unknown id leaves the code empty, and the method
    // returns false without showing the dialog.
    QuyOpenById(*dtBlz, QStringLiteral("VQ_BLZ"), id);
    const QString blz =
        dtBlz->isEmpty() ? QString() : dtBlz->fieldByName(QStringLiteral("BLZ")).asString();
    dtBlz->close();
    QuyRollbackRetaining(&Tr);
    return !blz.isEmpty() && !Execute(blz).isEmpty();
}

int Tam_BLZEingabe::New()
{
    // savedId_ means something only after a save, so the returned code is tested first.
    return Execute(QString()).isEmpty() ? 0 : savedId_;
}

QString Tam_BLZEingabe::NewBLZ()
{
    return Execute(QString());
}

void Tam_BLZEingabe::dtBlzBeforePost()
{
    fb::Field& id = dtBlz->fieldByName(QStringLiteral("ID"));
    // Only a new row draws an id; an edited row with id 17 keeps 17. The id is noted afterwards,
    // so that New() returns the one just drawn.
    if (id.isNull() || id.asInteger() == 0)
        id.setAsInteger(Datenbank()->NextId(QStringLiteral("VQ_BLZ"), 0));
    savedId_ = id.asInteger();
    savedBlz_ = dtBlz->fieldByName(QStringLiteral("BLZ")).asString();
}

// The result is false in every case, so a check can return it directly and keep the dialog open.
bool Tam_BLZEingabe::refuse(const QString& message, QWidget* focus)
{
    QuyInfoBox(message);
    focus->setFocus();
    return false;
}

bool Tam_BLZEingabe::ZymFormCloseQuery()
{
    // Any way out other than OK drops the edit and the transaction's work, and may always close.
    if (GetModalResult() != ModalResult::OK) {
        QuyCancelIfEditing(*dtBlz);
        QuyRollbackRetaining(&Tr);
        return true;
    }
    fb::Field& blz = dtBlz->fieldByName(QStringLiteral("BLZ"));
    const QString kurz = dtBlz->fieldByName(QStringLiteral("KURZ")).asString().trimmed();
    const int id = dtBlz->fieldByName(QStringLiteral("ID")).asInteger();
    if (blz.asString().trimmed().isEmpty())
        return refuse(QStringLiteral("Bitte geben Sie die Bankleitzahl ein."), ed_BLZ);
    // Input such as "370 400 44" becomes "37040044" in the field and in the edit. Saving is still
    // refused this once, so that the user sees the changed code and confirms it with a second OK.
    // If no digit is left, the check above catches the empty code next time.
    if (QuyDigitsOnly(blz.asString()) != blz.asString()) {
        blz.setAsString(QuyDigitsOnly(blz.asString()));
        ed_BLZ->setText(blz.asString());
        return refuse(QStringLiteral("Die Bankleitzahl wurde in ein korrektes Format gewandelt."),
                      ed_BLZ);
    }
    if (kurz.isEmpty())
        return refuse(QStringLiteral("Bitte geben Sie den Kurznamen ein."), ed_Kurz);
    if (duplicate_checks::BLZExists(*qu, blz.asString(), true, id)) {
        ed_BLZ->setFocus();
        return false;
    }
    if (duplicate_checks::BankNameExists(*qu, kurz, true, id)) {
        ed_Kurz->setFocus();
        return false;
    }
    // Posting sets the id and the saved values through beforePost. The cache is loaded after the
    // commit so that it can read the new row.
    QuyPostIfEditing(*dtBlz);
    QuyCommitRetaining(&Tr);
    dmFast()->LoadAll();
    return true;
}

// An exception must not travel through Qt's event loop, so it is shown here and the event counts
// as handled.
bool Tam_BLZEingabe::event(QEvent* event)
try {
    if (event->type() == QEvent::WindowActivate)
        ed_BLZ->setFocus();
    return Td_FormF2::event(event);
} catch (...) {
    QuyShowCaught();
    return true;
}

Tam_BLZEingabe* am_BLZEingabe()
{
    // Created on the first call and then reused, which is why Execute resets its state.
    static TQuyInstance<Tam_BLZEingabe> instance;
    return instance.Get();
}
