/*
 * Edits one print template record in a modal dialog. Execute opens the row by its id, copies the
 * fields into the controls and shows the form; saving happens in ZymFormCloseQuery, which reads
 * the controls back into the same dataset. The dataset and the transaction therefore stay open
 * between the two. After a commit the cache behind dmFast is loaded again.
 */
#include "printing/manage/am_druck_vorlagen_eingabe.h"

#include "base/db/db_read.h"
#include "base/text/string_numbers.h"
#include "base/ui/qt_edge.h"
#include "framework/forms/form_instance.h"
#include "services/cache/dm_fast.h"

#include <QCheckBox>
#include <QEvent>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>

namespace {

// Serves both as the row's label and as the field name handed to the required check, so both show
// the same wording.
const QString kBezeichnung = QStringLiteral("Bezeichnung der Vorlage");

} // namespace

Tam_DruckVorlagenEingabe::Tam_DruckVorlagenEingabe(QWidget* owner) : Td_FormFIB(owner)
{
    setObjectName(QStringLiteral("am_DruckVorlagenEingabe"));
    setWindowTitle(QStringLiteral("Druckvorlage bearbeiten"));
    la_BEZPFAD = new QLabel(ClientArea());
    la_BEZPFAD->setObjectName(QStringLiteral("la_BEZPFAD"));
    la_DATEINAME = new QLabel(ClientArea());
    la_DATEINAME->setObjectName(QStringLiteral("la_DATEINAME"));
    ed_BEZDATEI = new QLineEdit(ClientArea());
    ed_BEZDATEI->setObjectName(QStringLiteral("ed_BEZDATEI"));
    cx_FREIGEGEBEN = new QCheckBox(QStringLiteral("Freigabe zur Nutzung"), ClientArea());
    cx_FREIGEGEBEN->setObjectName(QStringLiteral("cx_FREIGEGEBEN"));
    cx_READONLY = new QCheckBox(QStringLiteral("Schreibschutz"), ClientArea());
    cx_READONLY->setObjectName(QStringLiteral("cx_READONLY"));
    auto* layout = new QFormLayout(ClientArea());
    layout->addRow(QStringLiteral("Druckvorlage für:"), la_BEZPFAD);
    layout->addRow(la_DATEINAME);
    layout->addRow(kBezeichnung, ed_BEZDATEI);
    layout->addRow(cx_FREIGEGEBEN);
    layout->addRow(cx_READONLY);
    resize(450, 200);
}

bool Tam_DruckVorlagenEingabe::Execute(int id)
{
    // Zero means no row was opened: the form is not shown and the caller gets the same false as
    // after a cancel.
    if (QuyOpenById(*dt, QStringLiteral("VQ_DRUCKV"), id) == 0)
        return false;
    la_BEZPFAD->setText(dt->fieldByName(QStringLiteral("BEZPFAD")).asString());
    la_DATEINAME->setText(dt->fieldByName(QStringLiteral("DATEINAME")).asString());
    ed_BEZDATEI->setText(dt->fieldByName(QStringLiteral("BEZDATEI")).asString());
    // Only the exact text "J" ticks a box; any other content shows as unticked.
    cx_FREIGEGEBEN->setChecked(dt->fieldByName(QStringLiteral("FREIGEGEBEN")).asString() == u"J");
    cx_READONLY->setChecked(dt->fieldByName(QStringLiteral("READONLY")).asString() == u"J");
    return ShowModal() == ModalResult::OK;
}

bool Tam_DruckVorlagenEingabe::ZymFormCloseQuery()
{
    // Any result but OK drops the pending edit and rolls back, then lets the form close.
    if (GetModalResult() != ModalResult::OK) {
        if (dt->active())
            dt->cancel();
        EndTransaction(fb::Transaction::EndAction::RollbackRetaining);
        return true;
    }
    dt->edit();
    const QString bezeichnung = ed_BEZDATEI->text().trimmed();
    fb::Field& field = dt->fieldByName(QStringLiteral("BEZDATEI"));
    // A name of blanks only is trimmed to nothing and clears the field, so the required check
    // below sees a missing value.
    if (bezeichnung.isEmpty())
        field.clear();
    else
        field.setValue(fb::Value(bezeichnung));
    // A true result means the name is missing: the form stays open with the dataset still in edit
    // mode, and nothing is posted.
    if (CheckRequired(field, kBezeichnung, ed_BEZDATEI))
        return false;
    dt->fieldByName(QStringLiteral("FREIGEGEBEN"))
        .setValue(fb::Value(QuyBoolToJN(cx_FREIGEGEBEN->isChecked())));
    dt->fieldByName(QStringLiteral("READONLY"))
        .setValue(fb::Value(QuyBoolToJN(cx_READONLY->isChecked())));
    dt->post();
    EndTransaction(fb::Transaction::EndAction::CommitRetaining);
    // Comes after the commit, so the reload follows the stored change.
    dmFast()->LoadAll();
    return true;
}

bool Tam_DruckVorlagenEingabe::event(QEvent* event)
try {
    if (event->type() == QEvent::WindowActivate)
        ed_BEZDATEI->setFocus();
    return Td_FormFIB::event(event);
} catch (...) {
    // Exceptions must not pass through Qt's event loop, so they are shown here and the event
    // counts as handled.
    QuyShowCaught();
    return true;
}

Tam_DruckVorlagenEingabe* am_DruckVorlagenEingabe()
{
    static TQuyInstance<Tam_DruckVorlagenEingabe> form;
    return form.Get();
}
