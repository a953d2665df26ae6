/*
 * Lets the user add one row to VQ_UNIVERS in a modal dialog whose two edits are bound to the data
 * set dt. Execute appends an empty row and shows the dialog; the close query then checks the
 * input, posts and commits, so when ShowModal returns OK the row is stored and carries its ID. dt2
 * serves the search for duplicates. Both data sets work on the form's transaction Tr, which
 * Execute gives its database before it opens dt.
 */
#include "framework/forms/am_univers_eingabe.h"

#include "base/db/db_read.h"
#include "base/db/db_records.h"
#include "base/db/db_transactions.h"
#include "base/message_boxes.h"
#include "base/text/string_utils.h"
#include "base/ui/qt_edge.h"
#include "base/ui/ui_layout.h"
#include "database/datenbank.h"
#include "framework/controls/db_text_edit.h"
#include "framework/forms/form_database.h"
#include "framework/forms/form_instance.h"
#include "framework/forms/form_transaction.h"
#include "framework/tools/tools_checks.h"
#include "services/cache/dm_fast.h"

#include <QEvent>
#include <QGroupBox>
#include <QVBoxLayout>

namespace {

// Needs a layout on parent beforehand, as the new box is added to parent->layout(). The box goes
// back through the reference so that the form can use its title later.
TDBEdit* fieldBox(QWidget* parent, QGroupBox*& box, const QString& boxName, const QString& title,
                  const QString& editName)
{
    box = new QGroupBox(title, parent);
    box->setObjectName(boxName);
    auto* edit = new TDBEdit(box);
    edit->setObjectName(editName);
    auto* layout = new QVBoxLayout(box);
    layout->addWidget(edit);
    parent->layout()->addWidget(box);
    return edit;
}

} // namespace

Tam_UniversEingabe::Tam_UniversEingabe(QWidget* owner) : Td_FormF2(owner)
{
    setWindowTitle(QStringLiteral("Listenparameter"));
    dt = new fb::DataSet(&Tr, this);
    dt->setObjectName(QStringLiteral("dt"));
    // Draws the ID at the moment of posting, so a cancelled entry uses up no number; null and 0
    // both count as no ID yet.
    dt->beforePost = [](fb::AbstractDataSet& row) {
        fb::Field& id = row.fieldByName(QStringLiteral("ID"));
        if (id.isNull() || id.asInteger() == 0)
            id.setAsInteger(Datenbank()->NextId(QStringLiteral("VQ_UNIVERS"), 0));
    };
    dt2 = new fb::DataSet(&Tr, this);
    dt2->setObjectName(QStringLiteral("dt2"));

    new QVBoxLayout(ClientArea());
    ed_Kurz = fieldBox(ClientArea(), gb_Kurz, QStringLiteral("gb_Kurz"),
                       QStringLiteral("Kurzname (muss eindeutig sein)"), QStringLiteral("ed_Kurz"));
    ed_Bez = fieldBox(ClientArea(), gb_Bez, QStringLiteral("gb_Bez"), QStringLiteral("Bezeichnung"),
                      QStringLiteral("ed_Bez"));
    ed_Kurz->SetDataSource(dt);
    ed_Kurz->SetDataField(QStringLiteral("KURZ"));
    ed_Bez->SetDataSource(dt);
    ed_Bez->SetDataField(QStringLiteral("BEZ"));
    resize(360, 170);
}

Tam_UniversEingabe::~Tam_UniversEingabe()
{
    // dt and dt2 work on the member Tr, which is destroyed before QObject deletes the form's
    // children, so they are freed here while Tr still exists.
    QuyFreeDataObjectsOn(this, &Tr);
}

int Tam_UniversEingabe::Execute(int categoryId, const QString& categoryName)
{
    Tr.setDefaultDatabase(QuyFormDatabase());
    categoryId_ = categoryId;
    setWindowTitle(QStringLiteral("Neuer Listenparameter für ") + categoryName);
    previousKurz_.clear();
    QuyOpenById(*dt, QStringLiteral("VQ_UNIVERS"), 0);
    dt->append();
    dt->fieldByName(QStringLiteral("TITEL_ID")).setAsInteger(categoryId);
    int result = 0;
    // The ID must be read before dt is closed; beforePost filled it during the close query.
    if (ShowModal() == ModalResult::OK)
        result = dt->fieldByName(QStringLiteral("ID")).asInteger();
    dt->close();
    dt2->close();
    return result;
}

bool Tam_UniversEingabe::kurzExists()
{
    dt2->setSelectSql(QStringLiteral("SELECT ID FROM VQ_UNIVERS WHERE TITEL_ID = :TITEL_ID "
                                     "AND UPPER(KURZ) = :KURZ AND ID <> :ID"));
    dt2->param(QStringLiteral("TITEL_ID")).setValue(fb::Value(categoryId_));
    dt2->param(QStringLiteral("KURZ"))
        .setValue(fb::Value(QuyUpperCase(dt->fieldByName(QStringLiteral("KURZ")).asString())));
    // Leaves out the row being edited, so it cannot collide with itself.
    dt2->param(QStringLiteral("ID"))
        .setValue(fb::Value(dt->fieldByName(QStringLiteral("ID")).asInteger()));
    dt2->open();
    const bool exists = !dt2->isEmpty();
    dt2->close();
    return exists;
}

// False refuses the close and leaves the user in the dialog. KURZ is checked for content before
// the duplicate search, which would be pointless on an empty name.
bool Tam_UniversEingabe::ZymFormCloseQuery()
{
    if (GetModalResult() == ModalResult::Cancel) {
        QuyCancelIfEditing(*dt);
        QuyRollbackRetaining(&Tr);
        return true;
    }
    if (CheckFieldFilled(dt->fieldByName(QStringLiteral("KURZ")), gb_Kurz->title(), ed_Kurz))
        return false;
    if (kurzExists()) {
        QuyInfoBox(QStringLiteral("Der Listenparameter ") +
                   dt->fieldByName(QStringLiteral("KURZ")).asString() +
                   QStringLiteral(" existiert bereits."));
        ed_Kurz->setFocus();
        return false;
    }
    if (CheckFieldFilled(dt->fieldByName(QStringLiteral("BEZ")), QStringLiteral("Bezeichnung"),
                         ed_Bez))
        return false;
    // The order matters: posting triggers beforePost, and LoadAll starts when the new row is
    // already committed.
    QuyPostIfEditing(*dt);
    QuyCommitRetaining(&Tr);
    dmFast()->LoadAll();
    return true;
}

// The catch keeps exceptions from passing through Qt's event dispatch, which does not support
// them.
bool Tam_UniversEingabe::event(QEvent* event)
try {
    if (event->type() == QEvent::WindowActivate)
        ed_Kurz->setFocus();
    return Td_FormF2::event(event);
} catch (...) {
    QuyShowCaught();
    return true;
}

void Tam_UniversEingabe::resizeEvent(QResizeEvent* event)
try {
    Td_FormF2::resizeEvent(event);
    QuyStretchRight(ed_Kurz);
    QuyStretchRight(ed_Bez);
} catch (...) {
    QuyShowCaught();
}

Tam_UniversEingabe* am_UniversEingabe()
{
    static TQuyInstance<Tam_UniversEingabe> instance;
    return instance.Get();
}
